// The catalogue store and the MO reader behind tmcatalog.h.
//
// Sections: MO parsing · language tags · the store · public functions.
#include "tmcatalog.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// Live catalogues, for the test hook: a reset must free what it drops.
std::atomic<size_t> gLiveCatalogs{0};

// One parsed MO file. The strings are views into its own copy of the file, so a file whose
// entries all name one large string costs that string once, not once per entry.
struct Catalog {
    struct Entry {
        std::string_view text;
        const char* handedOut = nullptr;     // the stable copy tmTrD returned, once asked for
    };
    std::string bytes;
    std::unordered_map<std::string_view, Entry> entries;

    Catalog() { ++gLiveCatalogs; }
    ~Catalog() { --gLiveCatalogs; }
    Catalog(const Catalog&) = delete;
    Catalog& operator=(const Catalog&) = delete;
};

// ---------------------------------------------------------------- MO parsing

constexpr uint32_t MO_MAGIC = 0x950412de;
constexpr uint32_t MO_MAGIC_SWAPPED = 0xde120495;
constexpr uint64_t NUL_LIMIT = uint64_t(UINT32_MAX) + 1;

struct MoReader {
    const unsigned char* data;
    size_t size;
    bool bigEndian;
    std::vector<uint32_t> nuls;              // positions of the NUL bytes below 4 GiB, ascending

    // The file's integers may sit at any alignment.
    bool u32(uint64_t offset, uint32_t& out) const {
        // The first test must come first: size - offset is unsigned and would wrap for an offset
        // past the end. In a 20-byte file offset 16 passes, while 17 leaves three bytes and fails.
        if (offset > size || size - offset < 4) return false;
        unsigned char b[4];
        std::memcpy(b, data + offset, 4);
        out = bigEndian ? (uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3])
                        : (uint32_t(b[3]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[1]) << 8 | b[0]);
        return true;
    }

    // One string of a descriptor table as (offset, length), cut at its first NUL (plural forms
    // follow it). The cut is looked up, not searched: many descriptors may name one long string.
    bool string(uint64_t descriptor, uint32_t& offset, uint32_t& length) const {
        if (!u32(descriptor, length) || !u32(descriptor + 4, offset)) return false;
        if (offset > size || length > size - offset) return false;
        auto nul = std::lower_bound(nuls.begin(), nuls.end(), offset);
        if (nul != nuls.end() && *nul - offset < length) {
            length = *nul - offset;
        } else if (uint64_t(offset) + length > NUL_LIMIT) {
            // Only a file over 4 GiB gets here: search the part beyond the list.
            const size_t from = size_t(std::max<uint64_t>(offset, NUL_LIMIT));
            const void* far = std::memchr(data + from, 0, size_t(offset + uint64_t(length) - from));
            if (far) length = uint32_t(static_cast<const unsigned char*>(far) - (data + offset));
        }
        return true;
    }
};

bool charsetAccepted(std::string_view header) {
    size_t at = header.find("charset=");
    if (at == std::string_view::npos) return true;
    at += 8;
    size_t end = header.find_first_of(" \n;", at);
    std::string cs(header.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    for (char& c : cs)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return cs == "utf-8" || cs == "utf8";
}

uint64_t spanKey(uint32_t offset, uint32_t length) { return uint64_t(offset) << 32 | length; }

std::unique_ptr<Catalog> parseMo(const void* data, size_t size) {
    if (!data || size < 4) return nullptr;
    MoReader mo{static_cast<const unsigned char*>(data), size, false, {}};
    uint32_t magic = 0;
    mo.u32(0, magic);
    if (magic == MO_MAGIC_SWAPPED)
        mo.bigEndian = true;
    else if (magic != MO_MAGIC)
        return nullptr;

    uint32_t revision = 0, n = 0, o = 0, t = 0;
    if (!mo.u32(4, revision) || !mo.u32(8, n) || !mo.u32(12, o) || !mo.u32(16, t)) return nullptr;
    if ((revision >> 16) != 0) return nullptr;
    // 64-bit sums: 8 * N alone overflows 32 bits for large N.
    if (uint64_t(o) + 8 * uint64_t(n) > size || uint64_t(t) + 8 * uint64_t(n) > size) return nullptr;

    const unsigned char* const listEnd = mo.data + size_t(std::min<uint64_t>(size, NUL_LIMIT));
    for (const unsigned char* p = mo.data;
         (p = static_cast<const unsigned char*>(std::memchr(p, 0, size_t(listEnd - p)))); ++p)
        mo.nuls.push_back(uint32_t(p - mo.data));

    auto catalog = std::make_unique<Catalog>();
    catalog->bytes.assign(static_cast<const char*>(data), size);
    catalog->entries.reserve(n);             // n is bounded by size / 8 now
    const char* base = catalog->bytes.data();
    // Keys and headers seen before, by their place in the file: hashing or scanning the same
    // long string once per entry would make loading cost its length times the entries.
    std::unordered_map<uint64_t, Catalog::Entry*> keys;
    std::unordered_set<uint64_t> headers;
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t idAt = 0, idLen = 0, strAt = 0, strLen = 0;
        if (!mo.string(uint64_t(o) + 8 * uint64_t(i), idAt, idLen) ||
            !mo.string(uint64_t(t) + 8 * uint64_t(i), strAt, strLen))
            return nullptr;
        const std::string_view str(base + strAt, strLen);
        if (idLen == 0) {
            if (headers.insert(spanKey(strAt, strLen)).second && !charsetAccepted(str)) return nullptr;
        } else if (strLen != 0) {
            Catalog::Entry*& known = keys[spanKey(idAt, idLen)];
            if (!known) known = &catalog->entries[std::string_view(base + idAt, idLen)];
            known->text = str;
        }
    }
    return catalog;
}

// ---------------------------------------------------------------- language tags

std::string baseLanguage(const std::string& lang) {
    // "de_AT" gives "de"; a tag without a region gives an empty string, which the callers take as
    // having no further language to try.
    size_t us = lang.find('_');
    return us == std::string::npos ? std::string() : lang.substr(0, us);
}

// ---------------------------------------------------------------- the store

struct Store {
    // Recursive: the lazy choice of the system language runs inside a lookup that holds it.
    std::recursive_mutex lock;
    std::string language;
    bool languageChosen = false;
    std::string defaultDomain;
    // The catalogues, owned by their registrations: a reset frees them.
    std::map<std::pair<std::string, std::string>, std::vector<std::unique_ptr<Catalog>>> registrations;
    // Every translation handed out, one copy per text, kept to the end of the process: callers
    // may hold them that long, and a program that reloads its catalogues keeps one copy.
    std::unordered_set<std::string> handedOut;
    tmTrLanguageSource languageSource = nullptr;
};

// Never destroyed, so that lookups from static destructors and pointers handed out stay valid.
Store& store() {
    static Store* s = new Store;
    return *s;
}

const char* findIn(Store& s, const std::vector<std::unique_ptr<Catalog>>& list, const char* msgid) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        auto hit = (*it)->entries.find(msgid);
        if (hit == (*it)->entries.end()) continue;
        Catalog::Entry& e = hit->second;
        if (!e.handedOut) e.handedOut = s.handedOut.emplace(e.text).first->c_str();
        return e.handedOut;
    }
    return nullptr;
}

// The caller holds the lock. A missing source also counts as a choice, the empty language, so one
// installed afterwards has no effect here until tmTrReset.
void chooseSystemLanguageLocked(Store& s) {
    if (s.languageChosen) return;
    s.language = s.languageSource ? tmTrNormalizeLanguage(s.languageSource()) : std::string();
    s.languageChosen = true;
}

}  // namespace

// ---------------------------------------------------------------- public functions

std::string tmTrNormalizeLanguage(const std::string& tag) {
    std::string t = tag.substr(0, tag.find_first_of(".@"));
    if (t.empty() || t == "C" || t == "POSIX") return std::string();
    for (char& c : t)
        if (c == '-') c = '_';
    size_t us = t.find('_');
    // The part before the first underscore becomes lower case, the rest upper case: "zh-hant-tw"
    // gives "zh_HANT_TW".
    for (size_t i = 0; i < t.size(); ++i) {
        char& c = t[i];
        if (us == std::string::npos || i < us) {
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        } else if (i > us) {
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        }
    }
    return t;
}

bool tmTrAddMoData(const std::string& domain, const std::string& language, const void* data, size_t size) {
    Store& s = store();
    std::unique_ptr<Catalog> catalog = parseMo(data, size);
    if (!catalog) return false;
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    s.registrations[{domain, tmTrNormalizeLanguage(language)}].push_back(std::move(catalog));
    return true;
}

bool tmTrAddMoFile(const std::string& domain, const std::string& language, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return tmTrAddMoData(domain, language, bytes.data(), bytes.size());
}

bool tmTrLoadDir(const std::string& domain, const std::string& dir) {
    std::string lang = tmTrGetLanguage();
    if (lang.empty()) return false;
    bool any = false;
    // For "de_AT" this tries the de file, then the de_AT file; either one is enough for success.
    // Which translation wins is settled by the lookup, not by this order.
    for (const std::string& tag : {baseLanguage(lang), lang}) {
        if (tag.empty()) continue;
        if (tmTrAddMoFile(domain, tag, dir + "/" + tag + "/LC_MESSAGES/" + domain + ".mo")) any = true;
    }
    return any;
}

void tmTrSetLanguage(const std::string& lang) {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    s.language = tmTrNormalizeLanguage(lang);
    s.languageChosen = true;
}

std::string tmTrGetLanguage() {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    chooseSystemLanguageLocked(s);
    return s.language;
}

std::string tmTrSystemLanguage() {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    return s.languageSource ? tmTrNormalizeLanguage(s.languageSource()) : std::string();
}

void tmTrSetSystemLanguageSource(tmTrLanguageSource source) {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    s.languageSource = source;
}

void tmTrSetDefaultDomain(const std::string& domain) {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    s.defaultDomain = domain;
}

void tmTrReset() {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    s.language.clear();
    s.languageChosen = false;
    s.defaultDomain.clear();
    s.registrations.clear();
}

size_t tmTrLiveCatalogs() { return gLiveCatalogs.load(); }

extern "C" const char* tmTrD(const char* domain, const char* msgid) {
    if (!msgid || !*msgid || !domain) return msgid;
    Store& s = store();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    chooseSystemLanguageLocked(s);
    if (s.language.empty()) return msgid;
    auto full = s.registrations.find({domain, s.language});
    if (full != s.registrations.end())
        if (const char* hit = findIn(s, full->second, msgid)) return hit;
    std::string base = baseLanguage(s.language);
    if (!base.empty()) {
        auto b = s.registrations.find({domain, base});
        if (b != s.registrations.end())
            if (const char* hit = findIn(s, b->second, msgid)) return hit;
    }
    return msgid;
}

extern "C" const char* tmTr(const char* msgid) {
    std::string domain;
    {
        Store& s = store();
        std::lock_guard<std::recursive_mutex> guard(s.lock);
        // Copied under the lock, so that the name stays valid for tmTrD when another thread
        // changes the default meanwhile.
        domain = s.defaultDomain;
    }
    return tmTrD(domain.c_str(), msgid);
}
