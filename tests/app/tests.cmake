# Every example program plays its own screenplay (examples/<name>/<name>.demo) in test mode, on
# both renderers, started from another folder than its own (it finds its font by itself).
foreach(example ${CORVANE_EXAMPLES})
    set(play ${PROJECT_SOURCE_DIR}/examples/${example}/${example}.demo)
    if(TARGET example_${example} AND EXISTS ${play})
        foreach(renderer software gl)
            if(renderer STREQUAL "software")
                set(env ${CORVANE_TEST_ENV} SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0)
                set(name example_${example})
            else()
                set(env ${CORVANE_TEST_ENV} SDL_RENDER_DRIVER=opengl)
                set(name example_${example}_gl)
            endif()
            add_test(NAME ${name}
                     COMMAND $<TARGET_FILE:example_${example}> --testmode --demo ${play}
                     WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
            set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 120 LABELS examples)
        endforeach()
    endif()
endforeach()
