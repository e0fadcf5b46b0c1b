/*
 * Turns Base64 text into bytes, four characters at a time: each character is looked up as a
 * six-bit value, and the four values are packed into three bytes. Decoding ends at the NUL or
 * after the first padded group.
 */
#include "tamsel.h"

int errcheck = 1;

static int base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    if (c == '=') return 0;
    return -1;
}

int tmBase64Decode(const char* in, unsigned char* out, size_t size) {
    if (!in) return 0;
    size_t produced = 0;
    unsigned char group[4];
    int values[4];
    int collected = 0;
    for (const unsigned char* p = (const unsigned char*)in;; ++p) {
        unsigned char c = *p;
        if (c == 0) return collected ? 0 : (int)produced;
        if (c == ' ' || c == '\n' || c == '\r') continue;
        int v = base64Value(c);
        if (v < 0) {
            if (errcheck) return 0;
            continue;
        }
        group[collected] = c;
        values[collected] = v;
        if (++collected < 4) continue;
        collected = 0;
        // Four six-bit values make 24 bits: "TWFu" gives 19, 22, 5 and 46, hence the bytes 77, 97
        // and 110. Padding shortens the result: "TQ==" keeps one byte, "TWE=" two.
        unsigned char bytes[3] = {
            (unsigned char)((values[0] << 2) | (values[1] >> 4)),
            (unsigned char)((values[1] << 4) | (values[2] >> 2)),
            (unsigned char)((values[2] << 6) | values[3]),
        };
        size_t keep = group[2] == '=' ? 1 : group[3] == '=' ? 2 : 3;
        if (out) {
            if (produced + keep > size) return 0;  // never write past the caller's buffer
            for (size_t i = 0; i < keep; ++i) out[produced + i] = bytes[i];
        }
        produced += keep;
        if (keep < 3) return (int)produced;
    }
}
