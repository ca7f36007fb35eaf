# Installs both libraries, their headers, a CMake package and a pkg-config file.
include(CMakePackageConfigHelpers)

# libPelorusCE finds the host library beside itself, wherever the two are put. That holds in the build folder too,
# where the search path would otherwise end in an empty entry, which means the working directory.
set_target_properties(PelorusCE PROPERTIES INSTALL_RPATH $ORIGIN BUILD_WITH_INSTALL_RPATH ON)
install(TARGETS PelorusCE PelorusHost EXPORT PelorusCE)
install(DIRECTORY include/pelorus TYPE INCLUDE)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/PelorusCE)
install(EXPORT PelorusCE NAMESPACE Pelorus:: FILE PelorusCEConfig.cmake DESTINATION ${package_dir})
write_basic_package_version_file(PelorusCEConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/PelorusCEConfigVersion.cmake DESTINATION ${package_dir})

# The paths in the pkg-config file are relative to the file, so that `cmake --install --prefix` holds for them too.
file(RELATIVE_PATH libdir_to_includedir ${CMAKE_INSTALL_FULL_LIBDIR} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
file(CONFIGURE OUTPUT pelorusce.pc @ONLY CONTENT [[
libdir=${pcfiledir}/..
includedir=${libdir}/@libdir_to_includedir@

Name: PelorusCE
Description: @PROJECT_DESCRIPTION@
Version: @PROJECT_VERSION@
Cflags: -I${includedir}
Libs: -L${libdir} -lPelorusCE -lPelorusHost
]])
install(FILES ${PROJECT_BINARY_DIR}/pelorusce.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
