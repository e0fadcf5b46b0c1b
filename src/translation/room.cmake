# The built-in German catalogue: compiled from our .po file with msgfmt and embedded as bytes.
find_program(CORVANE_MSGFMT msgfmt REQUIRED)
set(CORVANE_CATALOG_PO ${CMAKE_CURRENT_LIST_DIR}/corvane-de.po)
set(CORVANE_CATALOG_MO ${CMAKE_CURRENT_BINARY_DIR}/translation/corvane-de.mo)
set(CORVANE_CATALOG_CPP ${CMAKE_CURRENT_BINARY_DIR}/translation/GuiBuiltinCatalogData.inc)
add_custom_command(
    OUTPUT ${CORVANE_CATALOG_MO}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/translation
    COMMAND ${CORVANE_MSGFMT} --check-format --check-domain -o ${CORVANE_CATALOG_MO} ${CORVANE_CATALOG_PO}
    DEPENDS ${CORVANE_CATALOG_PO}
    COMMENT "Compiling the German catalogue"
    VERBATIM)
add_custom_command(
    OUTPUT ${CORVANE_CATALOG_CPP}
    COMMAND ${CMAKE_COMMAND} -DIN=${CORVANE_CATALOG_MO} -DOUT=${CORVANE_CATALOG_CPP} -DNAME=gGuiBuiltinCatalogDe
            -P ${CMAKE_CURRENT_LIST_DIR}/embed.cmake
    DEPENDS ${CORVANE_CATALOG_MO} ${CMAKE_CURRENT_LIST_DIR}/embed.cmake
    COMMENT "Embedding the German catalogue"
    VERBATIM)
# Included by GuiTranslation.cpp, so the table is constant-initialised and usable from any
# static initialiser.
target_sources(corvane_gui PRIVATE ${CORVANE_CATALOG_CPP})
set_source_files_properties(${CORVANE_CATALOG_CPP} PROPERTIES HEADER_FILE_ONLY ON)
target_include_directories(corvane_gui PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/translation)
