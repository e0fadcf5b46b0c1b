# The reference pictures: every screenplay here is played in test mode on both renderers, as
# the end-to-end ones are, with the animations stopped. Its expect_image files come from the
# renderer's own set (software/ or gl/): the two rasterise edges and text a little differently.
# The screenplays are copied into the build tree with the set's folder written before each
# picture's name, so that a run finds its references wherever the program runs from; the
# pictures of a mismatch land beside the copy.
if(TARGET corvane)
    file(GLOB CORVANE_PICTURE_PLAYS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.demo)
    set(CORVANE_PICTURE_RENDERERS software gl)
    set(CORVANE_PICTURE_ENV_software ${CORVANE_TEST_ENV} SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
        CORVANE_ANIMATIONS=0)
    set(CORVANE_PICTURE_ENV_gl ${CORVANE_TEST_ENV} SDL_RENDER_DRIVER=opengl CORVANE_ANIMATIONS=0)
    # The file dialogs start in HOME: a folder of the tests' own, with a file to overwrite.
    set(CORVANE_PICTURE_HOME ${CMAKE_CURRENT_BINARY_DIR}/pictures/home)
    file(WRITE ${CORVANE_PICTURE_HOME}/vorhanden.txt "da\n")
    foreach(play ${CORVANE_PICTURE_PLAYS})
        get_filename_component(play_name ${play} NAME_WE)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${play})
        file(READ ${play} play_text)
        foreach(renderer ${CORVANE_PICTURE_RENDERERS})
            set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/pictures/${renderer})
            string(REGEX REPLACE "(expect_image [^ \t\r\n]+ )([^ \t\r\n/]+\\.png)" "\\1${CMAKE_CURRENT_LIST_DIR}/${renderer}/\\2"
                   copy "${play_text}")
            file(WRITE ${out_dir}/${play_name}.demo "${copy}")
            set(test_name pictures_${play_name})
            if(renderer STREQUAL "gl")
                set(test_name ${test_name}_gl)
            endif()
            # The shots folder takes the pictures of a mismatch (and the run's end pictures); it
            # starts empty, so that it shows the latest run alone.
            set(shots_dir ${out_dir}/${play_name})
            add_test(NAME ${test_name}
                     COMMAND sh -c "rm -rf \"$1\" && exec \"$2\" --testmode --demo \"$3\" --log \"$4\"" sh
                             ${shots_dir} $<TARGET_FILE:corvane> ${out_dir}/${play_name}.demo ${out_dir}/${play_name}.log
                     WORKING_DIRECTORY ${CORVANE_RUNTIME_DIR})
            # A screenplay whose name ends in _de plays in German.
            set(play_env ${CORVANE_PICTURE_ENV_${renderer}} HOME=${CORVANE_PICTURE_HOME}
                GUI_DEMO_SHOTS=${shots_dir})
            if(play_name MATCHES "_de$")
                list(APPEND play_env LANG=de_DE.UTF-8 LANGUAGE=de)
            endif()
            set_tests_properties(${test_name} PROPERTIES ENVIRONMENT "${play_env}" TIMEOUT 120)
        endforeach()
    endforeach()
endif()
