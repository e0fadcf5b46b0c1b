// A scrollable, read-only view of an HTML subset: headings, styled and coloured text, links,
// lists, simple tables and images (files or inline Base64). The document is laid out once per
// width and painted into tiles, so scrolling only copies pictures; the mouse selects text,
// Ctrl+C copies it and a click on a link calls the link handler.
#pragma once

#include "GuiObject.h"
#include "GuiScrollBar.h"
#include "HtmlDocument.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct PositionedRun {
    SDL_Rect rect{0, 0, 0, 0};               // document coordinates, rendered size
    std::string text;                        // the word, with its leading space if it has one
    TTF_Font* font = nullptr;                // not owned
    int styleFlags = 0;                      // TTF_STYLE_BOLD | ITALIC | UNDERLINE
    SDL_Color color{0, 0, 0, 255};
    std::vector<int> charX;                  // boundary offsets from rect.x; one more than code points
    bool blockStart = false;                 // first word of its block or table cell
    bool wrappedLineStart = false;           // first word of a line made by wrapping
};

struct PositionedImage {
    SDL_Rect rect{0, 0, 0, 0};
    std::string src;
};

struct ListMarker {
    SDL_Rect rect{0, 0, 0, 0};               // x = text indent, y = item top, height = item height
    bool ordered = false;
    int index = 0;
};

struct LinkRegion {
    SDL_Rect rect{0, 0, 0, 0};
    HtmlLinkTarget href;                     // the run's target, shared with it
};

struct DocPos {
    int run = -1;                            // index into the positioned words; -1 = none
    int ch = 0;                              // code-point boundary within that word
};

inline bool docPosBefore(const DocPos& a, const DocPos& b) {
    return a.run < b.run || (a.run == b.run && a.ch < b.ch);
}

class GuiHtmlBox : public GuiObject {
public:
    enum FontSlot { FontBody = 0, FontH3 = 1, FontH2 = 2, FontH1 = 3 };
    static constexpr int kFontSlotCount = 4;
    static constexpr int kFontSizes[kFontSlotCount] = {14, 18, 22, 28};
    static constexpr int kScrollBarWidth = 14;
    static constexpr int kWheelStep = 40;
    static constexpr int kTileHeight = 256;    // documents are painted in tiles of this height, as they come into view

    GuiHtmlBox(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color bg, SDL_Renderer* renderer);
    ~GuiHtmlBox() override;
    GuiHtmlBox(const GuiHtmlBox&) = delete;
    GuiHtmlBox& operator=(const GuiHtmlBox&) = delete;

    void setHtml(const std::string& html);
    const HtmlDocument& getDocument() const { return mDocument; }

    int getContentHeight() const { return mContentHeight; }
    int getScrollY() const { return mScrollY; }
    void scrollToTop();

    int getLayoutRunCount() const { return int(mLayoutRuns.size()); }
    SDL_Rect getLayoutRunRect(int i) const;
    std::string getLayoutRunText(int i) const;
    const std::vector<PositionedRun>& layoutRuns() const { return mLayoutRuns; }
    const std::vector<PositionedImage>& layoutImages() const { return mLayoutImages; }
    const std::vector<ListMarker>& listMarkers() const { return mListMarkers; }
    const std::vector<SDL_Rect>& tableGridLines() const { return mTableGridLines; }
    const std::vector<LinkRegion>& linkRegions() const { return mLinkRegions; }
    bool scrollBarVisible() const { return mVScroll.visible; }
    const GuiScrollBar& scrollBar() const { return mVScroll; }

    // The handler runs after the box has finished with the release, so it may replace the
    // document or delete the box.
    void setLinkHandler(std::function<void(const std::string&)> h) { mOnLinkClicked = std::move(h); }
    // Called with the target of a clicked link, after the link handler; empty by default.
    std::function<void(const std::string&)> onLink;
    bool hasSelection() const;
    std::string getSelectedText() const;
    bool hitTestLink(int x, int y, std::string& href) const;
    DocPos docPosAtMouse(int x, int y) const;

    // Decodes a picture from a local file or a data URI; the caller frees it. Null on failure,
    // with a debug line saying why. Only regular files are opened; pictures of more than
    // kMaxImagePixels pixels are refused, where the format allows before they are decoded.
    static SDL_Surface* loadImageSurface(const std::string& src);
    static constexpr int64_t kMaxImagePixels = int64_t(4096) * 4096;
    // Decoded pictures kept for painting, in pixels at their shown size, over all pictures.
    static constexpr int64_t kKeptImagePixels = int64_t(4096) * 4096;

    const char* className() const override { return "GuiHtmlBox"; }
    bool wantsRenderCache() const override { return false; }
    bool wantsMouseWheel() const override { return true; }
    // The value is the selected text; "scroll" is the scroll offset in pixels.
    bool getValueText(std::string& out) override;
    bool getValueTextOf(const std::string& part, std::string& out) override;
    void refreshLayout() override;
    void render(SDL_Renderer* r) override;
    void handleEvent(GuiEvent& ev) override;

    int mSelStartRun = -1, mSelStartChar = 0;   // anchor; run -1 = none
    int mSelEndRun = -1, mSelEndChar = 0;       // moving end
    bool mIsSelecting = false;
    int mMouseDownX = 0, mMouseDownY = 0;
    std::string mPendingLinkHref;

private:
    struct Tile {
        SDL_Texture* texture = nullptr;      // owned; retired, never destroyed directly
        bool baked = false;                  // tried (a failed tile stays empty: background)
        std::vector<int> images, markers, lines;   // what the tile has to paint besides words
    };

    void relayout();
    void bakeSurface();
    void bakeTile(int t);
    void retireTiles();
    void updateScrollbarLayout();
    TTF_Font* fontFor(int headingLevel, int styleFlags = 0);
    int layoutRunsWrapped(const std::vector<HtmlRun>& runs, int startX, int startY, int width, int headingLevel);
    void layoutTable(const HtmlTableBlock& table, int startX, int startY, int width, int& height);
    struct Picture {
        bool ok = false;                     // decoded at least once
        int naturalW = 0, naturalH = 0;      // as decoded
        int shownW = -1, shownH = -1;        // as laid out
        SDL_Surface* surface = nullptr;      // at the shown size (the original before it is laid out); may be dropped
        int64_t keptPixels = 0;              // counted in mKeptImagePixels
    };
    const Picture* pictureFor(const std::string& src, int contentWidth);
    void freePictures();
    struct WordMeasure {
        int w = 0, h = 0;
        std::vector<int> charX;
    };
    const WordMeasure& measureWord(TTF_Font* font, const std::string& word);
    void measureCharX(TTF_Font* font, const std::string& word, int width, std::vector<int>& out);
    void indexTiles();
    int tileOf(int docY) const { return docY <= 0 ? 0 : docY / kTileHeight; }
    void renderSelection(SDL_Renderer* r);
    void selectionRange(int run, const DocPos& a, const DocPos& b, int& from, int& to) const;
    void clearSelection();

    void onKeyDown(const SDL_KeyboardEvent& e);
    void onButtonDown(int x, int y);
    void onMotion(int x, int y);
    void onButtonUp(int x, int y);

    HtmlDocument mDocument;
    std::vector<PositionedRun> mLayoutRuns;
    std::vector<PositionedImage> mLayoutImages;
    std::vector<ListMarker> mListMarkers;
    std::vector<SDL_Rect> mTableGridLines;
    std::vector<LinkRegion> mLinkRegions;
    std::vector<Tile> mTiles;
    std::vector<std::vector<int>> mTileRuns;    // words whose top lies in the tile
    std::vector<std::vector<int>> mTileLinks;   // link regions whose top lies in the tile
    int mMaxRunHeight = 0;
    int mContentHeight = 0;
    int mScrollY = 0;
    int mLastBakedWidth = -1;
    int mLastHeight = -1;
    GuiScrollBar mVScroll{GuiScrollBar::Vertical, 16};
    TTF_Font* mSizedFonts[kFontSlotCount * 8] = {};   // per slot and style bits, opened on first use
    bool mFontTried[kFontSlotCount * 8] = {};
    SDL_Renderer* mRenderer = nullptr;
    SDL_Color mBgColor;
    // Decoded once per document and width: layout reads the sizes, painting the pixels.
    std::map<std::string, Picture> mImages;
    int64_t mKeptImagePixels = 0;
    // Words repeat: each is measured once per layout (key: font pointer bytes, then the word).
    std::unordered_map<std::string, WordMeasure> mWordMeasures;
    std::function<void(const std::string&)> mOnLinkClicked;
};
