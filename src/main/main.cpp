// The corvane demo program.
#include "DemoMain.h"
#include "DemoVersion.h"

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
int main(int argc, char** argv) { return runDemo(argc, argv); }
#endif
