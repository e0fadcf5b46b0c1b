# The monkey under AddressSanitizer and UndefinedBehaviorSanitizer on the offscreen driver's
# OpenGL renderer: three fixed seeds of 300 random actions each must break no check.
if(TARGET corvane AND CORVANE_SANITIZE)
    foreach(seed 1 2 3)
        add_test(NAME monkey_seed_${seed}
                 COMMAND $<TARGET_FILE:corvane> --monkey ${seed} --monkey-steps 300 --demo-speed 4
                         --monkey-out ${CMAKE_CURRENT_BINARY_DIR}/monkey-${seed}.demo
                 WORKING_DIRECTORY ${CORVANE_RUNTIME_DIR})
        set_tests_properties(monkey_seed_${seed} PROPERTIES ENVIRONMENT "${CORVANE_TEST_ENV};SDL_RENDER_DRIVER=opengl"
                             TIMEOUT 600)
    endforeach()
endif()

# The cutter of make monkey, on a failure made up for the test.
find_package(Python3 COMPONENTS Interpreter QUIET)
if(Python3_Interpreter_FOUND)
    add_test(NAME monkey_cut COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/cut_test.py)
endif()
