# The face looks for the default font where cmake --install puts it, too.
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/app/GuiApp.cpp PROPERTIES
    COMPILE_DEFINITIONS CORVANE_INSTALL_FONT_DIR="${CMAKE_INSTALL_FULL_DATADIR}/corvane/fonts")
