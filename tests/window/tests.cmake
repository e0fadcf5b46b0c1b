# The frames that copy only their drawn area to an X11 window: once more on a virtual X server.
find_program(CORVANE_XVFB_RUN xvfb-run)
find_package(X11 REQUIRED)
target_sources(window_PartialRedrawTest PRIVATE ${CMAKE_CURRENT_LIST_DIR}/X11Pixels.cpp)
target_link_libraries(window_PartialRedrawTest PRIVATE ${X11_LIBRARIES})
target_include_directories(window_PartialRedrawTest PRIVATE ${X11_INCLUDE_DIR})
if(CORVANE_XVFB_RUN)
    set(CORVANE_X11_WINDOW_ENV ${CORVANE_TEST_ENV})
    list(REMOVE_ITEM CORVANE_X11_WINDOW_ENV SDL_VIDEODRIVER=offscreen)
    list(APPEND CORVANE_X11_WINDOW_ENV SDL_VIDEODRIVER=x11)
    add_test(NAME window_PartialRedrawTest_x11
             COMMAND ${CORVANE_XVFB_RUN} -a -s "-screen 0 1280x1024x24"
                     $<TARGET_FILE:window_PartialRedrawTest>
             WORKING_DIRECTORY ${CORVANE_RUNTIME_DIR})
    set_tests_properties(window_PartialRedrawTest_x11 PROPERTIES ENVIRONMENT "${CORVANE_X11_WINDOW_ENV}" TIMEOUT 120)
endif()
