# The end-to-end tests start the corvane program itself; they need it and its screenplays built.
foreach(e2e_test e2e_ProgramTest e2e_TourTest)
    if(TARGET ${e2e_test} AND TARGET corvane)
        target_compile_definitions(${e2e_test} PRIVATE CORVANE_EXE="$<TARGET_FILE:corvane>")
        add_dependencies(${e2e_test} corvane corvane_screenplays)
    endif()
endforeach()

# Every screenplay here is one test: the program plays it in test mode, and exit status 0 means
# every wait and expect in it held. The software renderer keeps the offscreen driver's GL frames
# (which pile up unfinished) out of these runs.
if(TARGET corvane)
    set(CORVANE_PLAY_ENV ${CORVANE_TEST_ENV} SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0)
    file(GLOB CORVANE_E2E_PLAYS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.demo)
    foreach(play ${CORVANE_E2E_PLAYS})
        get_filename_component(play_name ${play} NAME_WE)
        add_test(NAME e2e_play_${play_name}
                 COMMAND $<TARGET_FILE:corvane> --testmode --demo ${play}
                 WORKING_DIRECTORY ${CORVANE_RUNTIME_DIR})
        set_tests_properties(e2e_play_${play_name} PROPERTIES ENVIRONMENT "${CORVANE_PLAY_ENV}" TIMEOUT 60)
    endforeach()
endif()
