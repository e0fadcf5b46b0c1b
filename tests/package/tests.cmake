# The toolkit as a user meets it: installed and found with find_package, and pulled in with
# add_subdirectory; both build the hello example and run it headless to its own clean end.
# The sanitizer build skips them: the installed library would need the sanitizer runtime in
# every program linked against it, and the plain build already proves the package.
if(NOT CORVANE_SANITIZE)
    set(CORVANE_PACKAGE_TEST_ARGS
        -DSOURCE=${PROJECT_SOURCE_DIR}
        -DGENERATOR=${CMAKE_GENERATOR}
        -DC_COMPILER=${CMAKE_C_COMPILER}
        -DCXX_COMPILER=${CMAKE_CXX_COMPILER}
        -DBUILD_TYPE=${CMAKE_BUILD_TYPE})
    if(CORVANE_INSTALL)
        add_test(NAME package_InstallFindPackage
            COMMAND ${CMAKE_COMMAND} ${CORVANE_PACKAGE_TEST_ARGS} -DMODE=install -DCORVANE_BUILD=${PROJECT_BINARY_DIR}
                -DWORK=${CMAKE_CURRENT_BINARY_DIR}/package-install -P ${CMAKE_CURRENT_LIST_DIR}/BuildHello.cmake)
        set_tests_properties(package_InstallFindPackage PROPERTIES TIMEOUT 600 LABELS package)
    endif()
    add_test(NAME package_AddSubdirectory
        COMMAND ${CMAKE_COMMAND} ${CORVANE_PACKAGE_TEST_ARGS} -DMODE=subdirectory
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/package-subdirectory -P ${CMAKE_CURRENT_LIST_DIR}/BuildHello.cmake)
    set_tests_properties(package_AddSubdirectory PROPERTIES TIMEOUT 600 LABELS package)
endif()
