// Feeds arbitrary text to the Base64 decoder: it never writes past the buffer size it is given,
// and counting without a buffer gives the same number as decoding into one that is big enough.
#include "tamsel.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "base64 invariant broken: %s\n", what);
    std::abort();
}

const unsigned char GUARD = 0xA5;

// Decodes into a buffer of exactly `size` bytes followed by guard bytes that must stay intact.
int decodeInto(const char* text, size_t size, std::vector<unsigned char>& bytes) {
    const size_t guards = 16;
    std::vector<unsigned char> buffer(size + guards, GUARD);
    int n = tmBase64Decode(text, buffer.data(), size);
    for (size_t i = size; i < buffer.size(); ++i) check(buffer[i] == GUARD, "wrote past the stated size");
    check(n >= 0 && static_cast<size_t>(n) <= size, "counted more bytes than fit");
    bytes.assign(buffer.begin(), buffer.begin() + n);
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The decoder reads a NUL-terminated text; an embedded NUL simply ends it early.
    std::vector<char> text(data, data + size);
    text.push_back('\0');
    const char* in = text.data();
    const size_t length = std::strlen(in);

    const int counted = tmBase64Decode(in, nullptr, 0);
    check(counted >= 0, "a negative count");
    check(static_cast<size_t>(counted) <= length / 4 * 3, "more than three bytes per four characters");

    // The size callers pass (the text length plus one) is always enough.
    std::vector<unsigned char> full;
    check(decodeInto(in, length + 1, full) == counted, "the count differs from the decoded length");

    // Tight and short buffers: the exact size decodes the same bytes, anything less writes
    // nothing beyond the size it was given.
    std::vector<unsigned char> tight;
    check(decodeInto(in, static_cast<size_t>(counted), tight) == counted, "the exact size is not enough");
    check(tight == full, "the exact size decodes other bytes");
    if (counted > 0) {
        std::vector<unsigned char> shorter;
        decodeInto(in, static_cast<size_t>(counted) - 1, shorter);
        decodeInto(in, static_cast<size_t>(data[0]) % static_cast<size_t>(counted), shorter);
    }
    return 0;
}
