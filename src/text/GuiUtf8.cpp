/*
 * Decodes, counts, encodes and repairs UTF-8. Counting and index lookup step by read_utf8_char(),
 * which goes by the lead byte's pattern and the continuation bytes after it. Checking and
 * repairing rest on utf8_well_formed_length(), which also narrows the range of the second byte.
 * The scanning loops move on by at least one byte a turn or return, so malformed input cannot hold
 * them up.
 */
#include "GuiUtf8.h"

namespace {
inline bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }
}  // namespace

size_t read_utf8_char(const char* p, size_t remaining, unsigned long* cp) {
    // These two values stand when no branch below fits, so a stray byte passes as one U+FFFD. Each
    // branch tests remaining before it looks at later bytes, which keeps the reads inside the
    // buffer.
    unsigned long value = GUI_UTF8_REPLACEMENT;
    size_t used = 1;
    if (remaining == 0) {
        used = 0;
    } else {
        const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
        const unsigned char b0 = u[0];
        if (b0 < 0x80) {
            value = b0;
        } else if ((b0 & 0xE0) == 0xC0 && remaining >= 2 && isContinuation(u[1])) {
            // C3 A9 gives 3 << 6 | 0x29, which is U+00E9.
            value = (static_cast<unsigned long>(b0 & 0x1F) << 6) | (u[1] & 0x3F);
            used = 2;
        } else if ((b0 & 0xF0) == 0xE0 && remaining >= 3 && isContinuation(u[1]) && isContinuation(u[2])) {
            value = (static_cast<unsigned long>(b0 & 0x0F) << 12) | (static_cast<unsigned long>(u[1] & 0x3F) << 6) |
                    (u[2] & 0x3F);
            used = 3;
        } else if ((b0 & 0xF8) == 0xF0 && remaining >= 4 && isContinuation(u[1]) && isContinuation(u[2]) &&
                   isContinuation(u[3])) {
            value = (static_cast<unsigned long>(b0 & 0x07) << 18) | (static_cast<unsigned long>(u[1] & 0x3F) << 12) |
                    (static_cast<unsigned long>(u[2] & 0x3F) << 6) | (u[3] & 0x3F);
            used = 4;
        }
    }
    if (cp) *cp = value;
    return used;
}

int countCodepoints(const char* p, size_t size) {
    int n = 0;
    for (size_t i = 0; i < size; ++n) {
        // ASCII, one code point a byte, is most of most texts: no decoding for it.
        if (static_cast<unsigned char>(p[i]) < 0x80) ++i;
        else i += utf8_step(p + i, size - i);
    }
    return n;
}

int countCodepoints(const std::string& text) { return countCodepoints(text.data(), text.size()); }

// Walks from the start, so the cost grows with index; zero or a negative index gives 0. In
// "a\xC3\xA9b" index 2 gives byte 3.
size_t utf8_char_index_to_byte_offset(const char* p, size_t size, int index) {
    size_t i = 0;
    for (int n = 0; n < index && i < size; ++n) {
        if (static_cast<unsigned char>(p[i]) < 0x80) ++i;
        else i += utf8_step(p + i, size - i);
    }
    return i;
}

size_t utf8_char_index_to_byte_offset(const std::string& text, int index) {
    return utf8_char_index_to_byte_offset(text.data(), text.size(), index);
}

std::string utf8_encode(unsigned long cp) {
    std::string out;
    if (cp > 0x10FFFF) cp = GUI_UTF8_REPLACEMENT;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC becomes E2 82 AC: the top 4 bits, then 6 and 6.
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
    return out;
}

size_t utf8_well_formed_length(const char* p, size_t remaining) {
    if (remaining == 0) return 0;
    const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
    const unsigned char b0 = u[0];
    if (b0 < 0x80) return 1;
    size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;      // the range of the second byte
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        if (b0 == 0xE0) lo = 0xA0;           // overlong below
        if (b0 == 0xED) hi = 0x9F;           // surrogates above
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        // A second byte below 0x90 would give a value under U+10000, which fits in three bytes.
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;           // beyond U+10FFFF above
    } else {
        return 0;
    }
    // The length is tested first because u[1] may lie past the end. The second byte is settled
    // here, so the loop starts at the third.
    if (remaining < len || u[1] < lo || u[1] > hi) return 0;
    for (size_t i = 2; i < len; ++i)
        if (!isContinuation(u[i])) return 0;
    return len;
}

bool utf8_is_well_formed(const std::string& text) {
    const char* p = text.data();
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        if (static_cast<unsigned char>(p[i]) < 0x80) {
            ++i;
            continue;
        }
        const size_t len = utf8_well_formed_length(p + i, n - i);
        if (!len) return false;
        i += len;
    }
    return true;
}

bool utf8_make_well_formed(std::string& text) {
    if (utf8_is_well_formed(text)) return false;
    std::string out;
    // Only a first guess: a replaced byte grows to three, so badly damaged text may need more and
    // the string then reallocates.
    out.reserve(text.size() + text.size() / 2);
    const char* p = text.data();
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const size_t len = utf8_well_formed_length(p + i, n - i);
        if (len) {
            out.append(p + i, len);
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            // Only the one byte is given up, so a good character right after it survives: C3 28
            // becomes U+FFFD and "(".
            ++i;
        }
    }
    text.swap(out);
    return true;
}
