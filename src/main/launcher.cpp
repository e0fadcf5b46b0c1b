// The corvane program on Linux: loads libcorvane_app.so from its own folder and runs it. The
// library is loaded with RTLD_LOCAL, so that its dependencies stay out of the global scope that
// every library loaded later (the GL driver's, with hundreds of thousands of symbols) searches
// first. Links nothing but the C library.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::string path(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", &path[0], path.size());
    if (n <= 0 || size_t(n) >= path.size()) {
        std::fprintf(stderr, "corvane: /proc/self/exe kann nicht gelesen werden\n");
        return 2;
    }
    path.resize(size_t(n));
    path = path.substr(0, path.rfind('/') + 1) + "libcorvane_app.so";

    void* app = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!app) {
        std::fprintf(stderr, "corvane: %s\n", dlerror());
        return 2;
    }
    using Entry = int (*)(int, char**);
    Entry entry = reinterpret_cast<Entry>(dlsym(app, "corvaneAppMain"));
    if (!entry) {
        std::fprintf(stderr, "corvane: %s\n", dlerror());
        return 2;
    }
    return entry(argc, argv);
}
