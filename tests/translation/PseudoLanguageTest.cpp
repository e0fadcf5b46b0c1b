// The pseudo-language: longer, accented texts whose directives and marks still work, built as
// a catalogue from the toolkit's own msgids.
#include "GuiPseudoLanguage.h"
#include "GuiTranslation.h"
#include "MoBuilder.h"
#include "tmcatalog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Counts the bytes that are not continuation bytes (10xxxxxx), which gives one per character of
// well-formed UTF-8: ä is C3 A4 and counts 1.
size_t codePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

TEST(PseudoLanguage, TextsGrowByFortyPercentAndKeepTheirDirectives) {
    const struct {
        const char* text;
        const char* kept;                    // must stand in the result unchanged
    } cases[] = {
        {"Cancel", nullptr},
        {"Cannot read directory: %s", "%s"},
        {"%1$s of %2$d files", "%2$d"},
        {"100%% done", "%%"},
        {"&Open", "&"},
        {"Line one\nLine two", "\n"},
    };
    for (const auto& c : cases) {
        const std::string p = GuiPseudoText(c.text);
        // Measured in characters, since accents alone already add bytes. Integer division rounds
        // down: Cancel with 6 needs at least 84 / 10 = 8.
        EXPECT_GE(codePoints(p), codePoints(c.text) * 14 / 10) << p;
        EXPECT_NE(p, c.text);
        if (c.kept) {
            EXPECT_NE(p.find(c.kept), std::string::npos) << p;
        }
        // C3 is the UTF-8 lead byte of U+00C0 to U+00FF; the source texts are plain ASCII.
        EXPECT_NE(p.find("\xC3"), std::string::npos) << p;   // accented letters
    }
    char buf[128];
    // Uses the result as a real format: an added directive would take an argument that is not
    // there.
    std::snprintf(buf, sizeof buf, GuiPseudoText("Cannot read directory: %s").c_str(), "/tmp");
    EXPECT_NE(std::string(buf).find("/tmp"), std::string::npos) << buf;
    EXPECT_EQ(GuiPseudoText(""), "");
}

TEST(PseudoLanguage, TheCatalogueTranslatesEveryMsgidOfItsSource) {
    const std::vector<unsigned char> source =
        motest::buildMo({{"", motest::header("UTF-8")}, {"Cancel", "Abbrechen"}, {"Save", "Speichern"}});
    const std::string pseudo = GuiPseudoCatalog(source.data(), source.size());
    ASSERT_FALSE(pseudo.empty());
    ASSERT_TRUE(tmTrAddMoData("pseudotest", GUI_PSEUDO_LANGUAGE, pseudo.data(), pseudo.size()));
    tmTrSetLanguage(GUI_PSEUDO_LANGUAGE);
    // The pseudo text must come from the msgid, not from the source's translation Abbrechen.
    EXPECT_EQ(std::string(tmTrD("pseudotest", "Cancel")), GuiPseudoText("Cancel"));
    EXPECT_EQ(std::string(tmTrD("pseudotest", "Save")), GuiPseudoText("Save"));
    EXPECT_STREQ(tmTrD("pseudotest", "Unknown"), "Unknown");
    // The language belongs to the whole program, so it must not stay at the pseudo one for later
    // tests.
    tmTrSetLanguage("de");
}

TEST(PseudoLanguage, LangQpsGivesEveryToolkitTextInItsPseudoForm) {
    registerBuiltinCatalogs();
    GuiSetLanguage(GUI_PSEUDO_LANGUAGE);
    EXPECT_EQ(std::string(GuiTr("Cancel")), GuiPseudoText("Cancel"));
    GuiSetLanguage("de");
    EXPECT_STREQ(GuiTr("Cancel"), "Abbrechen");
}

TEST(PseudoLanguage, WhatIsNoCatalogueGivesNone) {
    // Longer than the 28 bytes of an MO header, so length alone does not rule it out; the magic
    // number has to.
    const unsigned char junk[40] = {1, 2, 3};
    EXPECT_TRUE(GuiPseudoCatalog(junk, sizeof junk).empty());
    EXPECT_TRUE(GuiPseudoCatalog(nullptr, 0).empty());
    std::vector<unsigned char> lying = motest::buildMo({{"", motest::header("UTF-8")}, {"a", "b"}});
    motest::put32(lying, 8, 0x7FFFFFFF, false);             // more entries than the file holds
    EXPECT_TRUE(GuiPseudoCatalog(lying.data(), lying.size()).empty());
}
