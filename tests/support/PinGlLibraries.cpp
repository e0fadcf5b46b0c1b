// SDL unloads the GL libraries when it quits; LeakSanitizer then cannot name the module of
// their allocations and its suppressions stop matching. Keeping them loaded for the whole
// process lets the graphics stack's own leaks be suppressed by library name.
#include <dlfcn.h>

#include <initializer_list>

namespace {
struct PinGlLibraries {
    PinGlLibraries() {
        for (const char* lib : {"libGL.so.1", "libGLX_mesa.so.0", "libEGL.so.1", "libEGL_mesa.so.0",
                                 "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
} pinGlLibraries;
}  // namespace
