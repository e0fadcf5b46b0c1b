// The demo under abuse: the main window shrunk to a single pixel (and to merely small sizes) and
// grown back, and every menu of both menu bars driven by every navigation key, letters and
// modifiers, with an oracle that says which entry (if any) each key may choose. Also: the gallery
// as built passes its own layout check.
#include "DemoFixture.h"
#include "DemoMenus.h"
#include "GuiMenu.h"
#include "GuiMenuBar.h"
#include "GuiMnemonic.h"
#include "GuiStatusBar.h"
#include "LogCapture.h"
#include "global.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

class DemoEdge : public DemoFixture {
protected:
    DemoEdge() : DemoFixture(true) {}

    void resizeMain(int w, int h) {
        SDL_SetWindowSize(main->window, w, h);
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = main->id;
        e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        e.window.data1 = w;
        e.window.data2 = h;
        send(e);
        for (int i = 0; i < 5; ++i) demo->runIteration(false);  // deferred surface work settles
    }
    void press(AppWindow* aw, SDL_Keycode sym, Uint16 mod) {
        const Uint32 id = aw->id;
        send(makeKeyEvent(id, true, sym, mod));
        send(makeKeyEvent(id, false, sym, mod));
    }
    static GuiMenu* deepestMenu(GuiWindow* w) {
        GuiMenu* found = nullptr;
        for (GuiObject* p : w->mPopupStack)
            if (auto* m = dynamic_cast<GuiMenu*>(p)) found = m;
        return found;
    }
    static std::string logLine(const GuiMenuItem* item) {
        std::string s = "Menü: ";
        for (char c : item->mLabel)
            if (c != '&') s += c;
        return s;
    }
    // Closes whatever dialog a chosen entry opened; its result line is not the menu's.
    void closeDialogs() {
        for (int guard = 0; demo->hasModal() && guard < 5; ++guard) {
            for (AppWindow* aw : GuiGlobalWindowList)
                if (aw != main) {
                    key(aw, SDLK_ESCAPE);
                    break;
                }
        }
        ASSERT_FALSE(demo->hasModal());
    }

    // Every named widget of the gallery, on every notebook page, with its place.
    std::map<std::string, SDL_Rect> namedPlaces() const {
        static const char* const names[] = {
            "button1", "button2", "image_button", "image_toggle", "counter", "counter_value", "checkbox1",
            "checkbox2", "radio1", "radio2", "panel", "panel_a", "panel_b", "panel_c", "combo", "slider",
            "slider_vertical", "spin", "gauge", "gauge_vertical", "label1", "label2", "list", "search",
            "search_results", "image", "scrolled", "row0", "row9", "text", "text_multiline", "notebook",
            "option_a", "option_b", "threshold", "password", "text_wrap", "cell1", "cell6", "stack_top",
            "stack_bottom", "splitter_horizontal", "split_top", "split_bottom", "splitter", "left", "right", "log",
            "cairo", "tree", "properties", "html", "statusbar"};
        std::map<std::string, SDL_Rect> out;
        for (const char* n : names)
            if (GuiObject* o = named(n)) out[n] = SDL_Rect{o->mX, o->mY, o->mWidth, o->mHeight};
        return out;
    }
};

TEST_F(DemoEdge, OnePixelWindowAndBackRestoresTheLayout) {
    demo->runIteration(false);
    const auto before = namedPlaces();
    ASSERT_GT(before.size(), 45u);
    auto* bar = dynamic_cast<GuiStatusBar*>(named("statusbar"));
    ASSERT_NE(bar, nullptr);

    resizeMain(1, 1);
    EXPECT_EQ(main->w, 1);
    EXPECT_EQ(main->h, 1);
    // Docked at the bottom edge, whatever is left of the window.
    EXPECT_EQ(bar->mY + bar->mHeight, 1);
    EXPECT_EQ(bar->mWidth, 1);

    // A frame, a click and keys in the tiny window reach nobody's dangling state.
    click(0, 0);
    key(SDLK_DOWN);

    resizeMain(DEMO_MAIN_W, DEMO_MAIN_H);
    EXPECT_EQ(bar->mY, DEMO_MAIN_H - DEMO_STATUSBAR_H);
    EXPECT_EQ(bar->mWidth, DEMO_MAIN_W);
    const auto after = namedPlaces();
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, r] : before) {
        SCOPED_TRACE(name);
        const SDL_Rect& a = after.at(name);
        if (name == "image") {
            EXPECT_EQ(a.y, r.y);             // swings sideways with the clock
            continue;
        }
        if (name == "cairo") continue;       // see CairoPanelKeepsItsBottomGapThroughASmallWindow
        EXPECT_EQ(a.x, r.x);
        EXPECT_EQ(a.y, r.y);
        EXPECT_EQ(a.w, r.w);
        EXPECT_EQ(a.h, r.h);
    }
    EXPECT_EQ(menubar1->mWidth, DEMO_MAIN_W);
    // Still a working gallery.
    clickOn("button1");
    EXPECT_TRUE(log.has("Button: button1"));
}

// The Cairo panel follows the window's height, keeping its distance to the bottom edge. A window
// too low for the panel squeezes it to one pixel; the distance must not be forgotten there, or
// the panel comes back taller than the window. Disabled until the window's resize keeps the
// distance it had before the squeeze.
TEST_F(DemoEdge, CairoPanelKeepsItsBottomGapThroughASmallWindow) {
    GuiObject* cairo = named("cairo");
    ASSERT_NE(cairo, nullptr);
    const SDL_Rect start{cairo->mX, cairo->mY, cairo->mWidth, cairo->mHeight};
    struct Size {
        int w, h;
    };
    for (const Size& s : {Size{1, 1}, Size{800, 600}, Size{DEMO_MAIN_W, 673}, Size{DEMO_MAIN_W, 700}}) {
        SCOPED_TRACE(testing::Message() << s.w << " x " << s.h);
        resizeMain(s.w, s.h);
        EXPECT_GE(cairo->mHeight, 1);
        resizeMain(DEMO_MAIN_W, DEMO_MAIN_H);
        EXPECT_EQ(cairo->mY, start.y);
        EXPECT_EQ(cairo->mWidth, start.w);
        EXPECT_EQ(cairo->mHeight, start.h);
        EXPECT_EQ(cairo->mY + cairo->mHeight, DEMO_CONTENT_BOTTOM);
    }
}

// The gallery as built fits above the status bar: its layout check says nothing at start.
TEST(DemoStart, GalleryBuildsWithoutALayoutMessage) {
    setenv("SDL_RENDER_DRIVER", "software", 1);
    SdlLogCapture logged;
    Demo* demo = new Demo();
    AppWindow* main = openMainWindow(demo);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(logged.startingWith("Demo-Layout").empty()) << logged.startingWith("Demo-Layout").front();
    delete demo;
}

const std::vector<SDL_Keycode>& walkKeys() {
    static const std::vector<SDL_Keycode> keys = [] {
        std::vector<SDL_Keycode> k = {SDLK_UP,  SDLK_DOWN,  SDLK_LEFT, SDLK_RIGHT, SDLK_RETURN,   SDLK_ESCAPE,
                                      SDLK_TAB, SDLK_SPACE, SDLK_HOME, SDLK_END,   SDLK_KP_ENTER, SDLK_BACKSPACE,
                                      SDLK_1,   SDLK_2,     SDLK_3};
        for (SDL_Keycode c = SDLK_a; c <= SDLK_z; ++c) k.push_back(c);
        return k;
    }();
    return keys;
}
const Uint16 MODS[] = {KMOD_NONE, KMOD_LSHIFT, KMOD_LCTRL, KMOD_LALT, KMOD_RALT, KMOD_LCTRL | KMOD_LSHIFT};

bool isActivateKey(SDL_Keycode sym) { return sym == SDLK_RETURN || sym == SDLK_SPACE || sym == SDLK_KP_ENTER; }

// The rows one key may choose in menu m while row h shows the highlight: its mnemonic's row
// (the first match), else for Return and Space the highlighted row, else none.
std::vector<int> allowedChoices(const GuiMenu* m, int h, SDL_Keycode sym, Uint16 mod) {
    for (int i = 0; i < m->rowCount(); ++i) {
        const GuiMenuItem* item = m->mMenuItems[size_t(i)];
        if (item && GuiMnemonicMatches(GuiMnemonicCodePoint(item->mLabel), sym, mod)) return {i};
    }
    if (isActivateKey(sym) && h >= 0 && h < m->rowCount()) return {h};
    return {};
}

std::vector<std::string> menuLinesSince(const std::vector<std::string>& lines, size_t mark) {
    std::vector<std::string> out;
    for (size_t i = mark; i < lines.size(); ++i)
        if (lines[i].rfind("Menü: ", 0) == 0) out.push_back(lines[i]);
    return out;
}

// Every key with every modifier, one after the other in the same open menu (so highlights,
// submenus and menu switches pile up as a user's would), each checked against what the menu
// showed just before it: a key chooses its mnemonic's row, Return and Space the highlighted row,
// nothing else chooses anything. A closed menu is opened again at the title under test.
TEST_F(DemoEdge, EveryMainMenuKeyChoosesOnlyWhatTheMenuShows) {
    GuiWindow* w = root();
    size_t chosen = 0, checked = 0;
    for (size_t top = 0; top < menubar1->mItems.size(); ++top) {
        for (Uint16 mod : MODS) {
            for (SDL_Keycode sym : walkKeys()) {
                SCOPED_TRACE(testing::Message() << menubar1->mItems[top].label << " + " << SDL_GetKeyName(sym)
                                                << " mod " << mod);
                if (!deepestMenu(w)) {
                    ASSERT_TRUE(menubar1->openTopMenuIndex(top));
                }
                GuiMenu* m = deepestMenu(w);
                ASSERT_NE(m, nullptr);
                const std::vector<int> rows = allowedChoices(m, m->mHoveredItem, sym, mod);
                std::vector<std::string> expected;
                bool quits = false;
                for (int r : rows) {
                    const GuiMenuItem* item = m->mMenuItems[size_t(r)];
                    quits |= item->mId == int(Command::AppQuit);
                    if (!item->mHasSubmenu) expected.push_back(logLine(item));
                }
                if (quits) continue;         // "Beenden" ends the program: reached, not chosen

                const size_t mark = log.lines.size();
                press(main, sym, mod);
                ASSERT_FALSE(demo->quitting());
                const std::vector<std::string> got = menuLinesSince(log.lines, mark);
                closeDialogs();
                if (expected.empty()) {
                    EXPECT_TRUE(got.empty()) << got.front();
                } else if (mod == KMOD_NONE || !got.empty()) {
                    EXPECT_EQ(got, expected);  // with a modifier the menu may also ignore the key
                }
                chosen += got.size();
                ++checked;
            }
            w->closeAllPopups(false);
        }
    }
    EXPECT_GT(chosen, 20u);                  // the walk did choose entries, not only move around
    const size_t cases = menubar1->mItems.size() * (sizeof MODS / sizeof MODS[0]) * walkKeys().size();
    EXPECT_GT(checked, cases * 9 / 10);      // only the few "Beenden" choices were left out
}

// A persistent menu keeps its highlighted row while closed, unless Escape, a choice or the
// pointer leaving cleared it. Whatever the reopened menu shows, Return must choose exactly that:
// never the row a submenu had highlighted, nor a row of the menu open before.
TEST_F(DemoEdge, ReopenedMenusChooseOnlyTheRowTheyShow) {
    GuiWindow* w = root();
    struct Closer {
        const char* how;
        std::function<void()> close;
    };
    const Closer closers[] = {
        {"Escape", [this] { key(SDLK_ESCAPE); }},
        {"click outside", [this] { click(1000, 900); }},
        {"choice", [this] {
             key(SDLK_RETURN);
             if (deepestMenu(root())) key(SDLK_ESCAPE);  // Return on a submenu row opened it
         }},
    };
    for (size_t top = 0; top < menubar1->mItems.size(); ++top) {
        for (const Closer& c : closers) {
            for (int downs = 1; downs <= 3; ++downs) {
                SCOPED_TRACE(testing::Message() << menubar1->mItems[top].label << " closed by " << c.how << " after "
                                                << downs << " x Down");
                ASSERT_TRUE(menubar1->openTopMenuIndex(top));
                for (int i = 0; i < downs; ++i) key(SDLK_DOWN);
                GuiMenu* m = deepestMenu(w);
                ASSERT_NE(m, nullptr);
                if (m->mParentMenu) key(SDLK_LEFT);  // a submenu row: stay in the top menu
                c.close();
                closeDialogs();
                ASSERT_EQ(deepestMenu(w), nullptr);

                // Reopened by Alt+D for the file menu, by a click on the title for the others.
                if (top == 0) {
                    send(makeKeyEvent(main->id, true, SDLK_d, KMOD_LALT));
                    send(makeKeyEvent(main->id, false, SDLK_d, KMOD_LALT));
                } else {
                    click(menubar1->mX + menubar1->mItems[top].x + 8, menubar1->mY + 8);
                }
                m = deepestMenu(w);
                ASSERT_NE(m, nullptr);
                ASSERT_EQ(m, menubar1->mItems[top].menu);
                const int h = m->mHoveredItem;
                std::vector<std::string> expected;
                if (h >= 0 && h < m->rowCount() && !m->mMenuItems[size_t(h)]->mHasSubmenu)
                    expected.push_back(logLine(m->mMenuItems[size_t(h)]));
                const size_t mark = log.lines.size();
                key(SDLK_RETURN);
                closeDialogs();
                EXPECT_EQ(menuLinesSince(log.lines, mark), expected);
                if (h >= 0 && m->mMenuItems[size_t(h)]->mHasSubmenu) {
                    EXPECT_NE(deepestMenu(w), m);  // Return opened the submenu
                }
                w->closeAllPopups(false);
            }
        }
    }
}

// The test dialog's own menu bar under the same keys: its menus live in a modal window, where
// Return and Escape belong to the dialog. Nothing may crash or outlive the dialog it belongs to.
TEST_F(DemoEdge, TestDialogMenusTakeEveryKey) {
    int reopened = 0;
    for (size_t top = 0; top < 2; ++top) {
        for (Uint16 mod : MODS) {
            for (SDL_Keycode sym : walkKeys()) {
                SCOPED_TRACE(testing::Message() << top << " + " << SDL_GetKeyName(sym) << " mod " << mod);
                AppWindow* dlg = windowTitled("GuiEngine 2");
                if (!dlg) {
                    key(SDLK_F3);
                    dlg = windowTitled("GuiEngine 2");
                    ASSERT_NE(dlg, nullptr);
                    ++reopened;
                }
                auto* bar = dynamic_cast<GuiMenuBar*>(root(dlg)->mChildren.at(0));
                ASSERT_NE(bar, nullptr);
                if (!deepestMenu(root(dlg))) {
                    ASSERT_TRUE(bar->openTopMenuIndex(top));
                }
                press(dlg, sym, mod);
                ASSERT_FALSE(demo->quitting());
                EXPECT_TRUE(demo->hasModal() == (windowTitled("GuiEngine 2") != nullptr));
            }
        }
    }
    EXPECT_GT(reopened, 2);                  // Escape and Return did close the dialog
    // The main window's menus were never touched.
    EXPECT_EQ(deepestMenu(root()), nullptr);
    EXPECT_EQ(menubar1->activeIndex(), -1);
}

}  // namespace
