# One target for each folder of src/.

# Sets `variable` to the C++ sources in and below `folder`.
function(pelorus_sources variable folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# Records that src/<name> may include from the given folders and from whatever those may include from.
# CheckIncludes.cmake holds the sources to it.
function(pelorus_allow_includes name)
  set(allowed ${name})
  foreach(used IN LISTS ARGN)
    get_property(inherited GLOBAL PROPERTY PELORUS_ALLOWED_${used})
    list(APPEND allowed ${inherited})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY PELORUS_ALLOWED_${name} ${allowed})
  file(WRITE ${PROJECT_BINARY_DIR}/folders/${name} "${allowed}")
endfunction()

# pelorus_folder(<name> USES <folder>...) builds src/<name> as the static library pelorus_<name>.
function(pelorus_folder name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES")
  pelorus_sources(sources ${PROJECT_SOURCE_DIR}/src/${name})
  if(NOT sources)
    add_library(pelorus_${name} INTERFACE)
    set(scope INTERFACE)
  else()
    add_library(pelorus_${name} STATIC ${sources})
    set(scope PUBLIC)
  endif()
  target_include_directories(pelorus_${name} ${scope} ${PROJECT_SOURCE_DIR}/src)
  list(TRANSFORM arg_USES PREPEND pelorus_ OUTPUT_VARIABLE libraries)
  target_link_libraries(pelorus_${name} ${scope} ${libraries})
  pelorus_allow_includes(${name} ${arg_USES})
endfunction()
