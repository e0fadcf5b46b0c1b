// The catalogue store and its MO reader: tags, fallback, registration order, charsets, byte
// orders, plural entries and malformed files.
#include "GuiTranslation.h"
#include "MoBuilder.h"
#include "tmcatalog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

using motest::buildMo;
using motest::MoEntry;
using motest::put32;

namespace {

// The smallest useful catalogue: the header, which an MO file stores as the translation of the
// empty msgid, and one message. Another charset in cs makes a file to be refused.
std::vector<unsigned char> simpleMo(const std::string& id, const std::string& str, const std::string& cs = "UTF-8") {
    return buildMo({{"", motest::header(cs)}, {id, str}});
}

bool add(const std::string& domain, const std::string& lang, const std::vector<unsigned char>& mo) {
    return tmTrAddMoData(domain, lang, mo.data(), mo.size());
}

// The store is shared by the whole program and already holds the built-in catalogue when main
// starts, so each test here begins by emptying it and registers what it needs itself.
class Catalogs : public ::testing::Test {
protected:
    void SetUp() override { tmTrReset(); }
    void TearDown() override {
        // Later tests in this program expect the toolkit's own catalogue back.
        tmTrReset();
        for (const GuiEmbeddedCatalog* c = gGuiEmbeddedCatalogs; c->lang; ++c)
            tmTrAddMoData("corvane", c->lang, c->data, c->size);
    }
};

}  // namespace

// Codeset and modifier are cut off, the language is lowered, the region raised, and a hyphen
// becomes an underscore: de-de.UTF-8 loses .UTF-8, then turns into de_DE. C and POSIX give the
// empty tag, but a lower-case c is kept as a language.
TEST(CatalogTags, Normalise) {
    const std::pair<const char*, const char*> cases[] = {
        {"de-de.UTF-8", "de_DE"}, {"EN_us", "en_US"},     {"De", "de"},   {"POSIX", ""},
        {"C", ""},                {"C.UTF-8", ""},        {"", ""},       {"de_AT@euro", "de_AT"},
        {"sr_RS.UTF-8@latin", "sr_RS"}, {"pt-br", "pt_BR"}, {"c", "c"},   {".UTF-8", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(tmTrNormalizeLanguage(c.first), c.second) << c.first;
}

TEST_F(Catalogs, RegionalFallsBackToBaseButNotTheOtherWay) {
    ASSERT_TRUE(add("d", "de", simpleMo("Cancel", "Abbrechen")));
    ASSERT_TRUE(add("d", "fr_FR", simpleMo("Cancel", "Annuler")));
    tmTrSetLanguage("de-DE.UTF-8");
    EXPECT_STREQ(tmTrD("d", "Cancel"), "Abbrechen");
    tmTrSetLanguage("fr");
    const char* key = "Cancel";
    // Both sides are const char*, so this compares addresses: an untranslated key must come back
    // as the caller's own pointer, not as an equal copy.
    EXPECT_EQ(tmTrD("d", key), key);         // fr_FR is not a fallback for fr
    EXPECT_EQ(tmTrD("other", key), key);     // domains are separate
}

TEST_F(Catalogs, NewestWinsAndEmptyTranslationsDoNotShadow) {
    ASSERT_TRUE(add("d", "de", buildMo({{"A", "alt A"}, {"B", "alt B"}, {"C", "alt C"}})));
    // The second file is asked first. It answers A, lacks B, and has an empty text for C, which
    // counts as untranslated; B and C are therefore answered by the first file.
    ASSERT_TRUE(add("d", "de", buildMo({{"A", "neu A"}, {"C", ""}})));
    tmTrSetLanguage("de");
    EXPECT_STREQ(tmTrD("d", "A"), "neu A");
    EXPECT_STREQ(tmTrD("d", "B"), "alt B");
    EXPECT_STREQ(tmTrD("d", "C"), "alt C");
}

TEST_F(Catalogs, LaterDuplicateInOneFileReplacesEarlier) {
    ASSERT_TRUE(add("d", "de", buildMo({{"A", "eins"}, {"A", "zwei"}})));
    tmTrSetLanguage("de");
    EXPECT_STREQ(tmTrD("d", "A"), "zwei");
}

TEST_F(Catalogs, KeysComeBackUnchanged) {
    ASSERT_TRUE(add("d", "de", simpleMo("Yes", "Ja")));
    tmTrSetLanguage("de");
    const char* unknown = "Unknown";
    EXPECT_EQ(tmTrD("d", unknown), unknown);
    const char* empty = "";
    // The file does hold an entry for the empty msgid, its header, and a lookup must not hand that
    // out as a translation.
    EXPECT_EQ(tmTrD("d", empty), empty);
    EXPECT_EQ(tmTrD("d", nullptr), nullptr);
    EXPECT_EQ(tmTrD(nullptr, "Yes"), std::string("Yes"));
    tmTrSetLanguage("C");                    // switches translation off
    const char* yes = "Yes";
    EXPECT_EQ(tmTrD("d", yes), yes);
    EXPECT_EQ(tmTrGetLanguage(), "");
}

TEST_F(Catalogs, DefaultDomain) {
    ASSERT_TRUE(add("d", "de", simpleMo("Yes", "Ja")));
    tmTrSetLanguage("de");
    EXPECT_STREQ(tmTr("Yes"), "Yes");
    tmTrSetDefaultDomain("d");
    EXPECT_STREQ(tmTr("Yes"), "Ja");
}

TEST_F(Catalogs, PointersSurviveReset) {
    ASSERT_TRUE(add("d", "de", simpleMo("Save", "Speichern")));
    tmTrSetLanguage("de");
    const char* before = tmTrD("d", "Save");
    tmTrReset();
    EXPECT_STREQ(tmTrD("d", "Save"), "Save");
    // The catalogue that gave this text was dropped by the reset. Callers may keep such pointers,
    // so the text has to outlive its catalogue.
    EXPECT_STREQ(before, "Speichern");
}

TEST_F(Catalogs, ResetFreesTheCataloguesButNotWhatWasHandedOut) {
    std::vector<const char*> held;
    for (int i = 0; i < 50; ++i) {           // a program switching language back and forth
        tmTrReset();
        ASSERT_TRUE(add("d", "de", simpleMo("Save", "Speichern")));
        ASSERT_TRUE(add("d", "fr", simpleMo("Save", i % 2 ? "Enregistrer" : "Sauver")));
        tmTrSetLanguage(i % 2 ? "fr" : "de");
        held.push_back(tmTrD("d", "Save"));
        // Each round registers two catalogues after a reset; if resets kept the old ones, round 1
        // would already report 4.
        EXPECT_LE(tmTrLiveCatalogs(), 2u) << i;
    }
    tmTrReset();
    EXPECT_EQ(tmTrLiveCatalogs(), 0u);
    // Every translation handed out is still readable, and one text is kept once.
    for (size_t i = 0; i < held.size(); ++i) EXPECT_STREQ(held[i], i % 2 ? "Enregistrer" : "Speichern") << i;
    // Rounds 0 and 2 got the text from different catalogues, yet the address is the same, so
    // repeated switching does not pile up copies.
    EXPECT_EQ(held[0], held[2]);
    // A refused file allocates nothing that lives on.
    const auto bad = buildMo({{"", motest::header("ISO-8859-1")}, {"Yes", "Ja"}});
    EXPECT_FALSE(add("d", "de", bad));
    EXPECT_EQ(tmTrLiveCatalogs(), 0u);
}

TEST_F(Catalogs, EntriesSharingOneString) {
    // msgfmt never writes this, but a file may: several descriptors naming the same bytes,
    // also as a prefix cut by a NUL, and header descriptors repeated.
    std::vector<unsigned char> d = buildMo({{"", motest::header("UTF-8")},
                                            {"", motest::header("UTF-8")},
                                            {"A", "gemeinsam"},
                                            {"B", "x"},
                                            {"C", "y"}});
    // Entries 3 and 4 (B, C) take entry 2's translation; C's msgid becomes A's.
    const size_t o = 28, t = o + 8 * 5;
    // A descriptor is a 32-bit length followed by a 32-bit offset, so copying 8 bytes redirects an
    // entry to other bytes. With five entries the msgid table starts at 28 and the translation
    // table at 28 + 40 = 68; entry 3 at 92 gets what entry 2 at 84 holds.
    for (int i = 3; i < 5; ++i) {
        std::memcpy(&d[t + 8 * size_t(i)], &d[t + 8 * 2], 8);
    }
    std::memcpy(&d[o + 8 * 4], &d[o + 8 * 2], 8);
    // The second header names the first one's bytes.
    std::memcpy(&d[t + 8 * 1], &d[t + 8 * 0], 8);
    ASSERT_TRUE(add("d", "de", d));
    tmTrSetLanguage("de");
    EXPECT_STREQ(tmTrD("d", "A"), "gemeinsam");
    EXPECT_STREQ(tmTrD("d", "B"), "gemeinsam");
    EXPECT_STREQ(tmTrD("d", "C"), "C");      // its msgid is A's now
    EXPECT_EQ(tmTrD("d", "A"), tmTrD("d", "B"));
}

TEST_F(Catalogs, CharsetOfTheHeader) {
    // Case and the hyphen do not matter, and the name ends at a semicolon. Other charsets are
    // refused rather than converted.
    const std::pair<const char*, bool> cases[] = {
        {"UTF-8", true},       {"utf-8", true},  {"UTF8", true},    {"Utf8", true},
        {"UTF-8; x=1", true},  {"ISO-8859-1", false}, {"utf-16", false}, {"", false},
    };
    for (const auto& c : cases) {
        tmTrReset();
        EXPECT_EQ(add("d", "de", simpleMo("No", "Nein", c.first)), c.second) << c.first;
        tmTrSetLanguage("de");
        EXPECT_STREQ(tmTrD("d", "No"), c.second ? "Nein" : "No") << c.first;
    }
    tmTrReset();
    EXPECT_TRUE(add("d", "de", buildMo({{"", "Project-Id-Version: x\n"}, {"No", "Nein"}})));  // no charset
}

TEST_F(Catalogs, BigEndianAndOddRevisions) {
    ASSERT_TRUE(add("d", "de", buildMo({{"", motest::header("UTF-8")}, {"Open", "Öffnen"}}, true)));
    // The upper 16 bits of the revision are the major number, the lower 16 the minor: 0x0000ffff
    // is major 0 and is read, 0x00010000 is major 1 and is refused in either byte order.
    ASSERT_TRUE(add("d", "de", buildMo({{"Save", "Speichern"}}, false, 0x0000ffff)));  // minor ignored
    EXPECT_FALSE(add("d", "de", buildMo({{"Yes", "Ja"}}, false, 0x00010000)));
    EXPECT_FALSE(add("d", "de", buildMo({{"Yes", "Ja"}}, true, 0x00010000)));
    tmTrSetLanguage("de");
    EXPECT_STREQ(tmTrD("d", "Open"), "Öffnen");
    EXPECT_STREQ(tmTrD("d", "Save"), "Speichern");
    EXPECT_STREQ(tmTrD("d", "Yes"), "Yes");
}

// A plural entry holds its forms in one string, parted by NULs: file, NUL, files as msgid and
// Datei, NUL, Dateien as translation. Both are cut at the first NUL, so file finds Datei, and
// files is no key.
TEST_F(Catalogs, PluralEntriesKeepSingularAndFirstForm) {
    std::string id("file", 4);
    id += std::string("\0files", 6);
    std::string str("Datei", 5);
    str += std::string("\0Dateien", 8);
    ASSERT_TRUE(add("d", "de", buildMo({{id, str}})));
    tmTrSetLanguage("de");
    EXPECT_STREQ(tmTrD("d", "file"), "Datei");
    EXPECT_STREQ(tmTrD("d", "files"), "files");
}

// Most cases damage one thing in a copy of a sound file with two entries. Its header takes 28
// bytes, the msgid table lies at 28 and the translation table at 44; the count is at 8 and the
// msgid table's offset at 12. These must be checked against the file size before they are
// followed, in arithmetic that cannot wrap.
TEST_F(Catalogs, MalformedFilesRegisterNothing) {
    const auto good = buildMo({{"", motest::header("UTF-8")}, {"Yes", "Ja"}});
    struct Case {
        const char* what;
        std::vector<unsigned char> data;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"three bytes", {0xde, 0x12, 0x04}});
    cases.push_back({"magic only", {good.begin(), good.begin() + 4}});
    cases.push_back({"header cut", {good.begin(), good.begin() + 18}});
    {
        auto d = good;
        d[0] ^= 1;
        cases.push_back({"bad magic", d});
    }
    {
        auto d = good;
        put32(d, 4, 0x00020000, false);
        cases.push_back({"major revision", d});
    }
    // The two tables need 28 + 2 * 16 = 60 bytes; 40 ends inside the first one.
    cases.push_back({"tables cut", {good.begin(), good.begin() + 40}});
    {
        auto d = good;
        put32(d, 8, 0x20000000, false);      // 8 * N wraps 32 bits to 0
        cases.push_back({"huge N", d});
    }
    {
        auto d = good;
        put32(d, 8, 0xffffffff, false);
        cases.push_back({"N all ones", d});
    }
    {
        auto d = good;
        put32(d, 12, 0xfffffff8, false);     // O + 8 wraps
        cases.push_back({"table offset wraps", d});
    }
    {
        auto d = good;
        // 28 + 8 is the msgid descriptor of entry 1, and 4 further on is its offset field.
        put32(d, 28 + 8 + 4, uint32_t(d.size()) + 1, false);
        cases.push_back({"string offset past end", d});
    }
    {
        auto d = good;
        put32(d, 28 + 8, 0xffffffff, false); // offset + length wraps 32 bits
        cases.push_back({"string length wraps", d});
    }
    {
        auto d = good;
        // The length field of entry 1's translation. A length equal to the file's size would fit
        // at offset 0 alone.
        put32(d, 28 + 16 + 8, uint32_t(d.size()), false);
        cases.push_back({"translation too long", d});
    }
    cases.push_back({"charset", buildMo({{"", motest::header("ISO-8859-1")}, {"Yes", "Ja"}})});
    for (const Case& c : cases) {
        tmTrReset();
        EXPECT_FALSE(tmTrAddMoData("d", "de", c.data.empty() ? nullptr : c.data.data(), c.data.size())) << c.what;
        tmTrSetLanguage("de");
        EXPECT_STREQ(tmTrD("d", "Yes"), "Yes") << c.what;
    }
    EXPECT_FALSE(tmTrAddMoData("d", "de", nullptr, 100));
    tmTrReset();
    EXPECT_TRUE(add("d", "de", good));       // the fixture itself is sound
}

TEST_F(Catalogs, StringWithoutNulInsideItsLengthIsCutAtTheLength) {
    // The last string of the file ends exactly at the end of the data, without a NUL.
    auto d = buildMo({{"Yes", "Ja"}});
    // Removes the NUL after Ja. The descriptor still says length 2, and that alone must end the
    // text.
    d.pop_back();
    ASSERT_TRUE(add("d", "de", d));
    tmTrSetLanguage("de");
    EXPECT_STREQ(tmTrD("d", "Yes"), "Ja");
}

TEST_F(Catalogs, FilesAndDirectoryTrees) {
    // mkdtemp writes the final name over the X's, so this has to be a writable array, not a
    // pointer to a literal.
    char tmpl[] = "/tmp/corvane-mo-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string root = tmpl;
    auto write = [&](const std::string& tag, const std::vector<unsigned char>& mo) {
        std::string dir = root + "/" + tag + "/LC_MESSAGES";
        std::system(("mkdir -p " + dir).c_str());
        std::ofstream(dir + "/app.mo", std::ios::binary).write(reinterpret_cast<const char*>(mo.data()), mo.size());
    };
    write("de", buildMo({{"A", "Basis A"}, {"B", "Basis B"}}));
    write("de_AT", buildMo({{"A", "Region A"}}));
    EXPECT_FALSE(tmTrAddMoFile("app", "de", root + "/missing.mo"));
    tmTrSetLanguage("C");
    EXPECT_FALSE(tmTrLoadDir("app", root));
    tmTrSetLanguage("de_AT.UTF-8");
    // Loads both levels of de_AT. A is in both files and the regional text wins; B exists only
    // under de.
    EXPECT_TRUE(tmTrLoadDir("app", root));
    EXPECT_STREQ(tmTrD("app", "A"), "Region A");
    EXPECT_STREQ(tmTrD("app", "B"), "Basis B");
    std::system(("rm -rf " + root).c_str());
}

TEST_F(Catalogs, BuiltinGermanCatalogue) {
    const GuiEmbeddedCatalog& de = gGuiEmbeddedCatalogs[0];
    ASSERT_STREQ(de.lang, "de");
    EXPECT_EQ(gGuiEmbeddedCatalogs[1].lang, nullptr);
    ASSERT_GE(de.size, 12u);
    uint32_t n = 0;
    std::memcpy(&n, de.data + 8, 4);
    EXPECT_EQ(n, 15u);                       // the header and 14 messages
    ASSERT_TRUE(tmTrAddMoData("corvane", de.lang, de.data, de.size));
    const std::pair<const char*, const char*> messages[] = {
        {"Cancel", "Abbrechen"},
        {"Cannot read directory:", "Verzeichnis kann nicht gelesen werden:"},
        {"Directory not found:", "Verzeichnis nicht gefunden:"},
        {"File not found.", "Datei nicht gefunden."},
        {"Hex:", "Hex:"},
        {"No", "Nein"},
        {"OK", "OK"},
        {"Open", "Öffnen"},
        {"Please enter a file name.", "Bitte einen Dateinamen eingeben."},
        {"Please select a file.", "Bitte eine Datei auswählen."},
        {"Save", "Speichern"},
        {"The file already exists. Click \"Save\" again to overwrite it.",
         "Datei existiert bereits - nochmal auf \"Speichern\" klicken zum Überschreiben."},
        {"This is a folder, not a file name.", "Das ist ein Ordner, kein Dateiname."},
        {"Yes", "Ja"},
    };
    GuiSetLanguage("de_CH");
    // OK and Hex: are the same in German, so the loop would pass without them; the count of 15
    // above notices if they go missing.
    for (const auto& m : messages) EXPECT_STREQ(GuiTr(m.first), m.second) << m.first;
    const char* key = "Cancel";
    GuiSetLanguage("en_US");
    EXPECT_EQ(GuiTr(key), key);
}

TEST_F(Catalogs, SystemLanguageFromTheEnvironment) {
    for (const GuiEmbeddedCatalog* c = gGuiEmbeddedCatalogs; c->lang; ++c)
        tmTrAddMoData("corvane", c->lang, c->data, c->size);
    // Both outrank LANG and may be set where the tests run.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(tmTrSystemLanguage(), "de_DE");
    EXPECT_STREQ(GuiTr("Cancel"), "Abbrechen");   // the lazy choice inside the lookup
    EXPECT_EQ(tmTrGetLanguage(), "de_DE");

    // The reset also forgets the chosen language; otherwise de_DE would stay in force and the new
    // LANG would not be consulted.
    tmTrReset();
    for (const GuiEmbeddedCatalog* c = gGuiEmbeddedCatalogs; c->lang; ++c)
        tmTrAddMoData("corvane", c->lang, c->data, c->size);
    setenv("LANG", "C", 1);
    const char* key = "Cancel";
    EXPECT_EQ(GuiTr(key), key);

    tmTrReset();
    setenv("LC_MESSAGES", "fr_FR", 1);       // wins over LANG
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(tmTrGetLanguage(), "fr_FR");
    setenv("LC_ALL", "de_AT", 1);            // wins over both
    // Reads the environment anew, although the language chosen just before was fr_FR.
    EXPECT_EQ(tmTrSystemLanguage(), "de_AT");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
}

TEST_F(Catalogs, LookupsWhileAnotherThreadRegisters) {
    ASSERT_TRUE(add("d", "de", simpleMo("Yes", "Ja")));
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([&] {
            while (!stop) {
                // The text is read after the lookup has returned, while the main thread goes on
                // registering, so it must stay valid without a lock held by the reader.
                const char* s = tmTrD("d", "Yes");
                if (std::strcmp(s, "Ja") != 0 && std::strcmp(s, "Jo") != 0) ++wrong;
                tmTrGetLanguage();
            }
        });
    // The language is chosen lazily by whichever thread looks up first.
    for (int i = 0; i < 300; ++i) {
        // Each round adds a newer catalogue that wins over the earlier ones, so the answer flips
        // between Jo and Ja and a reader may meet either.
        add("d", "de", simpleMo("Yes", i % 2 ? "Ja" : "Jo"));
        if (i == 0) tmTrSetLanguage("de");
    }
    stop = true;
    // The lambdas refer to stop and wrong, so the threads must have ended before these go out of
    // scope.
    for (auto& t : readers) t.join();
    EXPECT_EQ(wrong.load(), 0);
}
