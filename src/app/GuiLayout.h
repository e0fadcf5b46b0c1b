// Builds a window's content in one call per widget: each maker creates the widget with the usual
// colours, id -1 and the default font, puts it into the window and into the box that is open,
// and names it for screenplays. Boxes nest (row, column, grid, end); the whole is laid out in the
// window's free area (below a menu bar, above a status bar) when the application starts to run
// and again on every resize.
//
//     GuiLayout ui(win);                    // a column filling the window
//     ui.label("Name");
//     GuiTextCtrl* name = ui.textField();
//     ui.row().stretch().button("OK");
//     ui.end();
//
// Widgets stay direct children of the window (keyboard input reaches them); the layout only
// places them. It must outlive the run of the application.
#pragma once

// The widgets the makers return come with it, so that a program includes this header only.
#include "GuiButton.h"
#include "GuiCheckBox.h"
#include "GuiComboBox.h"
#include "GuiFont.h"
#include "GuiHtmlBox.h"
#include "GuiImagePanel.h"
#include "GuiLabel.h"
#include "GuiListCtrl.h"
#include "GuiSizer.h"
#include "GuiTextCtrl.h"
#include "GuiTreeListCtrl.h"
#include "GuiWindow.h"

#include <SDL.h>

#include <string>
#include <vector>

/// Places widgets of one window in nested rows, columns and grids, and makes them.
class GuiLayout {
public:
    /// Buttons and the menu bar.
    static constexpr SDL_Color BUTTON_COLOR{192, 192, 192, 255};
    /// Text fields, text areas, the HTML view and the picture panel.
    static constexpr SDL_Color FIELD_COLOR{255, 255, 255, 255};
    /// Lists, trees, the combo box and the status bar.
    static constexpr SDL_Color LIST_COLOR{240, 240, 240, 255};
    /// The combo box's text.
    static constexpr SDL_Color TEXT_COLOR{0, 0, 0, 255};

    /// A column filling window, border pixels from its edges, spacing pixels between items.
    /// A null window (the application did not start) makes every maker return null.
    explicit GuiLayout(GuiWindow* window, int border = 10, int spacing = 8, const GuiFont& font = GuiFont());
    ~GuiLayout();
    GuiLayout(const GuiLayout&) = delete;
    GuiLayout& operator=(const GuiLayout&) = delete;

    /// Opens a row inside the open box; it takes proportion of the spare room along that box.
    GuiLayout& row(int proportion = 0);
    /// Opens a column inside the open box.
    GuiLayout& column(int proportion = 0);
    /// Opens a table of cols columns; spare room is shared evenly between its columns.
    GuiLayout& grid(int cols, int proportion = 0);
    /// Closes the box opened last; the outermost column stays open.
    GuiLayout& end();
    /// Empty room that takes proportion of the spare room (pushes what follows to the far end).
    GuiLayout& stretch(int proportion = 1);

    /// Puts a widget made elsewhere into the window and the open box; returns it. With
    /// GUI_SIZER_EXPAND it fills the box across its direction.
    template <class T>
    T* add(T* widget, int proportion = 0, unsigned flags = GUI_SIZER_EXPAND) {
        place(widget, proportion, flags);
        return widget;
    }

    /// A push button as wide as its label; name: for screenplays (default: the label, lower case).
    GuiButton* button(const std::string& label, const std::string& name = "");
    /// A line of left-aligned text.
    GuiLabel* label(const std::string& text, const std::string& name = "");
    /// A single-line text field with standard editing (word keys, undo and redo, Shift+click).
    GuiTextCtrl* textField(const std::string& name, const std::string& text = "");
    /// A multi-line text control with scroll bars and standard editing, taking proportion of the
    /// spare room.
    GuiTextCtrl* textArea(const std::string& name, int proportion = 1);
    /// A check box with its caption.
    GuiCheckBox* checkBox(const std::string& label, const std::string& name = "");
    /// A combo box offering items (item i has id i); the first is chosen.
    GuiComboBox* comboBox(const std::string& name, const std::vector<std::string>& items);
    /// A list of texts (item i has id i).
    GuiListCtrl* list(const std::string& name, const std::vector<std::string>& items = {}, int proportion = 1);
    /// A tree (one column, no header).
    GuiTreeListCtrl* tree(const std::string& name, int proportion = 1);
    /// An HTML view.
    GuiHtmlBox* html(const std::string& name, int proportion = 1);
    /// A panel showing one picture, centred.
    GuiImagePanel* image(const std::string& name, int proportion = 1);

    /// Lays the widgets out in the window's free area now.
    void apply();
    /// Lays out every layout of window (null: of every window).
    static void applyAll(const GuiWindow* window);

    /// The window it fills.
    GuiWindow* window() const { return mWindow; }
    /// The font of the widgets it makes.
    const GuiFont& font() const { return mFont; }
    /// The outermost column, for sizer work the makers do not cover.
    GuiSizer* sizer() { return &mRoot; }

    /// The name a label gives a widget: lower case, every run of other characters than a-z and
    /// 0-9 one "_" ("Speichern unter..." gives "speichern_unter").
    static std::string nameOf(const std::string& label);

private:
    void place(GuiObject* widget, int proportion, unsigned flags = GUI_SIZER_EXPAND);
    void open(GuiSizer* box, int proportion);
    int textWidth(const std::string& text) const;

    GuiWindow* mWindow;
    GuiFont mFont;
    int mBorder;
    int mSpacing;
    GuiBoxSizer mRoot;
    std::vector<GuiSizer*> mOpen;            // the boxes opened and not yet ended; back: the current
};
