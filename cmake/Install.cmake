# Installs both libraries, their headers, a CMake package and a pkg-config file. The build folder is a package as well,
# for a program built beside it: its CMake package names the targets where they are built, and its pkg-config file that
# folder's libraries and the checkout's headers.
include(CMakePackageConfigHelpers)

# libPelorusCE finds the host library beside itself, wherever the two are put. That holds in the build folder too,
# where the search path would otherwise end in an empty entry, which means the working directory.
set_target_properties(PelorusCE PROPERTIES INSTALL_RPATH $ORIGIN BUILD_WITH_INSTALL_RPATH ON)
install(TARGETS PelorusCE PelorusHost EXPORT PelorusCE)
install(DIRECTORY include/pelorus TYPE INCLUDE)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/PelorusCE)
install(EXPORT PelorusCE NAMESPACE Pelorus:: FILE PelorusCEConfig.cmake DESTINATION ${package_dir})
export(EXPORT PelorusCE NAMESPACE Pelorus:: FILE PelorusCEConfig.cmake)
write_basic_package_version_file(PelorusCEConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/PelorusCEConfigVersion.cmake DESTINATION ${package_dir})

# Writes the pkg-config file `file` for the libraries in `libdir` and the headers in `includedir`, with `extra_libs`
# after -L.
function(pelorus_pkg_config file libdir includedir extra_libs)
  file(CONFIGURE OUTPUT ${file} @ONLY CONTENT [[
libdir=@libdir@
includedir=@includedir@

Name: PelorusCE
Description: @PROJECT_DESCRIPTION@
Version: @PROJECT_VERSION@
Cflags: -I${includedir}
Libs: -L${libdir} @extra_libs@-lPelorusCE -lPelorusHost
]])
endfunction()

# The installed paths are relative to the file, so that `cmake --install --prefix` holds for them too.
file(RELATIVE_PATH libdir_to_includedir ${CMAKE_INSTALL_FULL_LIBDIR} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
pelorus_pkg_config(installed/pelorusce.pc [[${pcfiledir}/..]] "\${libdir}/${libdir_to_includedir}" "")
install(FILES ${PROJECT_BINARY_DIR}/installed/pelorusce.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
# No loader looks in the build folder, so a program linked from there is told where its libraries are.
pelorus_pkg_config(pelorusce.pc ${CMAKE_LIBRARY_OUTPUT_DIRECTORY} ${PROJECT_SOURCE_DIR}/include "-Wl,-rpath,\${libdir} ")
