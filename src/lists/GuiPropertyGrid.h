// A two-column table of named properties: names on the left in a column of adjustable width,
// values as text on the right, section rows that group them, and a vertical scroll bar. String,
// integer and float values are edited in place (GuiPGTextEditor over the value cell); booleans
// flip and choices cycle with the right mouse button or Enter. Every change made through the
// grid sends GUI_CMD_PROPERTYGRID_CHANGED with the row index.
#pragma once

#include "GuiObject.h"
#include "GuiScrollBar.h"
#include "GuiTextTexture.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class GuiTextCtrl;
class GuiPGTextEditor;

class GuiPropertyGrid : public GuiObject {
public:
    enum RowType {
        Section = 0,
        String = 1,
        Int = 2,
        Float = 3,
        Bool = 4,
        Choice = 5,
    };
    struct PropertyRow {
        RowType type;
        std::string name;                    // property name or section title
        std::string value;                   // the value as text; empty for sections
        bool readOnly;                       // sections always
        std::vector<std::string> options;    // of a Choice row
        int choiceIndex;                     // -1 without options
    };

    GuiPropertyGrid(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color bgColor,
                    TTF_Font* font, FT_Face editFace);
    ~GuiPropertyGrid() override;

    int addSection(const std::string& title);
    int addString(const std::string& name, const std::string& value, bool readOnly);
    int addInt(const std::string& name, int value, bool readOnly);
    int addFloat(const std::string& name, double value, bool readOnly);
    int addBool(const std::string& name, bool value, bool readOnly);
    int addChoice(const std::string& name, const std::vector<std::string>& options, int selectedIndex,
                  bool readOnly);
    void clear();                            // closes the editor without committing

    int getRowCount() const { return int(mRows.size()); }
    const PropertyRow* getRow(int index) const;
    // The grid redraws the row when a change through the pointer shows, also one made later.
    PropertyRow* getRowMutable(int index);
    // Stores the text as it is: no check, no command.
    bool setValueByName(const std::string& name, const std::string& newValue);
    std::string getValueByName(const std::string& name) const;
    // Called with the row's name and new value after GUI_CMD_PROPERTYGRID_CHANGED; empty by default.
    std::function<void(const std::string&, const std::string&)> onChange;

    void setNameColumnWidth(int w);          // at least 40
    int getNameColumnWidth() const { return mNameColW; }
    void setRowHeight(int h);                // at least 16
    int getRowHeight() const { return mRowH; }
    int getScrollY() const { return mScrollY; }
    int getSelectedRow() const { return mSelectedRow; }
    int getEditingRow() const { return mEditingRow; }
    GuiTextCtrl* getInlineEditor() const { return mInlineEditor; }
    SDL_Rect rowRectAbs(int index) const;
    SDL_Rect valueCellRectAbs(int index) const;
    const GuiScrollBar& verticalBar() const { return mVScroll; }

    // Standard editing (off unless switched on): the inline editor opens with its whole value
    // selected, so typing replaces it, and Int and Float rows refuse a commit of text that
    // setValueTextOf would refuse (letters, and fractions in an Int row); the value stays.
    void setStandardEditing(bool on) { mStandardEditing = on; }
    bool standardEditing() const { return mStandardEditing; }

    void beginInlineEdit(int rowIndex, GuiEvent* trigger);
    void commitInlineEdit();
    void cancelInlineEdit();

    // The longest prefix of s, cut at a character boundary, that fits maxW with "..." appended.
    static std::string ellipsizeToWidth(TTF_Font* font, const std::string& s, int maxW);

    const char* className() const override { return "GuiPropertyGrid"; }
    bool wantsMouseWheel() const override { return true; }
    void update(Uint32 now) override;
    void render(SDL_Renderer* r) override;
    bool batchesText() const override { return true; }
    void handleEvent(GuiEvent& ev) override;
    void refreshLayout() override { updateMetrics(); }
    void loseFocus() override {}
    bool getValueTextOf(const std::string& key, std::string& out) override;
    bool setValueTextOf(const std::string& key, const std::string& value) override;

private:
    void paint(SDL_Renderer* r);            // render, run twice when texts are new
    friend class GuiPGTextEditor;
    struct CellText {
        std::string text;                    // the full text the cell shows
        int maxW = -1;
        std::string shown;                   // the text cut to maxW
        GuiTextTexture tex;
        bool failed = false;
    };
    struct RowCells {
        RowType type = Section;              // decides the row's fill
        CellText name, value;
    };

    int addRow(PropertyRow row);
    // The text a number row stores for `text`, as setValueTextOf checks it; false to refuse.
    static bool numberText(RowType type, const std::string& text, std::string& stored);
    int findRow(const std::string& name) const;
    void updateMetrics();
    void clampScroll();
    void ensureRowVisible(int index);
    void layoutScrollBar();
    void emitChanged(int row);
    void flipOrCycle(int row);
    void selectByKey(SDL_Keycode key);
    void onLeftPress(GuiEvent& ev, int lx, int ly);
    void onRightPress(int lx, int ly);
    void onWheel(int wy);
    void drawTextClipped(SDL_Renderer* r, CellText& cell, const std::string& text, int x, int y, int maxW);
    void detachEditor();                     // forgets the editor and queues it for deletion

public:
    std::vector<PropertyRow> mRows;
    TTF_Font* mFont = nullptr;               // not owned
    FT_Face mEditFace = nullptr;             // without it nothing is edited in place
    SDL_Color mBgColor;
    int mRowH = 22;
    int mNameColW = 160;
    int mScrollY = 0;
    int mContentH = 0;
    int mSelectedRow = -1;
    GuiTextCtrl* mInlineEditor = nullptr;    // owned by the root window
    int mEditingRow = -1;
    int mScrollBarW = 14;
    GuiScrollBar mVScroll{GuiScrollBar::Vertical, 16};

private:
    GuiPGTextEditor* mEditor = nullptr;      // the same object as mInlineEditor
    bool mStandardEditing = false;
    // Texts of the rows drawn last: the grid is drawn every frame, so it keeps them.
    std::unordered_map<int, std::unique_ptr<RowCells>> mCellCache;
};
