# Only X11 windows have a native id to hand out: run that case once more on a virtual X server.
find_program(CORVANE_XVFB_RUN xvfb-run)
if(CORVANE_XVFB_RUN)
    set(CORVANE_X11_TEST_ENV ${CORVANE_TEST_ENV})
    list(REMOVE_ITEM CORVANE_X11_TEST_ENV SDL_VIDEODRIVER=offscreen)
    list(APPEND CORVANE_X11_TEST_ENV SDL_VIDEODRIVER=x11)
    add_test(NAME screenplay_DemoRunnerTest_x11
             COMMAND ${CORVANE_XVFB_RUN} -a -s "-screen 0 1280x1024x24"
                     $<TARGET_FILE:screenplay_DemoRunnerTest> --gtest_filter=*X11*
             WORKING_DIRECTORY ${CORVANE_RUNTIME_DIR})
    set_tests_properties(screenplay_DemoRunnerTest_x11 PROPERTIES ENVIRONMENT "${CORVANE_X11_TEST_ENV}" TIMEOUT 120)
endif()
