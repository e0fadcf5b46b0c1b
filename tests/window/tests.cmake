# The frames that copy only their drawn area to an X11 window: read back from the X server, and
# once more on a virtual X server.
find_package(X11 REQUIRED)
target_sources(window_PartialRedrawTest PRIVATE ${CMAKE_CURRENT_LIST_DIR}/X11Pixels.cpp)
target_link_libraries(window_PartialRedrawTest PRIVATE ${X11_LIBRARIES})
target_include_directories(window_PartialRedrawTest PRIVATE ${X11_INCLUDE_DIR})
corvane_add_x11_test(window_PartialRedrawTest)
