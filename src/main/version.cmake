# Writes the version header: the version from `git describe` when the source tree is a git
# checkout with a tag, else the project version, and the time of the build. Runs at every build;
# the header is replaced only when its text changes.
if(GIT_EXECUTABLE)
    execute_process(COMMAND ${GIT_EXECUTABLE} describe --tags --dirty
        WORKING_DIRECTORY ${SOURCE_DIR}
        OUTPUT_VARIABLE describe OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE result ERROR_QUIET)
endif()
if(result EQUAL 0 AND describe)
    string(REGEX REPLACE "^v" "" version "${describe}")
else()
    set(version "${PROJECT_VERSION}")
endif()
string(TIMESTAMP stamp "%Y%m%d%H%M%S")
file(WRITE ${OUTPUT}.tmp
    "// Generated at build time; do not edit.\n"
    "#pragma once\n"
    "#define CORVANE_VERSION \"${version}\"\n"
    "#define CORVANE_BUILD_STAMP \"${stamp}\"\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUTPUT}.tmp ${OUTPUT})
file(REMOVE ${OUTPUT}.tmp)
