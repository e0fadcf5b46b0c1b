# Builds examples/hello the way a user would and plays its screenplay headless: a click on its
# button, which must arrive (test mode: the exit status says so). Installed, the form example
# is built and played too.
#   MODE=install: cmake --install the build tree CORVANE_BUILD into a fresh prefix, then
#                 configure the example against it with find_package.
#   MODE=subdirectory: a fresh project that pulls corvane in with add_subdirectory.
cmake_minimum_required(VERSION 3.16)

function(run what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${what} failed (${status}):\n${out}\n${err}")
    endif()
    message(STATUS "${what}: done")
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(configure_args -G ${GENERATOR} -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DCMAKE_C_COMPILER=${C_COMPILER}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)

if(MODE STREQUAL "install")
    set(prefix ${WORK}/prefix)
    run("installing corvane" ${CMAKE_COMMAND} --install ${CORVANE_BUILD} --prefix ${prefix})
    foreach(expected include/corvane/GuiEngine.h include/corvane/tamsel.h share/corvane/fonts/Vera.ttf
            lib/cmake/corvane/corvaneConfig.cmake lib/cmake/corvane/CorvaneFont.cmake)
        if(NOT EXISTS ${prefix}/${expected})
            message(FATAL_ERROR "the installed package lacks ${expected}")
        endif()
    endforeach()
    file(GLOB_RECURSE programs ${prefix}/bin/*)
    if(programs)
        message(FATAL_ERROR "installing the library also installed programs: ${programs}")
    endif()
    set(project ${SOURCE}/examples/hello)
    list(APPEND configure_args -DCMAKE_PREFIX_PATH=${prefix})
    foreach(expected include/corvane/GuiApp.h include/corvane/GuiLayout.h include/corvane/GuiAppMenuBar.h)
        if(NOT EXISTS ${prefix}/${expected})
            message(FATAL_ERROR "the installed package lacks ${expected}")
        endif()
    endforeach()
elseif(MODE STREQUAL "subdirectory")
    set(project ${SOURCE}/tests/package/subproject)
    list(APPEND configure_args -DCORVANE_SOURCE=${SOURCE})
else()
    message(FATAL_ERROR "MODE must be install or subdirectory")
endif()

run("configuring the example" ${CMAKE_COMMAND} -S ${project} -B ${WORK}/build ${configure_args})
run("building the example" ${CMAKE_COMMAND} --build ${WORK}/build --target hello --parallel 2)

file(GLOB_RECURSE hello_exe LIST_DIRECTORIES false ${WORK}/build/hello)
if(NOT hello_exe)
    message(FATAL_ERROR "the example was not built")
endif()
list(GET hello_exe 0 hello_exe)
get_filename_component(hello_dir ${hello_exe} DIRECTORY)
if(NOT EXISTS ${hello_dir}/data/fonts/Vera.ttf)
    message(FATAL_ERROR "corvane_copy_default_font did not put the font beside ${hello_exe}")
endif()

# Plays program's screenplay in test mode, headless; ARGN: more variables for its environment.
function(play what program screenplay)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software
            SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy ${ARGN} ${program} --testmode --demo ${screenplay}
        WORKING_DIRECTORY ${WORK}
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
        TIMEOUT 60)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${what} did not play its screenplay to a clean end (${status}):\n${out}\n${err}")
    endif()
    if("${out}${err}" MATCHES "not found; looked in|Schriftart konnte nicht geladen werden")
        message(FATAL_ERROR "${what} reported a font problem:\n${out}\n${err}")
    endif()
    message(STATUS "${what}: its screenplay held")
endfunction()

# Started from another folder: the program finds its font beside itself all the same.
play("hello" ${hello_exe} ${SOURCE}/examples/hello/hello.demo)

# A second example from the installed package: the form, configured and built on its own.
if(MODE STREQUAL "install")
    run("configuring the form" ${CMAKE_COMMAND} -S ${SOURCE}/examples/form -B ${WORK}/form ${configure_args})
    run("building the form" ${CMAKE_COMMAND} --build ${WORK}/form --target form --parallel 2)
    file(GLOB_RECURSE form_exe LIST_DIRECTORIES false ${WORK}/form/form)
    if(NOT form_exe)
        message(FATAL_ERROR "the form example was not built")
    endif()
    list(GET form_exe 0 form_exe)
    play("form" ${form_exe} ${SOURCE}/examples/form/form.demo)
endif()

# Makefile and Meson users: the installed package also builds hello through pkg-config alone.
if(MODE STREQUAL "install")
    file(GLOB_RECURSE pc_files ${prefix}/*/corvane.pc)
    if(NOT pc_files)
        message(FATAL_ERROR "the installed package lacks corvane.pc")
    endif()
    list(GET pc_files 0 pc_file)
    get_filename_component(pc_dir ${pc_file} DIRECTORY)
    find_program(PKG_CONFIG_EXE pkg-config REQUIRED)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${pc_dir} ${PKG_CONFIG_EXE} --cflags --libs corvane
        RESULT_VARIABLE status OUTPUT_VARIABLE flags ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "pkg-config does not know corvane (${status}):\n${err}")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    file(MAKE_DIRECTORY ${WORK}/pc)
    run("building hello with pkg-config" ${CXX_COMPILER} -o ${WORK}/pc/hello ${project}/hello.cpp ${flags})
    # Nothing beside it: the font comes from the installed share/corvane/fonts (found from
    # bin/.. only, so CORVANE_FONT names it).
    play("hello built with pkg-config" ${WORK}/pc/hello ${SOURCE}/examples/hello/hello.demo
        CORVANE_FONT=${prefix}/share/corvane/fonts/Vera.ttf)
endif()
