# cmake --install: the library and the base library, every room's headers in one folder (so
# that bare-name includes work for users as they do here), the default font, and the CMake
# package behind find_package(corvane CONFIG).
include(CMakePackageConfigHelpers)

set(CORVANE_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/corvane)
set(CORVANE_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/corvane)
set(CORVANE_INSTALL_FONTDIR ${CMAKE_INSTALL_DATADIR}/corvane/fonts)

install(TARGETS corvane_gui tamsel EXPORT corvaneTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    INCLUDES DESTINATION ${CORVANE_INSTALL_INCLUDEDIR})

set(CORVANE_PUBLIC_HEADERS)
foreach(dir ${CORVANE_ROOMS})
    file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.h)
    list(APPEND CORVANE_PUBLIC_HEADERS ${headers})
endforeach()
file(GLOB tamsel_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tamsel/*.h)
list(APPEND CORVANE_PUBLIC_HEADERS ${tamsel_headers})
install(FILES ${CORVANE_PUBLIC_HEADERS} DESTINATION ${CORVANE_INSTALL_INCLUDEDIR})

install(FILES ${VERA_TTF} DESTINATION ${CORVANE_INSTALL_FONTDIR} RENAME Vera.ttf)

# The same package for pkg-config, relocatable: its prefix is found from where the file lies.
file(RELATIVE_PATH CORVANE_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(${PROJECT_SOURCE_DIR}/cmake/corvane.pc.in ${PROJECT_BINARY_DIR}/package/corvane.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/package/corvane.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(EXPORT corvaneTargets NAMESPACE corvane:: DESTINATION ${CORVANE_INSTALL_CMAKEDIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/corvaneConfig.cmake.in
    ${PROJECT_BINARY_DIR}/package/corvaneConfig.cmake
    INSTALL_DESTINATION ${CORVANE_INSTALL_CMAKEDIR}
    PATH_VARS CORVANE_INSTALL_FONTDIR)
# Before 1.0 a minor version may break the interface.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/corvaneConfigVersion.cmake
    COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/corvaneConfig.cmake
    ${PROJECT_BINARY_DIR}/package/corvaneConfigVersion.cmake
    ${PROJECT_SOURCE_DIR}/cmake/CorvaneFont.cmake
    DESTINATION ${CORVANE_INSTALL_CMAKEDIR})
