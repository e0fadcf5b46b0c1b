# The end-to-end tests start the corvane program itself; they need it and its screenplays built.
foreach(e2e_test e2e_ProgramTest e2e_TourTest)
    if(TARGET ${e2e_test} AND TARGET corvane)
        target_compile_definitions(${e2e_test} PRIVATE CORVANE_EXE="$<TARGET_FILE:corvane>")
        add_dependencies(${e2e_test} corvane corvane_screenplays)
    endif()
endforeach()
