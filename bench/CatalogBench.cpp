// What loading a message catalogue costs when every entry names one large string (msgid and
// translation alike): per megabyte of file, at 1 MB and at 2 MB. Loading is linear when the two
// figures per megabyte agree (the ratio of the totals stays near 2); a loader that copies or
// hashes the string once per entry costs four times as much at twice the size. Reset-and-load
// cycles of one file are measured as well: they free each catalogue, so the count of live
// catalogues stays at one.
//
//   corvane_bench_catalog [--mb M] [--cycles N]
//
// Costs are user-space instructions (perf counter) where the kernel allows it, else thread CPU
// time in nanoseconds; the unit is printed. Repeatable counts come from callgrind:
//   valgrind --tool=callgrind corvane_bench_catalog --mb 1
//
// Sections: files · main.
#include "BenchKit.h"
#include "tmcatalog.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------- files

void put32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = static_cast<unsigned char>(v >> (8 * i));
}

// A little-endian MO file of about `size` bytes: half of it one string of 'x', the other half
// the two descriptor tables, every descriptor naming that string.
std::vector<unsigned char> sharedStringMo(size_t size) {
    const uint32_t n = uint32_t(size / 2 / 16);
    const uint32_t o = 28, t = o + 8 * n, at = t + 8 * n;
    const uint32_t length = uint32_t(size - at - 1);
    std::vector<unsigned char> b(size_t(at) + length + 1, 'x');
    put32(b, 0, 0x950412de);
    put32(b, 4, 0);
    put32(b, 8, n);
    put32(b, 12, o);
    put32(b, 16, t);
    put32(b, 20, 0);
    put32(b, 24, 0);
    for (uint32_t i = 0; i < 2 * n; ++i) {
        put32(b, o + 8 * size_t(i), length);
        put32(b, o + 8 * size_t(i) + 4, at);
    }
    b.back() = 0;
    return b;
}

}  // namespace

// ---------------------------------------------------------------- main

int main(int argc, char** argv) {
    int onlyMb = 0, cycles = 10000;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--mb") == 0) onlyMb = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--cycles") == 0) cycles = std::max(1, std::atoi(argv[++i]));
    }
    std::vector<size_t> sizes = {size_t(1) << 20, size_t(2) << 20};
    if (onlyMb) sizes = {size_t(onlyMb) << 20};

    Cost cost;
    std::printf("%-8s %10s %18s %18s\n", "size", "entries", "load", "load/MB");
    std::vector<double> totals;
    for (size_t size : sizes) {
        const std::vector<unsigned char> mo = sharedStringMo(size);
        tmTrReset();
        cost.start();
        const bool ok = tmTrAddMoData("bench", "de", mo.data(), mo.size());
        const double c = cost.stop(size > (size_t(1) << 20) ? "load-large" : "load-small");
        if (!ok) {
            std::fprintf(stderr, "corvane_bench_catalog: the file of %zu bytes was refused\n", size);
            return 1;
        }
        tmTrSetLanguage("de");
        uint32_t length = 0, at = 0;         // the first msgid's descriptor
        std::memcpy(&length, mo.data() + 28, 4);
        std::memcpy(&at, mo.data() + 32, 4);
        const std::string key(reinterpret_cast<const char*>(mo.data()) + at, length);
        if (std::strlen(tmTrD("bench", key.c_str())) != key.size()) {
            std::fprintf(stderr, "corvane_bench_catalog: the shared string does not translate\n");
            return 1;
        }
        totals.push_back(c);
        std::printf("%-8s %10zu %18.0f %18.0f  %s\n", (std::to_string(size >> 20) + " MB").c_str(), size / 32, c,
                    c / double(size >> 20), cost.unit());
    }
    if (totals.size() == 2) std::printf("ratio 2 MB / 1 MB: %.2f (linear: about 2)\n", totals[1] / totals[0]);

    // Switching the language back and forth: each reset frees the catalogue it drops.
    const std::vector<unsigned char> small = sharedStringMo(4096);
    cost.start();
    for (int i = 0; i < cycles; ++i) {
        tmTrReset();
        tmTrAddMoData("bench", "de", small.data(), small.size());
    }
    const double c = cost.stop("cycles");
    std::printf("%d reset-and-load cycles of 4 KB: %.0f %s each, %zu catalogue(s) live after them\n", cycles,
                c / cycles, cost.unit(), tmTrLiveCatalogs());
    tmTrReset();
    return 0;
}
