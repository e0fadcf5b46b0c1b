// Sizers: plain objects (not widgets) that place the widgets of a container inside a rectangle.
// GuiBoxSizer arranges its items in one row or column and shares spare room by proportions;
// GuiGridSizer arranges them in a table. Sizers nest; a sizer owns its nested sizers, never
// its widgets.
#pragma once

#include <vector>

class GuiObject;
class GuiSizer;

enum {
    GUI_SIZER_LEFT   = 1,                    // the item's border applies on the left
    GUI_SIZER_RIGHT  = 2,                    // ... on the right
    GUI_SIZER_TOP    = 4,                    // ... on the top
    GUI_SIZER_BOTTOM = 8,                    // ... at the bottom
    GUI_SIZER_ALL    = 15,                   // border on all four sides
    GUI_SIZER_EXPAND = 16,                   // fills its cell across the box's direction (grid: both)
};

enum GuiSizerOrientation {
    GUI_SIZER_HORIZONTAL = 0,                // a row
    GUI_SIZER_VERTICAL = 1,                  // a column
};

struct GuiSizerItem {
    GuiObject* widget = nullptr;             // not owned
    GuiSizer* sizer = nullptr;               // owned by the sizer holding the item
    int proportion = 0;                      // never negative
    int border = 0;
    unsigned int flags = 0;
    // A widget's minimum is the size it had when added. Layout grows widgets, so their current
    // size cannot serve as the minimum of the next layout; a size set from outside since the
    // last layout (a differing size) becomes the new minimum.
    int minW = 0, minH = 0;
    int placedW = -1, placedH = -1;          // the size the last layout gave the widget
};

class GuiSizer {
public:
    GuiSizer() = default;
    virtual ~GuiSizer();
    GuiSizer(const GuiSizer&) = delete;      // owns its nested sizers
    GuiSizer& operator=(const GuiSizer&) = delete;

    void add(GuiObject* widget, int proportion, unsigned flags, int border);
    // Refused (false, with an error line) for a null sizer, a sizer another sizer holds already
    // (it would be deleted twice) and this sizer or one that holds it (a cycle).
    bool add(GuiSizer* sizer, int proportion, unsigned flags, int border);

    virtual void getMinSize(int& w, int& h) const = 0;
    // Writes the widgets' position and size (window coordinates) and calls their refreshLayout.
    virtual void layout(int x, int y, int w, int h) = 0;

    std::vector<GuiSizerItem> mItems;

protected:
    // The item's minimum size including its borders.
    static void itemMinSize(const GuiSizerItem& item, int& w, int& h);
    // Places the item in the cell; the expand switches decide which way a widget fills it.
    static void placeItem(GuiSizerItem& item, int x, int y, int w, int h, bool expandH, bool expandV);

private:
    GuiSizer* mHolder = nullptr;             // the sizer whose item this one is
};

class GuiBoxSizer : public GuiSizer {
public:
    GuiBoxSizer(GuiSizerOrientation orientation, int spacing);

    void getMinSize(int& w, int& h) const override;
    void layout(int x, int y, int w, int h) override;

    GuiSizerOrientation mOrientation;
    int mSpacing;                            // pixels between neighbouring items
};

class GuiGridSizer : public GuiSizer {
public:
    GuiGridSizer(int rows, int cols, int vgap, int hgap);

    // The table's shape for the current number of items.
    void shape(int& rows, int& cols) const;
    // The rows and columns that hold items: only these are measured, the others are empty.
    void usedShape(int rows, int cols, int& usedRows, int& usedCols) const;

    void getMinSize(int& w, int& h) const override;
    void layout(int x, int y, int w, int h) override;

    int mRows, mCols;                        // <= 0: follows from the number of items
    int mVGap, mHGap;                        // pixels between rows / between columns

private:
    void trackSizes(int rows, int cols, std::vector<int>& colW, std::vector<int>& rowH) const;
};
