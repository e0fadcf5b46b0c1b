// The text control's layout (one entry per code point, laid out per paragraph as needed), hit
// tests, the caret's place, the scroll bars and the drawing.
#include "GuiTextCtrl.h"

#include "GuiDraw.h"
#include "GuiGlyphCache.h"
#include "GuiTextCtrlConstants.h"
#include "GuiUtf8.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <tuple>

using namespace guitextctrl;

// ---------------------------------------------------------------- layout

int GuiTextCtrl::FT_Ascent() const { return mGlyphs ? mGlyphs->ascent() : 0; }
int GuiTextCtrl::FT_Descent() const { return mGlyphs ? mGlyphs->descent() : 0; }
int GuiTextCtrl::FT_LineH() const { return mGlyphs ? mGlyphs->lineHeight() : 0; }

FT_ULong GuiTextCtrl::passwordSubstitute() {
    if (!mSubstitute) mSubstitute = (mGlyphs && mGlyphs->hasGlyph(BULLET)) ? BULLET : FT_ULong('*');
    return mSubstitute;
}

void GuiTextCtrl::updateCharPositions_FT() {
    // Entries are kept relative to the text's origin, so moving the control needs no new
    // layout; only the wrap width does.
    if (mWordWrap && mLaidOutWidth != mWidth) mDoc.invalidateLayouts();
    mLaidOutWidth = mWidth;
    layoutAll();
    updateScrollbarsLayout();
}

void GuiTextCtrl::layoutAll() {
    // After an edit a few pieces wait and their entries are wanted next (the caret's place);
    // after setText all of them do, and only their measures are kept.
    const bool keep = mDoc.unlaidCount() <= 4;
    for (size_t c = mDoc.firstUnlaidHint(); mDoc.unlaidCount() > 0 && c < mDoc.pieceCount(); ++c)
        if (!mDoc.piece(c).laidOut) layoutPiece(c, keep);
    mDoc.clearUnlaidHint();
}

int GuiTextCtrl::leadAfter(FT_ULong previous, FT_ULong cp) {
    if (cp == '\t') return 0;
    GuiGlyphInfo none;
    const GuiGlyphInfo& g = mGlyphs ? mGlyphs->glyph(cp) : none;
    int x = g.loaded ? g.left : 0;
    if (previous != '\t' && mGlyphs && mGlyphs->hasKerning() && !isBlank(cp) && !isBlank(previous))
        x += mGlyphs->kerning(mGlyphs->glyph(previous).index, g.index);
    return x;
}

void GuiTextCtrl::layoutPiece(size_t c, bool keep) {
    const size_t k = mDoc.paragraphOf(c);
    const bool head = mDoc.startsParagraph(c);
    if (!head) ensureLaidOut(c - 1);         // before the scratch entries are taken: it may use them
    GuiTextDocument::Piece& p = mDoc.piece(c);
    std::vector<GuiTextDocument::Entry>& out = keep ? p.entries : mScratch;
    out.clear();
    out.reserve(size_t(p.codepoints) + 1);
    const int limit = std::max(1, mWidth - WRAP_RESERVE);
    const FT_ULong substitute = mPassword ? passwordSubstitute() : 0;
    int penX = 0, line = 0;
    bool hasPrevious = false;
    FT_UInt previousGlyph = 0;
    bool previousBlank = k > 0;
    if (!head) {
        // Going on from the piece before: kerning against its last character.
        const FT_ULong before = mDoc.piece(c - 1).lastCodepoint;
        hasPrevious = before != '\t';
        previousBlank = isBlank(before);
        if (hasPrevious && mGlyphs) previousGlyph = mGlyphs->glyph(before).index;
    }
    FT_ULong lastCp = 0;
    size_t lineFirst = 0;
    long breakIndex = -1;
    int breakPenX = 0;

    const char* s = p.bytes.data();
    const size_t n = p.bytes.size();
    for (size_t i = 0; i < n;) {
        unsigned long cp = 0;
        i += std::max<size_t>(1, read_utf8_char(s + i, n - i, &cp));
        if (mPassword) cp = substitute;
        lastCp = cp;
        if (cp == '\t') {
            out.push_back({penX, line, TAB_WIDTH_PX, cp});
            penX += TAB_WIDTH_PX;
            hasPrevious = false;
            previousBlank = true;
            breakIndex = long(out.size());
            breakPenX = penX;
            continue;
        }
        GuiGlyphInfo none;
        const GuiGlyphInfo& g = mGlyphs ? mGlyphs->glyph(cp) : none;
        const bool blank = isBlank(cp);
        if (hasPrevious && mGlyphs && mGlyphs->hasKerning() && !blank && !previousBlank)
            penX += mGlyphs->kerning(previousGlyph, g.index);
        const int advance = g.loaded ? g.advance : 0;
        const int width = std::max(g.loaded ? g.width : 0, advance);
        if (mWordWrap && !blank && penX + advance > limit) {
            if (breakIndex >= 0 && long(lineFirst) < breakIndex && breakIndex <= long(out.size())) {
                // Move the word begun after the last break onto the next line.
                const int shift = breakPenX;
                for (size_t j = size_t(breakIndex); j < out.size(); ++j) {
                    out[j].x -= shift;
                    out[j].line += 1;
                }
                penX -= shift;
                ++line;
                lineFirst = size_t(breakIndex);
                breakIndex = -1;
            }
            if (penX + advance > limit && out.size() > lineFirst) {
                // Still too long: the word itself is broken here.
                penX = 0;
                ++line;
                lineFirst = out.size();
                breakIndex = -1;
            }
        }
        out.push_back({penX + (g.loaded ? g.left : 0), line, width, cp});
        penX += advance;
        hasPrevious = true;
        previousGlyph = g.index;
        previousBlank = blank;
        if (cp == ' ') {
            breakIndex = long(out.size());
            breakPenX = penX;
        }
    }
    const bool lastPiece = c + 1 == mDoc.pieceCount();
    const bool goesOn = mDoc.continued(c);
    if (p.endsParagraph && !lastPiece) {
        out.push_back({penX, line, 0, '\n'});      // the line feed that ends the paragraph
    } else if (lastPiece && head && k > 0 && p.bytes.empty() && !mPassword) {
        out.push_back({0, line, 0, ' '});          // lets the caret stand on the empty last line
    }

    // The right end: each entry reaches to the next one on its line or over its own width; the
    // last entry of a piece that goes on reaches to the next piece's first.
    int inner = INT_MIN;
    const size_t counted = goesOn && !out.empty() ? out.size() - 1 : out.size();
    for (size_t j = 0; j < counted; ++j) {
        const bool nextSameLine = j + 1 < out.size() && out[j + 1].line == out[j].line;
        inner = std::max(inner, nextSameLine ? out[j + 1].x : out[j].x + std::max(out[j].width, 1));
    }
    p.inner = inner;
    p.lead = out.empty() ? 0 : out[0].x;
    p.lastCodepoint = lastCp;
    int right = inner;
    if (goesOn && !out.empty()) {
        const GuiTextDocument::Piece& next = mDoc.piece(c + 1);
        unsigned long first = 0;
        read_utf8_char(next.bytes.data(), next.bytes.size(), &first);
        right = std::max(right, penX + leadAfter(lastCp, mPassword ? substitute : FT_ULong(first)));
    }
    p.entriesValid = keep;
    if (!keep && mScratch.capacity() > 4 * GuiTextDocument::PIECE_BYTES)
        std::vector<GuiTextDocument::Entry>().swap(mScratch);   // a long wrapped paragraph's: not kept
    mDoc.setLayout(c, line + 1, penX, right);
    if (keep) mDoc.noteEntries(c);
    if (!head && mDoc.piece(c - 1).laidOut) {
        const GuiTextDocument::Piece& before = mDoc.piece(c - 1);
        mDoc.setRight(c - 1, std::max(before.inner, before.advance + p.lead));
    }
}

int GuiTextCtrl::entryCount() const { return mDoc.codepointCount() + (mDoc.endsWithLineFeed() ? 1 : 0); }

int GuiTextCtrl::charMetricsCount() const { return entryCount(); }

bool GuiTextCtrl::entryAt(int index, CharMetrics& out) {
    if (index < 0 || index >= entryCount()) return false;
    const size_t c = mDoc.pieceOfIndex(index);
    ensureEntries(c);
    const GuiTextDocument::Piece& p = mDoc.piece(c);
    const size_t within = size_t(index - mDoc.firstIndexOf(c));
    if (within >= p.entries.size()) return false;
    const GuiTextDocument::Entry& e = p.entries[within];
    out.x = lineStartX() + mDoc.xOf(c) + e.x;
    out.y = baselineOfLine(lineOfPiece(c) + e.line);
    out.width = e.width;
    out.codepoint = e.codepoint;
    return true;
}

CharMetrics GuiTextCtrl::charMetricsAt(int index) const {
    CharMetrics m;
    const_cast<GuiTextCtrl*>(this)->entryAt(index, m);
    return m;
}

int GuiTextCtrl::entryLine(int index) {
    const size_t c = mDoc.pieceOfIndex(index);
    if (!mWordWrap) return lineOfPiece(c);   // a paragraph is one line
    ensureEntries(c);
    const GuiTextDocument::Piece& p = mDoc.piece(c);
    const size_t within = size_t(std::max(0, index - mDoc.firstIndexOf(c)));
    if (p.entries.empty()) return lineOfPiece(c);
    return lineOfPiece(c) + p.entries[std::min(within, p.entries.size() - 1)].line;
}

namespace {
// The entries of one visual line inside a wrapped paragraph's entries.
template <class It>
std::pair<It, It> entriesOfLine(It begin, It end, int line) {
    auto lo = std::lower_bound(begin, end, line, [](const GuiTextDocument::Entry& e, int l) { return e.line < l; });
    auto hi = std::upper_bound(lo, end, line, [](int l, const GuiTextDocument::Entry& e) { return l < e.line; });
    return {lo, hi};
}
}  // namespace

void GuiTextCtrl::lineRange(int line, int& first, int& last) {
    first = 0;
    last = -1;
    if (line < 0 || line >= mDoc.lineCount() || entryCount() == 0) return;
    const size_t c = mDoc.pieceOfLine(line);
    if (!mWordWrap) {
        // The whole paragraph: from its first piece's first entry to its last piece's last.
        const size_t end = mDoc.paragraphLast(c);
        ensureEntries(end);
        first = mDoc.firstIndexOf(c);
        last = mDoc.firstIndexOf(end) + int(mDoc.piece(end).entries.size()) - 1;
        return;
    }
    ensureEntries(c);
    const GuiTextDocument::Piece& p = mDoc.piece(c);
    const auto range = entriesOfLine(p.entries.begin(), p.entries.end(), line - mDoc.firstLineOf(c));
    if (range.first == range.second) return;
    first = mDoc.firstIndexOf(c) + int(range.first - p.entries.begin());
    last = mDoc.firstIndexOf(c) + int(range.second - p.entries.begin()) - 1;
}

template <class Visit>
void GuiTextCtrl::walkLine(int line, int fromX, Visit&& visit) {
    if (line < 0 || line >= mDoc.lineCount() || entryCount() == 0) return;
    const size_t head = mDoc.pieceOfLine(line);
    const size_t end = mWordWrap ? head : mDoc.paragraphLast(head);
    const int within = line - mDoc.firstLineOf(head);
    size_t c = head;
    if (end > head) {
        // One piece early: bearings and kerning leave x only nearly sorted.
        c = mDoc.pieceEndingAfter(head, end, fromX);
        if (c > head) --c;
    }
    int pieceX = c > head ? mDoc.penAt(head, c) : 0;
    bool seeking = true;                     // looking for the first entry at fromX
    for (; c <= end; ++c) {
        ensureEntries(c);
        const GuiTextDocument::Piece& p = mDoc.piece(c);
        const auto& es = p.entries;
        auto lo = es.begin(), hi = es.end();
        if (mWordWrap) std::tie(lo, hi) = entriesOfLine(es.begin(), es.end(), within);
        auto start = lo;
        const int nextPieceX = pieceX + p.advance;
        if (seeking) {
            start = std::lower_bound(lo, hi, fromX - pieceX,
                                     [](const GuiTextDocument::Entry& e, int x) { return e.x < x; });
            if (start == hi && c < end) {
                pieceX = nextPieceX;         // all of it before fromX: on to the next piece
                continue;
            }
            if (start != lo) --start;
            seeking = false;
        }
        const int base = mDoc.firstIndexOf(c);
        for (auto it = start; it != hi; ++it) {
            LineEntry e;
            e.index = base + int(it - es.begin());
            e.x = pieceX + it->x;
            e.width = it->width;
            e.codepoint = it->codepoint;
            if (it + 1 != hi) {
                e.hasNext = true;
                e.nextX = pieceX + (it + 1)->x;
            } else if (c < end) {
                ensureLaidOut(c + 1);
                e.hasNext = true;
                e.nextX = nextPieceX + mDoc.piece(c + 1).lead;
            }
            if (!visit(e)) return;
        }
        pieceX = nextPieceX;
    }
}

int GuiTextCtrl::contentWidth() {
    if (entryCount() == 0) return 0;
    return std::max(0, INNER_MARGIN + mDoc.widestRight());
}

int GuiTextCtrl::contentHeight() {
    const int lastBaseline = entryCount() == 0 ? 0 : baselineOfLine(mDoc.lineCount() - 1);
    return std::max(0, lastBaseline + FT_Descent() + BELOW_LAST_LINE - mY);
}

int GuiTextCtrl::roundToLine(int v) const {
    const int h = FT_LineH();
    return h > 0 ? v / h * h : v;
}

int GuiTextCtrl::snappedMaxScrollY(int contentH, int viewportH) const {
    // Rounded up: rounding down would leave the last line out of reach whenever the text is
    // less than a line taller than the view, since only whole lines are drawn.
    const int over = std::max(0, contentH - viewportH);
    const int h = FT_LineH();
    return h > 0 ? ceilDiv(over, h) * h : over;
}

int GuiTextCtrl::maxScrollY() { return snappedMaxScrollY(contentHeight(), effectiveHeight()); }

int GuiTextCtrl::effectiveWidth() const { return mWidth - (mVScroll.visible ? SCROLLBAR_THICKNESS : 0); }
int GuiTextCtrl::effectiveHeight() const { return mHeight - (mHScroll.visible ? SCROLLBAR_THICKNESS : 0); }

int GuiTextCtrl::getCharIndexAtMouse(int mx, int my) {
    const int count = mDoc.codepointCount();
    const int entries = entryCount();
    if (entries == 0) return count;
    const int px = mx + mScrollX, py = my + mScrollY;
    const int h = FT_LineH();
    // Line boxes start 3 px above the ascender line; both ends count, the upper line wins.
    // Above the first line the first one is meant, below the last one the last, at the
    // pointer's x: a click in a field's top or bottom rows, or a drag out of the view.
    const int rel = py - (mY + INNER_MARGIN + TEXT_Y_OFFSET);
    int line = 0;
    if (h > 0) {
        line = std::clamp(ceilDiv(rel - h, h), 0, std::max(0, mDoc.lineCount() - 1));
    } else if (rel != 0) {
        return count;
    }
    constexpr int HIT_SLACK = 64;            // entries this far left of the pointer cannot be its answer
    const int origin = lineStartX();
    int found = -1;
    walkLine(line, px - origin - HIT_SLACK, [&](const LineEntry& e) {
        const int x = origin + e.x;
        const int mid = e.hasNext ? (x + origin + e.nextX) / 2 : x + e.width / 2;
        if (mid <= px) return true;
        found = e.index;
        return false;
    });
    if (found >= 0) return found;
    int first = 0, last = -1;
    lineRange(line, first, last);
    if (first > last) return count;
    return std::min(caretAtLineEnd(last), count);
}

int GuiTextCtrl::nearestOn(int line, int x) {
    // The entry of the line nearest to x; on equal distance the earlier one.
    constexpr int SLACK = 64;
    int best = -1, bestDist = INT_MAX;
    const int origin = lineStartX();
    walkLine(line, x - origin - SLACK, [&](const LineEntry& e) {
        const int d = std::abs(origin + e.x - x);
        if (d < bestDist) {
            bestDist = d;
            best = e.index;
        }
        return origin + e.x - x <= bestDist + SLACK;
    });
    return best;
}

int GuiTextCtrl::caretAtLineEnd(int lastOnLine) {
    CharMetrics e;
    if (entryAt(lastOnLine, e) && e.codepoint == '\n') return lastOnLine;
    if (mWordWrap && lastOnLine + 1 < entryCount()) {
        // A wrapped line: the caret stands before its last entry (normally the trailing space),
        // unless the paragraph ends right after it.
        return lastOnLine;
    }
    return lastOnLine + 1;
}

std::pair<int, int> GuiTextCtrl::getWordBounds(int index) {
    const int n = entryCount();
    if (n == 0 || index < 0) return {0, 0};
    if (index >= n) index = n - 1;
    auto cpAt = [this](int i) {
        CharMetrics m;
        entryAt(i, m);
        return m.codepoint;
    };
    int p = index;
    while (p > 0 && isSeparator(cpAt(p))) --p;
    if (isSeparator(cpAt(p))) return {index, index};
    int start = p, end = p + 1;
    while (start > 0 && !isSeparator(cpAt(start - 1))) --start;
    while (end < n && !isSeparator(cpAt(end))) ++end;
    return {start, end};
}

void GuiTextCtrl::caretPoint(int& x, int& baseline) {
    CharMetrics e;
    if (entryAt(mCursorIndex, e)) {
        x = e.x;
        baseline = e.y;
        return;
    }
    if (entryAt(entryCount() - 1, e)) {
        if (e.codepoint == '\n') {
            x = lineStartX();
            baseline = e.y + FT_LineH();
        } else {
            x = e.x + e.width;
            baseline = e.y;
        }
        return;
    }
    x = lineStartX();
    baseline = mY + INNER_MARGIN + FT_Ascent();
}

SDL_Rect GuiTextCtrl::caretRect() const {
    GuiTextCtrl* self = const_cast<GuiTextCtrl*>(this);
    int x = mX + INNER_MARGIN, top = mY + INNER_MARGIN;
    CharMetrics e;
    if (self->entryAt(mCursorIndex, e)) {
        x = e.x;
        top = e.y - FT_Ascent();
    } else if (self->entryAt(entryCount() - 1, e)) {
        x = e.x + e.width;
        top = e.y - FT_Ascent();
    }
    return SDL_Rect{x, top + TEXT_Y_OFFSET, 2, FT_LineH()};
}

// ---------------------------------------------------------------- scroll bars

void GuiTextCtrl::updateScrollbarsLayout() {
    invalidate();
    if (!mMultiLine) return;
    const int contentW = contentWidth(), contentH = contentHeight();
    const bool widerThanWhole = contentW > mWidth;
    const bool tallerThanWhole = contentH > mHeight;
    const bool needV = mHeight - (widerThanWhole ? SCROLLBAR_THICKNESS : 0) < contentH;
    const bool needH = !mWordWrap && mWidth - (tallerThanWhole ? SCROLLBAR_THICKNESS : 0) < contentW;
    mVScroll.visible = needV;
    mHScroll.visible = needH;
    const int effW = effectiveWidth(), effH = effectiveHeight();
    const int maxY = snappedMaxScrollY(contentH, effH);
    mScrollX = mWordWrap ? 0 : std::clamp(mScrollX, 0, std::max(0, contentW - effW));
    mScrollY = std::clamp(mScrollY, 0, maxY);
    if (!needV) mVScroll.endDrag();
    if (!needH) mHScroll.endDrag();
    if (needV) mVScroll.layout(mX + effW, mY, SCROLLBAR_THICKNESS, effH, contentH, effH, mScrollY, maxY);
    if (needH) mHScroll.layout(mX, mY + effH, effW, SCROLLBAR_THICKNESS, contentW, effW, mScrollX, -1);
}

void GuiTextCtrl::setScroll(int x, int y) {
    mScrollX = std::max(0, x);
    mScrollY = std::max(0, roundToLine(y));
    updateScrollbarsLayout();
}

void GuiTextCtrl::renderScrollbars(SDL_Renderer* r) {
    if (mVScroll.visible) mVScroll.render(r, TRACK_COLOR, THUMB_COLOR);
    if (mHScroll.visible) mHScroll.render(r, TRACK_COLOR, THUMB_COLOR);
    if (mVScroll.visible && mHScroll.visible) {
        SDL_SetRenderDrawColor(r, TRACK_COLOR.r, TRACK_COLOR.g, TRACK_COLOR.b, TRACK_COLOR.a);
        const SDL_Rect corner{mVScroll.mTrackX, mHScroll.mTrackY, SCROLLBAR_THICKNESS, SCROLLBAR_THICKNESS};
        GuiFillRect(r, &corner);
    }
}

// ---------------------------------------------------------------- rendering

void GuiTextCtrl::render(SDL_Renderer* r) {
    if (!r) return;
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    const SDL_Rect whole = rect();
    GuiFillRect(r, &whole);
    if (mWidth <= 0 || mHeight <= 0) return;

    // The text is clipped to the view inside whatever clip the container has set, which is
    // put back afterwards.
    const bool hadClip = SDL_RenderIsClipEnabled(r) == SDL_TRUE;
    SDL_Rect outer{0, 0, 0, 0};
    if (hadClip) SDL_RenderGetClipRect(r, &outer);
    const int effW = effectiveWidth(), effH = effectiveHeight();
    SDL_Rect clip{mX, mY, std::max(0, effW), std::max(0, effH)};
    if (hadClip && !SDL_IntersectRect(&clip, &outer, &clip)) clip = SDL_Rect{mX, mY, 0, 0};
    SDL_RenderSetClipRect(r, &clip);
    auto finish = [&]() {
        SDL_RenderSetClipRect(r, hadClip ? &outer : nullptr);
        if (mMultiLine) renderScrollbars(r);
    };
    if (clip.w <= 0 || clip.h <= 0) {
        finish();
        return;
    }

    const int h = FT_LineH();
    const int ascent = FT_Ascent();
    const bool selecting = mSelStartIndex != -1 && mSelEndIndex != -1 && mSelStartIndex != mSelEndIndex;

    // Caret visibility and blink phase move on while painting, as the caret is drawn.
    auto caretVisibleNow = [this]() {
        const Uint32 now = clockNow();
        if (now - cursorLastActionTime < SOLID_AFTER_ACTION_MS) {
            cursorVisible = true;
        } else if (now - cursorBlinkStartTime > BLINK_PHASE_MS - 1) {
            cursorVisible = !cursorVisible;
            cursorBlinkStartTime = now;
        }
        return cursorVisible;
    };

    if (h <= 0) {
        // Without usable metrics (no face) there is no text to place; show where the caret is.
        if (mCaretShown && mSelStartIndex == mSelEndIndex && caretVisibleNow()) {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            const SDL_Rect caret{mX + INNER_MARGIN - mScrollX, mY + INNER_MARGIN + TEXT_Y_OFFSET, 2,
                                 std::max(1, std::min(16, mHeight - 4))};
            GuiFillRect(r, &caret);
        }
        finish();
        return;
    }

    // Only whole lines are drawn. Bounds in document rows (before scrolling); a view lower than
    // one line shows no line at all.
    const int t0 = mY + INNER_MARGIN + TEXT_Y_OFFSET;
    const int visTop = mY + mScrollY, visBottom = visTop + effH;
    const int topBound = t0 + std::max(0, ceilDiv(visTop - t0, h) * h);
    const int bottomBound = t0 + floorDiv(visBottom - h - t0, h) * h + h;
    if (topBound >= bottomBound) {
        finish();
        return;
    }
    const int entries = entryCount();
    const int firstLine = (topBound - t0) / h;
    const int lastLine = std::min(mDoc.lineCount() - 1, (bottomBound - t0) / h - 1);
    const int selFrom = std::min(mSelStartIndex, mSelEndIndex), selTo = std::max(mSelStartIndex, mSelEndIndex);
    const bool showSelection = mHasFocus && mSelStartIndex != mSelEndIndex && entries > 0;
    const int viewLeft = mX, viewRight = mX + effW;
    constexpr int CULL_SLACK = 64;           // bearings and kerning leave x only nearly sorted

    for (int line = firstLine; entries > 0 && line <= lastLine; ++line) {
        const int baseline = baselineOfLine(line);
        const int boxTop = baseline - ascent + TEXT_Y_OFFSET;
        const int originX = lineStartX();
        // Long lines start drawing near the left edge of the view.
        const int wantX = viewLeft + mScrollX - originX - CULL_SLACK;

        if (showSelection) {
            SDL_SetRenderDrawColor(r, 0, 0, 255, 255);
            walkLine(line, wantX, [&](const LineEntry& e) {
                if (originX + e.x - mScrollX > viewRight + CULL_SLACK) return false;
                if (e.index < std::max(0, selFrom) || e.index >= std::min(entries, selTo)) return true;
                const int w = e.hasNext ? e.nextX - e.x : std::max(e.width, 1);
                const SDL_Rect box{originX + e.x - mScrollX, boxTop - mScrollY, std::max(w, 1), h};
                GuiFillRect(r, &box);
                return true;
            });
        }
        if (!mGlyphs) continue;
        walkLine(line, wantX, [&](const LineEntry& e) {
            const int x = originX + e.x;
            if (x - mScrollX > viewRight + CULL_SLACK) return false;
            if (e.codepoint == '\n' || e.codepoint == '\t') return true;
            const GuiGlyphInfo& g = mGlyphs->glyph(e.codepoint);
            if (!g.drawable) return true;
            const SDL_Rect dst{x - mScrollX, baseline - mScrollY - g.top + TEXT_Y_OFFSET, g.width, g.rows};
            if (dst.x + dst.w <= viewLeft || dst.x >= viewRight) return true;
            const GuiGlyphSprite* sp = mGlyphs->sprite(r, e.codepoint);
            if (!sp) return true;
            // Selected glyphs turn white only where the blue selection is drawn under them.
            const bool inside = selecting && showSelection && e.index >= selFrom && e.index < selTo;
            const Uint8 c = inside ? 255 : 0;
            SDL_SetTextureColorMod(sp->texture, c, c, c);
            SDL_RenderCopy(r, sp->texture, &sp->src, &dst);
            GuiNoteTexelTexture(r, sp->texture, sp->texel.x, sp->texel.y);
            return true;
        });
    }

    if (mComposition.active() && mHasFocus) {
        // Drawn over the text at the caret, with its own cursor instead of the caret.
        const SDL_Rect caret = caretRect();
        const int baseline = caret.y + ascent - mScrollY;   // where the line's glyphs sit, offset included
        mComposition.draw(r, mGlyphs, caret.x - mScrollX, baseline, caret.y - mScrollY, h);
    } else if (mCaretShown && mSelStartIndex == mSelEndIndex) {
        SDL_Rect caret = caretRect();
        if (caret.y >= topBound && caret.y + h <= bottomBound && caretVisibleNow()) {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            caret.x -= mScrollX;
            caret.y -= mScrollY;
            GuiFillRect(r, &caret);
        }
    }
    finish();
}
