// The document model of the HTML view: a flat list of blocks, each holding runs of styled text.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

struct HtmlRun {
    std::string text;                        // entities decoded, white space collapsed; never empty
    bool bold = false;
    bool italic = false;
    bool underline = false;
    SDL_Color color{0, 0, 0, 255};
    std::string href;                        // link target; empty for ordinary text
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
