# The file-dialog screenplays browse a folder made for them, which HOME points at; the
# screenplays are configured with its path so that they can expect exact log lines.
if(TARGET corvane)
    set(DIALOGS_HOME ${CMAKE_CURRENT_BINARY_DIR}/dialogs-home)
    add_test(NAME dialogs_make_home COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/make_home.sh ${DIALOGS_HOME})
    set_tests_properties(dialogs_make_home PROPERTIES FIXTURES_SETUP dialogs_home)
    file(GLOB DIALOGS_PLAYS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/plays/*.demo.in)
    foreach(play_in ${DIALOGS_PLAYS})
        get_filename_component(play_file ${play_in} NAME_WLE)
        get_filename_component(play_name ${play_file} NAME_WE)
        set(play ${CMAKE_CURRENT_BINARY_DIR}/dialogs-plays/${play_file})
        configure_file(${play_in} ${play} @ONLY)
        # German, so that the warnings come from the built-in catalogue.
        add_test(NAME e2e_play_${play_name}
                 COMMAND $<TARGET_FILE:corvane> --testmode --demo ${play}
                 WORKING_DIRECTORY ${CORVANE_RUNTIME_DIR})
        set_tests_properties(e2e_play_${play_name} PROPERTIES
            ENVIRONMENT "${CORVANE_TEST_ENV};SDL_RENDER_DRIVER=software;SDL_FRAMEBUFFER_ACCELERATION=0;HOME=${DIALOGS_HOME};LANG=de_DE.UTF-8;LC_ALL=;LC_MESSAGES="
            FIXTURES_REQUIRED dialogs_home TIMEOUT 60)
    endforeach()
endif()
