/* The corvane program on Linux: loads libcorvane_app.so from its own folder and runs it. The
 * library is loaded with RTLD_LOCAL, so that its dependencies stay out of the global scope that
 * every library loaded later (the GL driver's, with hundreds of thousands of symbols) searches
 * first for each of its symbols. Written in C, it links the C library alone: the global scope is
 * this program, libc and the dynamic loader. */
#define _GNU_SOURCE                          /* memrchr */
#include <dlfcn.h>
#include <limits.h>
#include <malloc.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
    /* The program's other threads (the driver's start-up, the font lookup, the rasteriser) allocate
     * little and briefly. Sharing the main thread's arena lets what they free serve it again,
     * instead of staying resident in arenas of their own (about 1 MB at the first frame). */
    if (!getenv("MALLOC_ARENA_MAX")) mallopt(M_ARENA_MAX, 1);

    static const char name[] = "libcorvane_app.so";
    char path[PATH_MAX + sizeof name];
    const ssize_t n = readlink("/proc/self/exe", path, PATH_MAX);
    char* slash = n > 0 && n < PATH_MAX ? memrchr(path, '/', (size_t)n) : NULL;
    if (!slash) {
        fprintf(stderr, "corvane: /proc/self/exe kann nicht gelesen werden\n");
        return 2;
    }
    memcpy(slash + 1, name, sizeof name);

    void* app = dlopen(path, RTLD_LAZY | RTLD_LOCAL);
    if (!app) {
        fprintf(stderr, "corvane: %s\n", dlerror());
        return 2;
    }
    int (*entry)(int, char**);
    *(void**)&entry = dlsym(app, "corvaneAppMain");
    if (!entry) {
        fprintf(stderr, "corvane: %s\n", dlerror());
        return 2;
    }
    return entry(argc, argv);
}
