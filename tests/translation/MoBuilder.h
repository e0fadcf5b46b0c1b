// Builds MO files in memory for the catalogue tests: any byte order, revision and entries,
// strings laid out after the tables as msgfmt does.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace motest {

struct MoEntry {
    std::string id;                          // may hold NULs (plural forms)
    std::string str;
};

// Writes v at offset at and grows b if needed. i counts from the low byte: 0x950412de becomes de
// 12 04 95, or 95 04 12 de when big is set.
inline void put32(std::vector<unsigned char>& b, size_t at, uint32_t v, bool big) {
    if (b.size() < at + 4) b.resize(at + 4);
    for (int i = 0; i < 4; ++i) b[at + (big ? 3 - i : i)] = static_cast<unsigned char>(v >> (8 * i));
}

inline std::vector<unsigned char> buildMo(const std::vector<MoEntry>& entries, bool big = false,
                                          uint32_t revision = 0) {
    std::vector<unsigned char> b;
    uint32_t n = static_cast<uint32_t>(entries.size());
    // The header is seven 32-bit words. With two entries the tables start at 28 and 44 and the
    // strings at 60.
    uint32_t o = 28, t = o + 8 * n;
    uint32_t strings = t + 8 * n;
    put32(b, 0, 0x950412de, big);
    put32(b, 4, revision, big);
    put32(b, 8, n, big);
    put32(b, 12, o, big);
    put32(b, 16, t, big);
    put32(b, 20, 0, big);
    put32(b, 24, 0, big);
    // Reserves both tables, so that strings are appended behind them.
    b.resize(strings);
    auto add = [&](size_t descriptor, const std::string& s) {
        uint32_t at = static_cast<uint32_t>(b.size());
        b.insert(b.end(), s.begin(), s.end());
        b.push_back(0);
        // The stored length leaves out the NUL pushed above but counts NULs inside s.
        put32(b, descriptor, static_cast<uint32_t>(s.size()), big);
        put32(b, descriptor + 4, at, big);
    };
    // Entries keep the caller's order, unsorted and with duplicates.
    for (uint32_t i = 0; i < n; ++i) add(o + 8 * i, entries[i].id);
    for (uint32_t i = 0; i < n; ++i) add(t + 8 * i, entries[i].str);
    return b;
}

inline std::string header(const std::string& charset) {
    return "Project-Id-Version: test\nContent-Type: text/plain; charset=" + charset + "\n";
}

}  // namespace motest
