# Every tests/fuzz/<Name>Fuzz.cpp is a libFuzzer target (built by `make fuzz`, see CMakeLists.txt
# here). In the normal build each one is linked with a plain driver instead, and its corpus
# tests/fuzz/corpus/<Name>/ is replayed as the ctest fuzz_<Name>, so that an input that once
# broke a parser keeps proving the mend.
file(GLOB CORVANE_FUZZ_TARGETS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*Fuzz.cpp)
foreach(fuzz_src ${CORVANE_FUZZ_TARGETS})
    get_filename_component(fuzz_name ${fuzz_src} NAME_WE)
    string(REGEX REPLACE "Fuzz$" "" fuzz_name ${fuzz_name})
    set(corpus ${CMAKE_CURRENT_LIST_DIR}/corpus/${fuzz_name})
    # A corpus filed under the target's full name is found too.
    if(NOT IS_DIRECTORY ${corpus} AND IS_DIRECTORY ${corpus}Fuzz)
        set(corpus ${corpus}Fuzz)
    endif()
    add_executable(fuzz_replay_${fuzz_name} ${fuzz_src} ${CMAKE_CURRENT_LIST_DIR}/FuzzReplay.cpp)
    target_link_libraries(fuzz_replay_${fuzz_name} PRIVATE corvane_gui)
    if(TARGET corvane_demo)
        target_link_libraries(fuzz_replay_${fuzz_name} PRIVATE corvane_demo)
    endif()
    set_target_properties(fuzz_replay_${fuzz_name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CORVANE_RUNTIME_DIR})
    if(IS_DIRECTORY ${corpus})
        add_test(NAME fuzz_${fuzz_name} COMMAND fuzz_replay_${fuzz_name} ${corpus} WORKING_DIRECTORY ${CORVANE_RUNTIME_DIR})
        set_tests_properties(fuzz_${fuzz_name} PROPERTIES ENVIRONMENT "${CORVANE_TEST_ENV}" TIMEOUT 300)
    else()
        message(WARNING "${fuzz_name} has no corpus in ${corpus}; nothing to replay")
    endif()
endforeach()
