# The end-to-end tests start the corvane program itself; they need it and its screenplays built.
foreach(e2e_test e2e_ProgramTest e2e_TourTest)
    if(TARGET ${e2e_test} AND TARGET corvane)
        target_compile_definitions(${e2e_test} PRIVATE CORVANE_EXE="$<TARGET_FILE:corvane>")
        add_dependencies(${e2e_test} corvane corvane_screenplays)
    endif()
endforeach()

if(TARGET corvane)
    # Every screenplay here is a test, played in test mode (exit status 0 means every wait and
    # expect in it held), on both renderers: the software one (the render cache off), and the
    # offscreen driver's OpenGL one (the render cache on). The software run keeps the GL driver's
    # frames, which pile up unfinished, out of the longer runs.
    set(CORVANE_PLAY_ENV_SOFTWARE ${CORVANE_TEST_ENV} SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0)
    set(CORVANE_PLAY_ENV_GL ${CORVANE_TEST_ENV} SDL_RENDER_DRIVER=opengl)
    file(GLOB CORVANE_E2E_PLAYS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.demo)
    foreach(play ${CORVANE_E2E_PLAYS})
        get_filename_component(play_name ${play} NAME_WE)
        add_test(NAME e2e_play_${play_name}
                 COMMAND $<TARGET_FILE:corvane> --testmode --demo ${play}
                 WORKING_DIRECTORY ${CORVANE_RUNTIME_DIR})
        set_tests_properties(e2e_play_${play_name} PROPERTIES ENVIRONMENT "${CORVANE_PLAY_ENV_SOFTWARE}" TIMEOUT 60)
        add_test(NAME e2e_play_${play_name}_gl
                 COMMAND $<TARGET_FILE:corvane> --testmode --demo ${play}
                 WORKING_DIRECTORY ${CORVANE_RUNTIME_DIR})
        set_tests_properties(e2e_play_${play_name}_gl PROPERTIES ENVIRONMENT "${CORVANE_PLAY_ENV_GL}" TIMEOUT 120)
    endforeach()

    # The whole tour under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer, on
    # the offscreen driver's OpenGL renderer: the program must end with status 0 and no report.
    if(CORVANE_SANITIZE)
        add_test(NAME e2e_tour_sanitized_gl
                 COMMAND $<TARGET_FILE:corvane> --testmode --demo ${PROJECT_SOURCE_DIR}/demo/rundgang.demo
                 WORKING_DIRECTORY ${CORVANE_RUNTIME_DIR})
        set_tests_properties(e2e_tour_sanitized_gl PROPERTIES ENVIRONMENT "${CORVANE_PLAY_ENV_GL}" TIMEOUT 600)
    endif()
endif()
