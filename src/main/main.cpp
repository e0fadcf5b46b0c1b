// The corvane demo program.
#include "DemoMain.h"
#include "DemoVersion.h"

int main(int argc, char** argv) {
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
