# Writes the bytes of IN as a constexpr array NAME into OUT (included by a C++ source).
file(READ ${IN} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")
file(WRITE ${OUT} "// Generated from the catalogue's .po file at build time; do not edit.\n"
    "constexpr unsigned char ${NAME}[] = {\n    ${bytes}\n};\n")
