// The document model of the HTML view: a flat list of blocks, each holding runs of styled text.
#pragma once

#include <SDL.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// A link target, shared by every run and word that carries it: a long target is stored once
// however many words it covers. It reads like the string it holds.
class HtmlLinkTarget {
public:
    HtmlLinkTarget() = default;
    HtmlLinkTarget(std::shared_ptr<const std::string> text) : mText(std::move(text)) {}
    HtmlLinkTarget(const std::string& text) : mText(std::make_shared<const std::string>(text)) {}
    HtmlLinkTarget(const char* text) : mText(std::make_shared<const std::string>(text)) {}

    const std::string& str() const {
        static const std::string kNone;
        return mText ? *mText : kNone;
    }
    operator const std::string&() const { return str(); }
    bool empty() const { return !mText || mText->empty(); }
    size_t size() const { return str().size(); }
    const char* c_str() const { return str().c_str(); }

    friend bool operator==(const HtmlLinkTarget& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const HtmlLinkTarget& a, const char* b) { return a.str() == b; }
    friend bool operator!=(const HtmlLinkTarget& a, const std::string& b) { return a.str() != b; }
    friend bool operator!=(const HtmlLinkTarget& a, const char* b) { return a.str() != b; }
    friend std::ostream& operator<<(std::ostream& os, const HtmlLinkTarget& t) { return os << t.str(); }

private:
    std::shared_ptr<const std::string> mText;
};

struct HtmlRun {
    std::string text;                        // entities decoded, white space collapsed; never empty
    bool bold = false;
    bool italic = false;
    bool underline = false;
    SDL_Color color{0, 0, 0, 255};
    HtmlLinkTarget href;                     // link target; empty for ordinary text
};

enum class HtmlBlockType {
    Paragraph = 0,
    Heading = 1,
    ListItem = 2,
    Image = 3,
    Table = 4,
};

struct HtmlTableCell {
    std::vector<HtmlRun> runs;
};

struct HtmlTableRow {
    std::vector<HtmlTableCell> cells;
};

struct HtmlTableBlock {
    std::vector<HtmlTableRow> rows;
    int border = 0;                          // 0: no grid; any positive value: a 1-pixel grid
    int cellPadding = 0;                     // pixels
};

struct HtmlBlock {
    HtmlBlockType type = HtmlBlockType::Paragraph;
    std::vector<HtmlRun> runs;               // paragraphs, headings and list items
    int headingLevel = 0;                    // 1-3 for headings
    bool ordered = false;                    // list items: part of a numbered list
    int listIndex = 0;                       // list items: 1-based position in the list
    std::string imageSrc;                    // images: the src attribute as written
    HtmlTableBlock table;
};

typedef std::vector<HtmlBlock> HtmlDocument;
