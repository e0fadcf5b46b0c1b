# corvane_copy_default_font(<target>): places the default font where the toolkit looks for it,
# data/fonts/Vera.ttf beside the target's executable, after every build of the target.
#
# The toolkit opens that path relative to the working directory, so a program either starts in
# its own folder or changes into it first (the hello example does the latter).
include_guard(GLOBAL)

function(corvane_copy_default_font target)
    get_property(font GLOBAL PROPERTY CORVANE_DEFAULT_FONT)
    if(NOT font)
        message(FATAL_ERROR "corvane_copy_default_font: the corvane package did not say where its font is")
    endif()
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${target}>/data/fonts
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} $<TARGET_FILE_DIR:${target}>/data/fonts/Vera.ttf
        VERBATIM)
endfunction()
