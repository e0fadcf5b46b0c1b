// Cut-off texts: the gallery and every dialog of the demo, at their default sizes, drawn with
// the text-fit check on, in German, in English and in the longer pseudo-language. German and
// English must report nothing but the texts their widgets mean to cut; the pseudo-language's
// reports are printed, as the list of what would not fit a longer translation.
#include "DemoFixture.h"
#include "GuiPseudoLanguage.h"
#include "GuiTextFit.h"
#include "GuiTranslation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Language {
    const char* name;
    const char* code;
    bool mustFit;
};

class TextFitGallery : public DemoFixture, public ::testing::WithParamInterface<Language> {
protected:
    TextFitGallery() : DemoFixture(true) {}
    void SetUp() override {
        GuiSetLanguage(GetParam().code);     // before the gallery and its dialogs take their texts
        GuiSetTextFitCheck(true);
        GuiClearTextFitReports();
        DemoFixture::SetUp();
    }
    void TearDown() override {
        DemoFixture::TearDown();
        GuiSetTextFitCheck(false);
        GuiClearTextFitReports();
        GuiSetLanguage("C");
    }
    void frames(int n = 6) {
        for (int i = 0; i < n; ++i) demo->runIteration(false);
    }
};

// Widgets whose texts scroll inside them: a text wider than the room is what they are for.
bool scrollsItsText(const std::string& widget) {
    static const char* const CLASSES[] = {"GuiTextCtrl", "GuiHtmlBox", "GuiSearchCtrl"};
    for (const char* c : CLASSES)
        if (widget.compare(0, std::string(c).size(), c) == 0 &&
            (widget.size() == std::string(c).size() || widget[std::string(c).size()] == ' '))
            return true;
    return false;
}

std::string unintended() {
    return GuiTextFitSummary([](const GuiTextFitReport& r) { return scrollsItsText(r.widget); });
}

}  // namespace

TEST_P(TextFitGallery, GalleryAndEveryDialogShowTheirTextsWhole) {
    frames();
    const int DIALOGS[] = {MENU_DLG_OPEN,       MENU_DLG_OPEN_PNG,          MENU_DLG_SAVE,          MENU_DLG_COLOR,
                           MENU_DLG_TEST,       MENU_DLG_MSG_OK,            MENU_DLG_MSG_OK_CANCEL, MENU_DLG_MSG_YES_NO,
                           MENU_DLG_MSG_YES_NO_CANCEL, MENU_DLG_MSG_ON_TOP, MENU_DLG_INPUT,         MENU_DLG_INPUT_MULTI};
    for (int id : DIALOGS) {
        SCOPED_TRACE(id);
        const size_t before = GuiGlobalWindowList.size();
        demo->openDemoDialog(main, id);
        frames();
        EXPECT_GT(GuiGlobalWindowList.size(), before) << "the dialog opened";
        // Closed the way a person closes it, so that the next one opens over the main window alone.
        for (int guard = 0; guard < 4 && GuiGlobalWindowList.size() > before; ++guard) {
            key(GuiGlobalWindowList.back(), SDLK_ESCAPE);
            frames(3);
        }
    }
    const std::string cut = unintended();
    if (GetParam().mustFit) {
        EXPECT_EQ(cut, "");
    } else if (!cut.empty()) {
        std::printf("Zu lang in %s:\n%s", GetParam().name, cut.c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitGallery,
                         ::testing::Values(Language{"German", "de", true}, Language{"English", "C", true},
                                           Language{"pseudo", GUI_PSEUDO_LANGUAGE, false}),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });
