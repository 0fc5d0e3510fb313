# What `cmake --install` puts in the prefix: the public headers, the layer as
# one archive libzorvel.a, the CMake package (find_package(Zorvel) gives
# Zorvel::zorvel) and zorvel.pc for builds that are not CMake.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# One archive of every library of the layer: inside one archive the linker
# finds each member whatever the order of the calls between them, which 25
# separate ones needed --start-group for.
get_property(zorvel_libraries GLOBAL PROPERTY ZORVEL_LIBRARIES)
set(ZORVEL_ARCHIVE ${PROJECT_BINARY_DIR}/libzorvel.a)
set(mri "CREATE ${ZORVEL_ARCHIVE}\n")
set(archive_inputs)
foreach(library ${zorvel_libraries})
  get_target_property(type ${library} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    string(APPEND mri "ADDLIB $<TARGET_FILE:${library}>\n")
    list(APPEND archive_inputs ${library})
  endif()
endforeach()
string(APPEND mri "SAVE\nEND\n")
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/libzorvel.mri CONTENT "${mri}")
add_custom_command(OUTPUT ${ZORVEL_ARCHIVE}
                   COMMAND ${CMAKE_COMMAND} -E rm -f ${ZORVEL_ARCHIVE}
                   COMMAND ${CMAKE_AR} -M < ${PROJECT_BINARY_DIR}/libzorvel.mri
                   DEPENDS ${archive_inputs} ${PROJECT_BINARY_DIR}/libzorvel.mri
                   COMMENT "Joining the layer's libraries into libzorvel.a")
add_custom_target(zorvel_archive ALL DEPENDS ${ZORVEL_ARCHIVE})

install(FILES ${PROJECT_SOURCE_DIR}/include/zorvel/zorvel.h ${GEN_PUBLIC_HEADERS}
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zorvel)
install(FILES ${ZORVEL_ARCHIVE} DESTINATION ${CMAKE_INSTALL_LIBDIR})

# What a program links besides the archive, in an order that links: glslang
# where the build used it (its libraries refer to each other, so twice), the
# driver's EGL, X11 for the port layer's window, libmd, threads, the dynamic
# loader, and the C++ library for programs linked by a C compiler.
set(ZORVEL_LINK_NAMES)
foreach(library ${ZORVEL_GLSLANG_LIBRARIES})
  get_filename_component(name ${library} NAME_WE)
  string(REGEX REPLACE "^lib" "" name ${name})
  list(APPEND ZORVEL_LINK_NAMES ${name})
endforeach()
set(ZORVEL_LINK_NAMES ${ZORVEL_LINK_NAMES} ${ZORVEL_LINK_NAMES} EGL X11 md pthread dl stdc++ m)
list(TRANSFORM ZORVEL_LINK_NAMES PREPEND "-l" OUTPUT_VARIABLE link_flags)
list(JOIN link_flags " " ZORVEL_PC_LIBS)

set(config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Zorvel)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ZorvelConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/ZorvelConfig.cmake
                              INSTALL_DESTINATION ${config_dir}
                              PATH_VARS CMAKE_INSTALL_INCLUDEDIR CMAKE_INSTALL_LIBDIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ZorvelConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ZorvelConfig.cmake ${PROJECT_BINARY_DIR}/ZorvelConfigVersion.cmake
        DESTINATION ${config_dir})

# The prefix as the file's own place gives it: the install can move (cmake
# --install --prefix chooses it after configuring).
file(RELATIVE_PATH ZORVEL_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" ZORVEL_PC_TO_PREFIX ${ZORVEL_PC_TO_PREFIX})
configure_file(${PROJECT_SOURCE_DIR}/cmake/zorvel.pc.in ${PROJECT_BINARY_DIR}/zorvel.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zorvel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
