# The coefficients of the Danish grids, made into a header in the build folder.
#
# The Danish Agency for Data Supply and Efficiency publishes them under CC BY 4.0, as DK_jutland.pol, DK_zealand.pol and
# DK_bornholm.pol of the NordicTransformations project. PELORUS_DANISH_DIR, a CMake or environment variable, names the
# folder that holds the three. Without them the library is built all the same, and refuses these grids.

set(PELORUS_DANISH_DIR "" CACHE PATH "The folder with the DK_*.pol files of the Danish grids")
if(NOT PELORUS_DANISH_DIR AND DEFINED ENV{PELORUS_DANISH_DIR})
  set_property(CACHE PELORUS_DANISH_DIR PROPERTY VALUE "$ENV{PELORUS_DANISH_DIR}")
endif()

# Sets `variable` to the list of numbers behind `key`= in `section`, of which there must be `count`.
function(pelorus_danish_numbers variable section key count)
  string(REGEX MATCH "[ \t\r\n]${key}=([-+0-9.eE, \t\r\n]*[0-9])" found "${section}")
  string(REGEX MATCHALL "[-+0-9.eE]+" numbers "${CMAKE_MATCH_1}")
  list(LENGTH numbers length)
  if(NOT length EQUAL count)
    message(FATAL_ERROR "A file in ${PELORUS_DANISH_DIR} has ${length} numbers for ${key}, not ${count}")
  endif()
  set(${variable} ${numbers} PARENT_SCOPE)
endfunction()

# Appends to `variable` the PolynomialTable `name`, from the keys of `section` that start with `prefix`.
function(pelorus_danish_table variable name section prefix)
  pelorus_danish_numbers(degree "${section}" deg 1)
  math(EXPR count "(${degree} + 1) * (${degree} + 2) / 2")
  pelorus_danish_numbers(origin "${section}" ${prefix}_origin 2)
  pelorus_danish_numbers(northing "${section}" ${prefix}_v ${count})
  pelorus_danish_numbers(easting "${section}" ${prefix}_u ${count})
  foreach(numbers origin northing easting)
    list(JOIN ${numbers} ", " ${numbers})
  endforeach()
  set(${variable} "${${variable}}\
constexpr double ${name}Northing[] = {${northing}};
constexpr double ${name}Easting[] = {${easting}};
constexpr PolynomialTable ${name}{${degree}, {${origin}}, ${name}Northing, ${name}Easting};
" PARENT_SCOPE)
endfunction()

# Gives `target` the header geo/projections/danish/danish_tables.h, and sets PELORUS_HAS_DANISH_TABLES to 1 or 0.
function(pelorus_danish_tables target)
  set(present 1)
  foreach(region jutland zealand bornholm)
    if(NOT PELORUS_DANISH_DIR OR NOT EXISTS "${PELORUS_DANISH_DIR}/DK_${region}.pol")
      set(present 0)
    endif()
  endforeach()
  if(NOT present)
    message(NOTICE "PELORUS_DANISH_DIR names no folder with the DK_*.pol files: building without the Danish grids")
  endif()

  set(tables "")
  foreach(region Jutland Zealand Bornholm)
    if(NOT present)
      string(APPEND tables "constexpr PolynomialTable k${region}FromUtm{}, k${region}ToUtm{};\n")
      continue()
    endif()
    string(TOLOWER ${region} file)
    set(file "${PELORUS_DANISH_DIR}/DK_${file}.pol")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
    file(READ "${file}" text)
    string(REGEX REPLACE "#[^\n]*" "" text "${text}")
    string(REGEX MATCH "<TC32_[LB]>[^<]*" section "${text}")
    # The files call the way to UTM "forward".
    pelorus_danish_table(tables k${region}FromUtm "${section}" inv)
    pelorus_danish_table(tables k${region}ToUtm "${section}" fwd)
  endforeach()

  set(folder ${PROJECT_BINARY_DIR}/generated)
  file(CONFIGURE OUTPUT ${folder}/geo/projections/danish/danish_tables.h @ONLY CONTENT [[
// Made by cmake/DanishTables.cmake.
#pragma once

#include "geo/projections/danish/danish_polynomials.h"

namespace pelorus {

@tables@
}  // namespace pelorus
]])
  target_include_directories(${target} PRIVATE ${folder})
  set(PELORUS_HAS_DANISH_TABLES ${present} CACHE INTERNAL "")
endfunction()
