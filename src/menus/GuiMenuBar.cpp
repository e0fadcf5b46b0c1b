// Sections: life cycle and layout · opening menus · events · drawing.
#include "GuiMenuBar.h"

#include "GuiDraw.h"
#include "GuiMenu.h"
#include "tamsel.h"

#include <utility>

namespace {
const SDL_Color BAR_WHITE{255, 255, 255, 255};
const SDL_Color ACTIVE_FILL{0, 0, 150, 255};
const SDL_Color ACTIVE_EDGE{160, 160, 200, 255};
const SDL_Color TEXT_BLACK{0, 0, 0, 255};
const SDL_Color TEXT_WHITE{255, 255, 255, 255};

void setColor(SDL_Renderer* r, SDL_Color c) { SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a); }
}  // namespace

// ---- Life cycle and layout ----------------------------------------------------------------------

GuiMenuBar::GuiMenuBar(GuiObject* parent, int id, SDL_Color color, std::string label, TTF_Font* font)
    : GuiObject(parent, id, 0, 0, 100, BAR_HEIGHT, color), mLabel(std::move(label)), mFont(font), mBaseColor(color) {}

GuiMenuBar::~GuiMenuBar() = default;

// The menu pointer is stored as given and may be null. Such a title is still drawn and takes up
// width, but titleAt() and the mnemonic search pass over it.
void GuiMenuBar::addTopMenu(const std::string& label, GuiMenu* menu) {
    TopMenu t;
    t.label = label;
    t.menu = menu;
    mItems.push_back(std::move(t));
    refreshLayout();
}

// Drawing and both hit tests rely on the x and w stored here, so this must run after a label or
// the font changes. Titles lie end to end from the bar's left edge: text widths of 40 and 60 give
// a title at 0 that is 64 wide and one at 64 that is 84 wide.
void GuiMenuBar::refreshLayout() {
    if (mParent) mWidth = mParent->mWidth;
    if (mTitles.size() != mItems.size()) mTitles.resize(mItems.size());
    int x = 0;
    for (size_t i = 0; i < mItems.size(); ++i) {
        if (!mTitles[i]) mTitles[i] = std::make_unique<TitleCache>();
        TitleCache& tc = *mTitles[i];
        tc.layout.measure(mItems[i].label, mFont);
        int tw = 0, th = 0;
        // Measured on the display text, without the "&" markers. Without a font, or when measuring
        // fails, the title is just the padding wide (24) and can still be hit.
        if (!mFont || TTF_SizeUTF8(mFont, tc.layout.text.c_str(), &tw, &th) != 0) tw = 0;
        mItems[i].x = x;
        mItems[i].w = tw + TITLE_PADDING;
        x += mItems[i].w;
    }
    invalidate();
}

// Counts titles without a menu too, unlike titleAt().
int GuiMenuBar::hitTopIndex(int x, int y) {
    if (y < mY || y >= mY + mHeight) return -1;
    for (size_t i = 0; i < mItems.size(); ++i) {
        const int left = mX + mItems[i].x;
        if (x >= left && x < left + mItems[i].w) return int(i);
    }
    return -1;
}

int GuiMenuBar::titleAt(int x, int y) const {
    if (y < mY || y >= mY + mHeight) return -1;
    for (size_t i = 0; i < mItems.size(); ++i) {
        const int left = mX + mItems[i].x;
        // The range is half open, so neighbours share no pixel: with titles at 0..63 and 64..147,
        // x = 64 belongs to the second alone.
        if (mItems[i].menu && x >= left && x < left + mItems[i].w) return int(i);
    }
    return -1;
}

bool GuiMenuBar::partRect(const std::string& name, SDL_Rect& out) {
    if (name.empty()) return false;
    for (const TopMenu& t : mItems) {
        // A title goes by the name of its menu, not by its label. The empty name is refused above
        // because it would match a menu that has no name.
        if (t.menu && t.menu->getName() == name) {
            out = SDL_Rect{mX + t.x, mY, t.w, mHeight};
            return true;
        }
    }
    return false;
}

// ---- Opening menus ------------------------------------------------------------------------------

void GuiMenuBar::setActiveIndex(int index) {
    mActiveIndex = index;
    invalidate();
}

void GuiMenuBar::clearActive() { setActiveIndex(-1); }

// The other ways of opening a menu (label, mnemonic, neighbour, press, hover) all end here. The
// checks come before closeAllPopups(), so a false result leaves the popups that are open as they
// were.
bool GuiMenuBar::openTopMenuIndex(size_t idx) {
    if (idx >= mItems.size()) return false;
    auto* root = dynamic_cast<GuiWindow*>(mParent);
    if (!root || !GuiWindow::isLive(root)) return false;
    GuiMenu* menu = mItems[idx].menu;
    if (!menu) return false;
    SDL_StopTextInput();
    // Closing first: a menu that is open already loses its place among the children here.
    root->closeAllPopups(false);
    menu->mPersistent = true;
    menu->mParent = root;
    // Placed anew at each opening, in window coordinates, so a changed layout counts: a bar at y 0
    // with height 25 puts the menu at y 25, right below its title.
    menu->mX = mX + mItems[idx].x;
    menu->mY = mY + mHeight;
    menu->fitHeight();
    setActiveIndex(int(idx));
    root->openPopup(menu);
    return true;
}

void GuiMenuBar::openTopMenuIndex(int index) {
    if (index >= 0) openTopMenuIndex(size_t(index));
}

bool GuiMenuBar::openTopMenuLabel(const std::string& label) {
    for (size_t i = 0; i < mItems.size(); ++i) {
        if (mItems[i].label == label) return openTopMenuIndex(i);
    }
    return false;
}

bool GuiMenuBar::openByMnemonic(SDL_Keycode key, Uint16 mod) {
    if (!(mod & KMOD_ALT) || (mod & (KMOD_CTRL | KMOD_GUI))) return false;
    // The title's own matching, without the Alt that selects the bar.
    const Uint16 plain = Uint16(mod & ~KMOD_ALT);
    for (size_t i = 0; i < mItems.size(); ++i) {
        if (!mItems[i].menu) continue;
        // The first title that matches wins. A label without a mark yields code point 0, which
        // matches no key.
        if (GuiMnemonicMatches(GuiMnemonicCodePoint(mItems[i].label), key, plain)) return openTopMenuIndex(i);
    }
    return false;
}

GuiMenuBar* GuiMenuBar::of(const GuiWindow* root) {
    return root ? dynamic_cast<GuiMenuBar*>(root->findMenuBar()) : nullptr;
}

bool GuiMenuBar::openNextTopMenu() {
    const int n = int(mItems.size());
    if (n == 0) return false;
    const int next = mActiveIndex < 0 ? 0 : (mActiveIndex + 1) % n;
    return openTopMenuIndex(size_t(next));
}

bool GuiMenuBar::openPrevTopMenu() {
    const int n = int(mItems.size());
    if (n == 0) return false;
    // Adding n keeps the left side from going negative, since the remainder of -1 would be -1:
    // with three titles and the first active, (0 + 3 - 1) % 3 gives 2, the last.
    const int prev = mActiveIndex < 0 ? n - 1 : (mActiveIndex + n - 1) % n;
    return openTopMenuIndex(size_t(prev));
}

// ---- Events -------------------------------------------------------------------------------------

void GuiMenuBar::handleEvent(GuiEvent& ev) {
    if (ev.type != GE_RawSDL || !ev.raw) return;
    tmInfo("YEP");
    const SDL_Event& e = *ev.raw;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: {
        const int hit = titleAt(e.button.x, e.button.y);
        if (hit >= 0) openTopMenuIndex(size_t(hit));
        break;
    }
    case SDL_MOUSEMOTION: {
        // Hovering switches menus only while one is open; otherwise it takes a press.
        if (mActiveIndex < 0) break;
        const int hit = titleAt(e.motion.x, e.motion.y);
        // Without the test against the active index, each motion within the open title would close
        // its menu and open it again.
        if (hit >= 0 && hit != mActiveIndex) openTopMenuIndex(size_t(hit));
        break;
    }
    case SDL_MOUSEBUTTONUP:
        mIsPressed = false;
        mColor = mBaseColor;
        tmPlain("MENU UP");
        break;
    default:
        break;
    }
}

// ---- Drawing ------------------------------------------------------------------------------------

void GuiMenuBar::render(SDL_Renderer* r) {
    if (!r) return;
    const int x = mX, y = mY, w = mWidth, h = mHeight;
    setColor(r, BAR_WHITE);
    SDL_Rect bg{x, y, w, h};
    GuiFillRect(r, &bg);
    setColor(r, TEXT_BLACK);
    GuiDrawLine(r, x, y + h - 1, x + w - 1, y + h - 1);

    for (size_t i = 0; i < mItems.size() && i < mTitles.size(); ++i) {
        const TopMenu& t = mItems[i];
        const bool active = int(i) == mActiveIndex;
        if (active) {
            SDL_Rect box{x + t.x, y, t.w, h};
            setColor(r, ACTIVE_FILL);
            GuiFillRect(r, &box);
            setColor(r, ACTIVE_EDGE);
            GuiDrawRect(r, &box);
        }
        if (!mTitles[i] || !mFont) continue;
        TitleCache& tc = *mTitles[i];
        GuiTextTexture& tex = active ? tc.active : tc.normal;
        // When the text cannot be prepared, the highlight box drawn above stays and only the text
        // and its underline are left out.
        if (!tex.prepare(r, mFont, t.label, active ? TEXT_WHITE : TEXT_BLACK, tc.layout.text)) continue;
        const int tx = x + t.x + TITLE_INSET;
        const int ty = y + (h - tex.height()) / 2;
        tex.draw(r, tx, ty);
        if (tc.layout.underlineW > 0) {
            setColor(r, TEXT_BLACK);
            // The second-lowest row of the text: a height of 16 in a bar of 25 starts at 4, so the
            // line lies at 18. The -1 below makes the end inclusive, as wide as the marked
            // character.
            const int uy = ty + tex.height() - 2;
            GuiDrawLine(r, tx + tc.layout.underlineX, uy, tx + tc.layout.underlineX + tc.layout.underlineW - 1, uy);
        }
    }
}
