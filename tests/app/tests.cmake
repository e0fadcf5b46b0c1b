# Every example program plays its own screenplay (examples/<name>/<name>.demo) in test mode, on
# both renderers, each run in a fresh folder of its own (it finds its font by itself). The
# browser is started in a copy of its sample folder with a picture the build drew.
foreach(example ${CORVANE_EXAMPLES})
    set(play ${PROJECT_SOURCE_DIR}/examples/${example}/${example}.demo)
    if(NOT TARGET example_${example} OR NOT EXISTS ${play})
        continue()
    endif()
    if(example STREQUAL "browser")
        if(NOT TARGET corvane_runtime_pictures)
            continue()
        endif()
        add_dependencies(example_browser corvane_runtime_pictures)
    endif()
    foreach(renderer software gl)
        if(renderer STREQUAL "software")
            set(env ${CORVANE_TEST_ENV} SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0)
            set(name example_${example})
        else()
            set(env ${CORVANE_TEST_ENV} SDL_RENDER_DRIVER=opengl)
            set(name example_${example}_gl)
        endif()
        set(dir ${CMAKE_CURRENT_BINARY_DIR}/examples/${name})
        add_test(NAME ${name}_prepare
                 COMMAND ${CMAKE_COMMAND} -DDIR=${dir} -DEXAMPLE=${example} -DSOURCE=${PROJECT_SOURCE_DIR}
                     -DPICTURE=${CORVANE_RUNTIME_DIR}/orvik_small.png -P ${CMAKE_CURRENT_LIST_DIR}/PrepareExample.cmake)
        set_tests_properties(${name}_prepare PROPERTIES FIXTURES_SETUP ${name}_folder LABELS examples)
        set(start ${dir})
        if(example STREQUAL "browser")
            set(start ${dir}/sample)
        endif()
        add_test(NAME ${name}
                 COMMAND $<TARGET_FILE:example_${example}> --testmode --demo ${play}
                 WORKING_DIRECTORY ${start})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 120 LABELS examples
            FIXTURES_REQUIRED ${name}_folder)
    endforeach()
endforeach()
