/*
 * Makes a pseudo translation of a text, or of a whole gettext MO catalogue held in memory.
 * GuiPseudoText() splits a message at its NULs and sends each part through pseudoPart(), which
 * accents letters, copies printf directives unchanged and adds filler and brackets.
 * GuiPseudoCatalog() reads the msgids in either byte order, runs them through the same path and
 * writes a new little-endian catalogue. It returns an empty string when the input's magic or
 * bounds do not hold.
 */
#include "GuiPseudoLanguage.h"

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Accented forms of the ASCII letters, in UTF-8 (null: kept as it is).
const char* accented(char c) {
    switch (c) {
    case 'a': return "\xC3\xA1";
    case 'e': return "\xC3\xA9";
    case 'i': return "\xC3\xAE";
    case 'o': return "\xC3\xB6";
    case 'u': return "\xC3\xBC";
    case 'c': return "\xC3\xA7";
    case 'n': return "\xC3\xB1";
    case 'y': return "\xC3\xBD";
    case 'A': return "\xC3\x85";
    case 'E': return "\xC3\x89";
    case 'I': return "\xC3\x8E";
    case 'O': return "\xC3\x96";
    case 'U': return "\xC3\x9C";
    case 'C': return "\xC3\x87";
    case 'N': return "\xC3\x91";
    default: return nullptr;
    }
}

// Each entry is one character, so adding extra entries lengthens the text by exactly extra
// characters.
const char* const FILLER[] = {"\xC5\x80", "\xC3\xB6", "\xC5\x95", "\xC3\xA9", "\xC9\xB1", " ", "\xC3\xAE",
                              "\xC6\xA5", "\xC5\xA1", "\xC3\xBC", "\xC9\xB1", " "};

bool isLead(unsigned char c) { return (c & 0xC0) != 0x80; }

// The length of a printf directive starting at s[i] == '%', 1 when it is a lone percent sign.
size_t directiveLength(const std::string& s, size_t i) {
    // s must hold no NUL, since strchr also finds the terminator of its list; GuiPseudoText() has
    // split the text there before. "%-5.2f" gives 6. A blank is a printf flag, so "% o" in "50%
    // of" counts as a directive of 3.
    size_t j = i + 1;
    if (j < s.size() && s[j] == '%') return 2;
    while (j < s.size() && std::strchr("0123456789$.-+ #lhzjt", s[j])) ++j;
    if (j < s.size() && std::strchr("diouxXeEfgGcspn", s[j])) return j - i + 1;
    return 1;
}

uint32_t read32(const unsigned char* p, bool big) {
    return big ? (uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3])
               : (uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
}

// Writes little-endian over bytes that must exist already; b is not grown.
void put32(std::string& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string pseudoPart(const std::string& text) {
    std::string out;
    size_t letters = 0;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '%') {
            const size_t n = directiveLength(text, i);
            out.append(text, i, n);
            letters += n;
            i += n;
            continue;
        }
        if (const char* a = accented(c)) {
            out += a;
        } else {
            out += c;
        }
        // Counting lead bytes only makes a multi-byte character count once, though its bytes are
        // copied one by one.
        if (isLead(static_cast<unsigned char>(c))) ++letters;
        ++i;
    }
    // 40 % more characters, at the end.
    const size_t extra = (letters * 2 + 4) / 5;
    // The division rounds two fifths up: 1 letter gets 1 more, 5 get 2 and 6 get 3.
    std::string pad;
    for (size_t k = 0; k < extra; ++k) pad += FILLER[k % (sizeof FILLER / sizeof *FILLER)];
    return "[" + out + pad + "]";
}

}  // namespace

std::string GuiPseudoText(const std::string& text) {
    if (text.empty()) return text;
    // Plural forms are NUL-separated: each gets its pseudo form.
    std::string out;
    size_t start = 0;
    for (;;) {
        const size_t nul = text.find('\0', start);
        out += pseudoPart(text.substr(start, nul == std::string::npos ? std::string::npos : nul - start));
        if (nul == std::string::npos) break;
        out += '\0';
        start = nul + 1;
    }
    return out;
}

std::string GuiPseudoCatalog(const unsigned char* mo, size_t size) {
    if (!mo || size < 28) return std::string();
    const uint32_t magic = read32(mo, false);
    bool big = false;
    if (magic == 0xde120495u) big = true;
    else if (magic != 0x950412deu) return std::string();
    const uint32_t n = read32(mo + 8, big), originals = read32(mo + 12, big);
    // originals is checked before the subtraction, which would wrap if it were larger than size.
    // With size 100 and a table at 28, 72 bytes are left: 9 entries fit, 10 do not.
    if (n > size / 8 || originals > size || size - originals < uint64_t(n) * 8) return std::string();

    std::vector<std::pair<std::string, std::string>> entries;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t len = read32(mo + originals + 8 * i, big), at = read32(mo + originals + 8 * i + 4, big);
        // Compared by subtraction because at + len could wrap in 32 bits.
        if (at > size || size - at < len) return std::string();
        std::string id(reinterpret_cast<const char*>(mo + at), len);
        // The header (empty msgid) says how to read the rest: keep it as it is.
        std::string str = id.empty() ? std::string("Content-Type: text/plain; charset=UTF-8\n") : GuiPseudoText(id);
        entries.emplace_back(std::move(id), std::move(str));
    }
    // The same layout as msgfmt's: header, both tables, then the strings; no hash table.
    const uint32_t count = uint32_t(entries.size());
    // With 2 entries the tables start at 28 and 44 and the strings at 60.
    const uint32_t o = 28, t = o + 8 * count;
    // Header words not written below stay zero: revision 0 and a hash table of size 0.
    std::string b(t + 8 * count, '\0');
    put32(b, 0, 0x950412deu);
    put32(b, 8, count);
    put32(b, 12, o);
    put32(b, 16, t);
    auto add = [&b](size_t descriptor, const std::string& s) {
        put32(b, descriptor, uint32_t(s.size()));
        // The offset is taken before s is appended, so it points at the string's first byte. The
        // length leaves out the closing NUL.
        put32(b, descriptor + 4, uint32_t(b.size()));
        b += s;
        b += '\0';
    };
    // The entries keep the source's order, so sorted msgids, which MO lookup by binary search
    // needs, stay sorted.
    for (uint32_t i = 0; i < count; ++i) add(o + 8 * i, entries[i].first);
    for (uint32_t i = 0; i < count; ++i) add(t + 8 * i, entries[i].second);
    return b;
}
