// A program that links the toolkit translates without registering anything itself: the
// built-in catalogue is in the store before main runs.
#include "GuiTranslation.h"
#include "tmcatalog.h"

#include <gtest/gtest.h>

TEST(BuiltinCatalog, RegisteredBeforeMain) {
    tmTrSetLanguage("de_DE");
    // Straight to the store: nothing on this path registers the catalogue lazily.
    EXPECT_STREQ(tmTrD("corvane", "Cancel"), "Abbrechen");
    EXPECT_TRUE(registerBuiltinCatalogs());  // the result of the run during static initialisation
    EXPECT_STREQ(GuiTr("Yes"), "Ja");
}
