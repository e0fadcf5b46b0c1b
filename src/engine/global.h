// Application command identifiers; the high byte groups them by menu.
#pragma once

// Scoped, because None and the like would clash with X11 and with ModalResult.
enum class Command : int {
    None = 0,
    FileNew = 0x101,
    FileOpen = 0x102,
    FileSave = 0x103,
    FileQuit = 0x1FF,
    EditUndo = 0x201,
    EditRedo = 0x202,
    EditCopy = 0x203,
    EditPaste = 0x204,
    ViewZoomIn = 0x301,
    ViewZoomOut = 0x302,
    ToolRun = 0x1001,
    ToolBuild = 0x1002,
    AppQuit = 0xFFFE,
    Invalid = 0xFFFF,
};
