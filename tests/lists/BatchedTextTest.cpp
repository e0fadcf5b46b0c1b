// The list, the tree list and the property grid make the texts of the rows they show on one
// texture (on GL renderers): the same pixels as with a texture per text, after scrolling too,
// with one texture and one rasterisation per new text.
#include "GuiListCtrl.h"
#include "GuiPropertyGrid.h"
#include "GuiTextTexture.h"
#include "GuiTexelFill.h"
#include "GuiTreeListCtrl.h"
#include "ListsTestKit.h"

#include <functional>
#include <string>
#include <vector>

namespace {

const SDL_Color PALE{240, 240, 240, 255};

class BatchedText : public ListsTest {
protected:
    // The base set-up comes first, since the check needs the window's renderer.
    void SetUp() override {
        ListsTest::SetUp();
        if (!GuiTexelFillsPay(MainAppWindow->renderer)) GTEST_SKIP() << "texts are batched on GL renderers only";
    }
    // Batching is a global switch that a test may leave off, for example when an ASSERT returns
    // early. It is put back here so that the next test starts with it on.
    void TearDown() override {
        GuiSetTextBatches(true);
        ListsTest::TearDown();
    }

    // Lets both tests run the same steps over different widgets. The scroll function casts the
    // object to its concrete type, so it may only be given what make() of the same entry returned.
    struct Widget {
        const char* name;
        std::function<GuiObject*()> make;
        std::function<void(GuiObject*)> scroll;   // shows other rows
    };
    // The running numbers in the texts make the rows look different, so a row drawn in the wrong
    // place or from the wrong part of the texture changes the pixels. Each widget holds more rows
    // than fit its height, which leaves others to scroll to.
    static std::vector<Widget> widgets() {
        return {
            {"list",
             [] {
                 auto* l = add(new GuiListCtrl(nullptr, 1, 10, 10, 220, 200, PALE, GuiDefaultFont));
                 for (int i = 0; i < 300; ++i) l->addItem(-1, "Eintrag " + std::to_string(i));
                 l->setSelectedIndex(3);
                 return static_cast<GuiObject*>(l);
             },
             [](GuiObject* o) { static_cast<GuiListCtrl*>(o)->setValueText("Eintrag 120"); }},
            {"tree",
             [] {
                 auto* t = add(new GuiTreeListCtrl(nullptr, 2, 10, 10, 400, 220, PALE, GuiDefaultFont));
                 t->addColumn("Name", 200);
                 t->addColumn("Typ", 100);
                 t->addColumn("Größe", 80);
                 for (int i = 0; i < 60; ++i)
                     t->addItem(-1, 100 + i, {"Datei " + std::to_string(i), "Textdatei", std::to_string(i) + " KB"});
                 return static_cast<GuiObject*>(t);
             },
             [](GuiObject* o) { static_cast<GuiTreeListCtrl*>(o)->setValueText("Datei 40"); }},
            {"property grid",
             [] {
                 auto* g = add(new GuiPropertyGrid(nullptr, 3, 10, 10, 300, 200, SDL_Color{255, 255, 255, 255},
                                                   GuiDefaultFont, GuiDefaultFace));
                 for (int s = 0; s < 4; ++s) {
                     g->addSection("Abschnitt " + std::to_string(s));
                     for (int i = 0; i < 6; ++i) g->addInt("Wert " + std::to_string(s * 10 + i), s * 100 + i, false);
                 }
                 return static_cast<GuiObject*>(g);
             },
             [](GuiObject* o) {
                 SDL_Event e{};
                 e.type = SDL_MOUSEWHEEL;
                 e.wheel.windowID = MainAppWindow->id;
                 e.wheel.y = -3;
                 int x = o->mX + 20, y = o->mY + 20;
                 // The x and y of an SDL wheel event are scroll amounts, not a place, so the
                 // pointer itself is moved over the grid before the event is delivered.
                 SDL_WarpMouseInWindow(MainAppWindow->window, x, y);
                 GuiEvent ev;
                 ev.raw = &e;
                 o->handleEvent(ev);
             }},
        };
    }
    static std::vector<Uint32> paint(GuiObject* w) { return TestEngine::drawAlone(MainAppWindow, w, 0x203040); }
};

// The pictures taken with batching off are the reference for the batched widget. That one is built
// anew after the switch, so it cannot reuse textures of the first. Painting it twice covers both
// the making of the shared texture and its reuse.
TEST_F(BatchedText, RowsShowTheSamePixelsAsTextsOfTheirOwn) {
    for (const Widget& kind : widgets()) {
        SCOPED_TRACE(kind.name);
        GuiSetTextBatches(false);
        GuiObject* alone = kind.make();
        const std::vector<Uint32> before = paint(alone);
        kind.scroll(alone);
        const std::vector<Uint32> after = paint(alone);
        // Without this check, a scroll that did nothing would let the comparison after scrolling
        // pass without testing any new rows.
        ASSERT_NE(before, after) << "the scroll shows other rows";
        // The widget is taken out of the root's list before it is deleted, so the root keeps no
        // pointer to it.
        root()->mChildren.clear();
        delete alone;

        GuiSetTextBatches(true);
        GuiObject* batched = kind.make();
        EXPECT_EQ(paint(batched), before);
        EXPECT_EQ(paint(batched), before) << "painted again";
        kind.scroll(batched);
        EXPECT_EQ(paint(batched), after) << "other rows";
        root()->mChildren.clear();
        delete batched;
    }
}

// Relies on batching being on and does not set it itself. The counters are running totals, so they
// are read after the widget is made and compared as differences.
TEST_F(BatchedText, NewRowsCostOneTextureAndOneRasterisationEach) {
    for (const Widget& kind : widgets()) {
        SCOPED_TRACE(kind.name);
        GuiObject* w = kind.make();
        const uint64_t textures = GuiCounters.texturesCreated;
        const long rasterised = listskit::gRasterised;
        paint(w);
        EXPECT_EQ(GuiCounters.texturesCreated - textures, 1u) << "all texts on one texture";
        const long texts = listskit::gRasterised - rasterised;
        // One texture would prove nothing if there were a single text, so the first paint must
        // have made several.
        EXPECT_GT(texts, 5);
        paint(w);
        EXPECT_EQ(GuiCounters.texturesCreated - textures, 1u) << "nothing new";
        EXPECT_EQ(listskit::gRasterised - rasterised, texts) << "each text rasterised once";
        root()->mChildren.clear();
        delete w;
    }
}

}  // namespace
