/* Preloaded into a program: on its first SDL_RenderPresent it writes how long ago the launcher
 * (first-frame.sh) exec'd it, taken from FIRST_FRAME_T0 (CLOCK_MONOTONIC nanoseconds). With
 * FIRST_FRAME_EXIT set the program ends right there, so that an instruction count covers exactly
 * the way to the first frame. FIRST_FRAME_SMAPS names a file that gets the program's memory map
 * (/proc/self/smaps) as it stands right after that frame. The program may have loaded SDL into a
 * local scope (the corvane launcher does), where RTLD_NEXT does not look: SDL is then asked by name. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Renderer SDL_Renderer;

void SDL_RenderPresent(SDL_Renderer* r) {
    static void (*real)(SDL_Renderer*) = NULL;
    static int done = 0;
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_RenderPresent");
    if (!real) {
        void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
        if (sdl) *(void**)&real = dlsym(sdl, "SDL_RenderPresent");
    }
    real(r);
    if (done) return;
    done = 1;
    const char* smaps = getenv("FIRST_FRAME_SMAPS");
    if (smaps) {
        FILE* in = fopen("/proc/self/smaps", "r");
        FILE* out = fopen(smaps, "w");
        char buf[4096];
        size_t n;
        while (in && out && (n = fread(buf, 1, sizeof buf, in)) > 0) fwrite(buf, 1, n, out);
        if (in) fclose(in);
        if (out) fclose(out);
    }
    if (getenv("FIRST_FRAME_EXIT")) _exit(0);
    const char* t0 = getenv("FIRST_FRAME_T0");
    if (!t0) return;
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const long long now = (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
    FILE* f = fopen(getenv("FIRST_FRAME_OUT") ? getenv("FIRST_FRAME_OUT") : "/dev/stderr", "a");
    if (f) {
        fprintf(f, "first frame after %.1f ms\n", (now - atoll(t0)) / 1e6);
        fclose(f);
    }
}
