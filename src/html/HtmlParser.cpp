// The HTML-subset scanner. Sections: small helpers · attributes, entities, colours · the scan.
#include "HtmlParser.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

// ---------------------------------------------------------------- small helpers

namespace {

// Plain comparisons also accept negative chars, such as UTF-8 bytes, which std::isspace does not.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Changes ASCII letters only, so UTF-8 bytes and the length stay as they are.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// ---------------------------------------------------------------- attributes, entities, colours

bool HtmlParser::parseHexColor(const std::string& text, SDL_Color& out) {
    // "#ff8000" gives start 1 and n 6, then the pairs ff, 80, 00 become 255, 128, 0 with the
    // preset alpha of 255. Empty text gives n 0 and is refused.
    size_t start = (!text.empty() && text[0] == '#') ? 1 : 0;
    size_t n = text.size() - start;
    if (n != 6 && n != 8) return false;
    Uint8 v[4] = {0, 0, 0, 255};
    for (size_t k = 0; k < n; k += 2) {
        int hi = hexValue(text[start + k]), lo = hexValue(text[start + k + 1]);
        if (hi < 0 || lo < 0) return false;
        v[k / 2] = Uint8(hi * 16 + lo);
    }
    // Written only once every digit has passed, so a bad one leaves the caller's colour alone.
    out = SDL_Color{v[0], v[1], v[2], v[3]};
    return true;
}

// Each pass takes one name and, if '=' follows, its value; spaces around '=' are allowed. A name
// without '=' is stored with an empty value.
void HtmlParser::parseAttributes(const std::string& text, std::map<std::string, std::string>& out) {
    size_t i = 0, n = text.size();
    while (i < n) {
        while (i < n && isSpace(text[i])) ++i;
        if (i >= n) break;
        size_t nameStart = i;
        while (i < n && text[i] != '=' && !isSpace(text[i])) ++i;
        std::string name = lower(text.substr(nameStart, i - nameStart));
        while (i < n && isSpace(text[i])) ++i;
        std::string value;
        if (i < n && text[i] == '=') {
            ++i;
            while (i < n && isSpace(text[i])) ++i;
            if (i < n && (text[i] == '"' || text[i] == '\'')) {
                char quote = text[i++];
                size_t end = text.find(quote, i);
                if (end == std::string::npos) end = n;   // an unterminated quote runs to the end
                value = text.substr(i, end - i);
                i = end < n ? end + 1 : n;
            } else {
                size_t start = i;
                while (i < n && !isSpace(text[i])) ++i;
                value = text.substr(start, i - start);
            }
        }
        // A stray '=' yields an empty name: its value is consumed, which keeps the loop moving,
        // but not stored.
        if (!name.empty()) out[name] = value;
    }
}

// Decodes in one pass and never looks at its own output again, so "&amp;lt;" becomes "&lt;" and
// not "<". Unknown entities stay as written. A decoded &nbsp; is a plain space and collapses with
// its neighbours.
std::string HtmlParser::decodeEntitiesAndCollapseWhitespace(const std::string& text) {
    static const struct {
        const char* name;
        char ch;
    } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&nbsp;", ' '}};
    std::string out;
    out.reserve(text.size());
    // Starts false on each call, so one leading space survives and keeps words apart across tags,
    // as in "a<b> b</b>".
    bool lastSpace = false;
    auto put = [&](char c) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (!lastSpace) out += ' ';
            lastSpace = true;
        } else {
            out += c;
            lastSpace = false;
        }
    };
    size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        if (text[i] == '&') {
            // Only a near ';' can end an entity, which keeps the search bounded.
            size_t semi = std::string::npos;
            for (size_t j = i + 1; j < n && j <= i + 8; ++j)
                if (text[j] == ';') {
                    semi = j;
                    break;
                }
            if (semi != std::string::npos) {
                size_t len = semi - i + 1;
                bool matched = false;
                for (const auto& e : kEntities)
                    if (std::strlen(e.name) == len && text.compare(i, len, e.name) == 0) {
                        put(e.ch);
                        // Stops on the ';' because the loop's own ++i steps past it.
                        i = semi;
                        matched = true;
                        break;
                    }
                if (matched) continue;
            }
        }
        put(text[i]);
    }
    return out;
}

// "12px" gives 12, while "-5" gives 0 because the sign already ends the digits. The result is
// never negative.
int HtmlParser::parseLeadingInt(const std::string& text) {
    long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        v = v * 10 + (c - '0');
        // Checked after every digit, so v is at most INT_MAX before the next multiplication and
        // cannot overflow a long long.
        if (v > INT_MAX) return INT_MAX;
    }
    return int(v);
}

// ---------------------------------------------------------------- the scan

namespace {

// The values index both kNames and mFrameCount, so a new tag goes before InlineTagCount and at the
// same position in kNames.
enum InlineTag { TagB, TagStrong, TagI, TagEm, TagU, TagFont, TagA, InlineTagCount };

int inlineTagOf(const std::string& name) {
    static const char* kNames[InlineTagCount] = {"b", "strong", "i", "em", "u", "font", "a"};
    for (int k = 0; k < InlineTagCount; ++k)
        if (name == kNames[k]) return k;
    return -1;
}

// The look that text gets at the current point of the scan; each run copies it.
struct InlineStyle {
    bool bold = false, italic = false, underline = false;
    SDL_Color color{0, 0, 0, 255};
    std::shared_ptr<const std::string> href;    // shared: deep nesting must not copy long targets
};

// One open inline tag, with the style that was in force before it opened.
struct StyleFrame {
    int tag;
    InlineStyle restore;
};

// One table still being read. A cell is open only while its row is: openTag asks for a row first,
// and closeRow closes the cell before the row.
struct TableState {
    HtmlTableBlock table;
    bool inRow = false;
    HtmlTableRow row;
    bool inCell = false;
    HtmlTableCell cell;
};

// Walks the text once. Inline tags change mStyle, text becomes runs that carry that style, and
// block tags flush the gathered runs into a block. Tables are built on a stack and reach the
// document when they close. An instance serves for one run, which moves the document out.
class Scanner {
public:
    explicit Scanner(const std::string& html) : mHtml(html) {}

    HtmlDocument run() {
        size_t n = mHtml.size(), i = 0;
        while (i < n) {
            // Tested before the plain '<', as a comment may hold '>' and tags of its own. One that
            // is never closed swallows the rest.
            if (mHtml.compare(i, 4, "<!--") == 0) {
                size_t end = mHtml.find("-->", i + 4);
                i = end == std::string::npos ? n : end + 3;
            } else if (mHtml[i] == '<') {
                size_t close = mHtml.find('>', i + 1);
                if (close == std::string::npos) {
                    // A '<' with no '>' after it cannot be a tag, so everything from there on is
                    // shown as text.
                    text(mHtml.substr(i));
                    break;
                }
                i = tag(mHtml.substr(i + 1, close - i - 1), close + 1);
            } else {
                size_t next = mHtml.find('<', i);
                if (next == std::string::npos) next = n;
                text(mHtml.substr(i, next - i));
                i = next;
            }
        }
        while (!mTables.empty()) closeTable();
        // Tables left open were added just before, so text that stood in them outside any cell
        // comes after them.
        flush();
        return std::move(mDoc);
    }

private:
    // Text goes to the innermost table's open cell. Between cells, or outside tables, it gathers
    // in mRuns and becomes a block of its own.
    std::vector<HtmlRun>& target() {
        if (!mTables.empty() && mTables.back().inCell) return mTables.back().cell.runs;
        return mRuns;
    }

    // Entities are decoded only here, after tags have been split off, so "&lt;b&gt;" shows as
    // "<b>" and is never taken for a tag.
    void text(const std::string& raw) {
        std::string t = HtmlParser::decodeEntitiesAndCollapseWhitespace(raw);
        if (t.empty()) return;
        HtmlRun r;
        r.text = std::move(t);
        r.bold = mStyle.bold;
        r.italic = mStyle.italic;
        r.underline = mStyle.underline;
        r.color = mStyle.color;
        r.href = HtmlLinkTarget(mStyle.href);   // shared, never copied
        target().push_back(std::move(r));
    }

    // Ends the current block. With no runs nothing is added, so an empty paragraph or a second br
    // leaves no trace. The heading and list values are copied as last set, so they mean something
    // only for a block of the matching type.
    void flush() {
        if (mRuns.empty()) return;
        HtmlBlock b;
        b.type = mType;
        b.runs = std::move(mRuns);
        b.headingLevel = mHeadingLevel;
        b.ordered = mOrdered;
        b.listIndex = mListIndex;
        mDoc.push_back(std::move(b));
        mRuns.clear();
    }

    // Returns where the scan goes on.
    size_t tag(std::string body, size_t after) {
        bool closing = false;
        if (!body.empty() && body[0] == '/') {
            closing = true;
            body.erase(0, 1);
        }
        // Makes "br/" the same as "br". An inline tag written this way still opens its style.
        if (!body.empty() && body.back() == '/') body.pop_back();
        size_t nameEnd = 0;
        while (nameEnd < body.size() && !isSpace(body[nameEnd])) ++nameEnd;
        std::string name = lower(body.substr(0, nameEnd));
        // "<>" and "< b>" have no name and vanish from the output.
        if (name.empty()) return after;
        if (closing) {
            closeTag(name);
            return after;
        }
        // The content is not markup and may contain '<', so it is jumped over before any scanning.
        if (name == "style" || name == "script") return skipRawText(after, "/" + name);
        std::map<std::string, std::string> attrs;
        if (nameEnd < body.size()) HtmlParser::parseAttributes(body.substr(nameEnd), attrs);
        openTag(name, attrs);
        return after;
    }

    // Finds the next <...> whose body is exactly the closing tag. The '>' found for one '<'
    // serves every '<' before it, so the search never rescans.
    size_t skipRawText(size_t from, const std::string& closingBody) {
        size_t n = mHtml.size(), close = std::string::npos;
        for (size_t open = mHtml.find('<', from); open != std::string::npos; open = mHtml.find('<', open + 1)) {
            if (close == std::string::npos || close < open) {
                close = mHtml.find('>', open + 1);
                if (close == std::string::npos) return n;
            }
            // Lengths are compared first, so only short pieces are copied. In "a<b</script>" the
            // first '<' gives a 9-character body and is passed over; the second gives "/script", 7
            // characters, and matches.
            if (close - open - 1 == closingBody.size() &&
                lower(mHtml.substr(open + 1, close - open - 1)) == closingBody)
                return close + 1;
        }
        return n;
    }

    // Saves mStyle as it stands, so it must run before the tag changes the style. mFrameCount
    // holds the number of frames per tag and has to change together with mFrames.
    void pushFrame(int tag) {
        if (mFrames.size() >= size_t(GUI_HTML_MAX_STYLE_DEPTH)) return;
        mFrames.push_back(StyleFrame{tag, mStyle});
        ++mFrameCount[tag];
    }

    void openTag(const std::string& name, const std::map<std::string, std::string>& attrs) {
        int inl = inlineTagOf(name);
        if (inl >= 0) {
            pushFrame(inl);
            switch (inl) {
            case TagB:
            case TagStrong: mStyle.bold = true; break;
            case TagI:
            case TagEm: mStyle.italic = true; break;
            case TagU: mStyle.underline = true; break;
            case TagFont: {
                auto it = attrs.find("color");
                // A colour that does not parse leaves the surrounding one in force.
                if (it != attrs.end()) HtmlParser::parseHexColor(it->second, mStyle.color);
                break;
            }
            case TagA: {
                mStyle.color = SDL_Color{0, 0, 238, 255};
                mStyle.underline = true;
                auto it = attrs.find("href");
                // Without an href, a link inside another keeps the outer target.
                if (it != attrs.end()) mStyle.href = std::make_shared<const std::string>(it->second);
                break;
            }
            }
            return;
        }
        if (name == "p") {
            flush();
            mType = HtmlBlockType::Paragraph;
            mHeadingLevel = 0;
        } else if (name == "h1" || name == "h2" || name == "h3") {
            flush();
            mType = HtmlBlockType::Heading;
            mHeadingLevel = name[1] - '0';
        } else if (name == "ul" || name == "ol") {
            flush();
            mListOrdered = name == "ol";
            mListCounter = 0;
        } else if (name == "li") {
            flush();
            mType = HtmlBlockType::ListItem;
            mOrdered = mListOrdered;
            // Counted before use, so the first item is 1.
            if (mListCounter < INT_MAX) ++mListCounter;
            mListIndex = mListCounter;
        } else if (name == "br") {
            // Only the runs are flushed: text after the break forms another block of the same
            // type, with the same list index.
            flush();
        } else if (name == "img") {
            // The picture goes straight into the document, so the text before it must be flushed
            // first to keep the order. One inside a cell therefore comes out ahead of its table.
            flush();
            auto it = attrs.find("src");
            if (it != attrs.end()) {
                HtmlBlock b;
                b.type = HtmlBlockType::Image;
                b.imageSrc = it->second;
                mDoc.push_back(std::move(b));
            }
        } else if (name == "table") {
            flush();
            // Tables cannot sit in cells; a nested one is emitted before the outer one, which
            // goes on after it. Past the depth limit the innermost open table is closed first.
            if (mTables.size() >= size_t(GUI_HTML_MAX_TABLE_DEPTH)) closeTable();
            TableState t;
            auto b = attrs.find("border");
            // The parsed number is never negative, so the result lies within 0 and the limit:
            // "500" gives 100.
            if (b != attrs.end()) t.table.border = std::min(HtmlParser::parseLeadingInt(b->second), GUI_HTML_MAX_BORDER);
            auto p = attrs.find("cellpadding");
            if (p != attrs.end())
                t.table.cellPadding = std::min(HtmlParser::parseLeadingInt(p->second), GUI_HTML_MAX_CELLPADDING);
            mTables.push_back(std::move(t));
        } else if (name == "tr") {
            if (mTables.empty()) return;
            // Ends a row whose closing tag was left out.
            closeRow();
            mTables.back().inRow = true;
        } else if (name == "td" || name == "th") {
            if (mTables.empty() || !mTables.back().inRow) return;
            closeCell();
            mTables.back().inCell = true;
        }
    }

    void closeTag(const std::string& name) {
        int inl = inlineTagOf(name);
        if (inl >= 0) {
            // The per-tag counts make an unmatched closing tag cost nothing.
            if (mFrameCount[inl] == 0) return;
            // Tags opened later and still open are closed as well. For "<b><i></b>" the i frame is
            // popped, then the b frame restores the plain style, and a later "</i>" finds a count
            // of 0. Each frame is popped once, which keeps the scan linear.
            while (!mFrames.empty()) {
                StyleFrame f = std::move(mFrames.back());
                mFrames.pop_back();
                --mFrameCount[f.tag];
                if (f.tag == inl) {
                    mStyle = std::move(f.restore);
                    break;
                }
            }
            return;
        }
        if (name == "p" || name == "h1" || name == "h2" || name == "h3" || name == "li") {
            flush();
        } else if (name == "td" || name == "th") {
            closeCell();
        } else if (name == "tr") {
            closeRow();
        } else if (name == "table") {
            if (!mTables.empty()) closeTable();
        }
    }

    // Does nothing without an open cell, so callers need not check.
    void closeCell() {
        if (mTables.empty() || !mTables.back().inCell) return;
        TableState& t = mTables.back();
        t.row.cells.push_back(std::move(t.cell));
        t.cell = HtmlTableCell();
        t.inCell = false;
    }

    void closeRow() {
        if (mTables.empty()) return;
        // The cell has to go into the row before the row is moved into the table, or the last cell
        // would be lost.
        closeCell();
        TableState& t = mTables.back();
        if (!t.inRow) return;
        t.table.rows.push_back(std::move(t.row));
        t.row = HtmlTableRow();
        t.inRow = false;
    }

    // Needs an open table; its callers check that. A nested table is added to the document here,
    // ahead of the outer one that is still open.
    void closeTable() {
        closeRow();
        HtmlBlock b;
        b.type = HtmlBlockType::Table;
        b.table = std::move(mTables.back().table);
        mTables.pop_back();
        mDoc.push_back(std::move(b));
    }

    // Only a reference: the text must outlive the scanner.
    const std::string& mHtml;
    HtmlDocument mDoc;
    InlineStyle mStyle;
    std::vector<StyleFrame> mFrames;
    int mFrameCount[InlineTagCount] = {};
    std::vector<HtmlRun> mRuns;
    // Describes the block being gathered and stays set after a flush, until another block tag
    // changes it.
    HtmlBlockType mType = HtmlBlockType::Paragraph;
    int mHeadingLevel = 0;
    bool mOrdered = false;
    int mListIndex = 0;
    // Belongs to the list, while mOrdered belongs to the block; li copies one to the other.
    bool mListOrdered = false;
    int mListCounter = 0;
    std::vector<TableState> mTables;
};

}  // namespace

HtmlDocument HtmlParser::parse(const std::string& html) { return Scanner(html).run(); }
