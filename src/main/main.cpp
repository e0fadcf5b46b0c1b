// The corvane demo program.
#include "DemoMain.h"
#include "DemoVersion.h"

#if defined(__GLIBC__) && !defined(CORVANE_APP_LIBRARY)
#include <malloc.h>

#include <cstdlib>
#endif

namespace {
int runDemo(int argc, char** argv) {
#ifdef NDEBUG
    const char* kind = "RELEASE";
#else
    const char* kind = "DEBUG";
#endif
    DemoBuildInfo build;
    build.product = std::string("Corvane ") + CORVANE_VERSION + " [" + kind + "]";
    build.stamp = CORVANE_BUILD_STAMP;
    return corvaneMain(argc, argv, build);
}
}  // namespace

#ifdef CORVANE_APP_LIBRARY
// Called by the launcher (launcher.c), which loaded this library.
extern "C" __attribute__((visibility("default"))) int corvaneAppMain(int argc, char** argv) {
    return runDemo(argc, argv);
}
#else
int main(int argc, char** argv) {
#ifdef __GLIBC__
    // As the launcher does: the start-up threads allocate little and briefly, and what they free
    // in arenas of their own stays resident without serving the main thread (about 1 MB).
    if (!std::getenv("MALLOC_ARENA_MAX")) mallopt(M_ARENA_MAX, 1);
#endif
    return runDemo(argc, argv);
}
#endif
