# SPDX-License-Identifier: GPL-3.0-or-later
# The core: one static library per folder, none with Qt, each linking only the
# ones below it:
#   numtext <- calculators <- catalogue <- standard <- picture <- sheet
#                             catalogue <- forms
# quillmark_core<suffix> is all of them, for a front end that uses them all.
# tests/layout/include_direction_test.sh keeps a lower folder from including a
# higher one's header.
#
#   quillmark_core_libraries(SUFFIX [FOLDERS FOLDER...] [DEFINITIONS DEFINITION...])
# makes one such set, of every folder or of the FOLDERS given (each with the
# ones it links); the differential builds make further sets of the lower
# folders with their namespace renamed by a definition. The names made are
# left in QUILLMARK_CORE_LIBRARIES<suffix> for whoever must add options to
# each.
set(QUILLMARK_CORE_FOLDERS numtext calculators catalogue standard picture sheet forms)
set(QUILLMARK_CORE_LINKS_calculators numtext)
set(QUILLMARK_CORE_LINKS_catalogue calculators)
set(QUILLMARK_CORE_LINKS_standard catalogue)
set(QUILLMARK_CORE_LINKS_picture standard)
set(QUILLMARK_CORE_LINKS_sheet picture)
set(QUILLMARK_CORE_LINKS_forms catalogue)

# Boost.Math's distributions and root finders, header-only, for the values
# computed in double precision; the standard library alone includes them.
find_package(Boost 1.74 QUIET)
if(NOT Boost_FOUND)
  # A cross build (aarch64, WebAssembly) finds no Boost of its target; the
  # build machine's headers serve, through a folder holding only them, so no
  # other header of the build machine enters the target's search path.
  set(QUILLMARK_BOOST_INCLUDE "/usr/include" CACHE PATH "The folder holding boost/ (Boost.Math headers)")
  if(NOT EXISTS "${QUILLMARK_BOOST_INCLUDE}/boost/math/distributions/non_central_t.hpp")
    message(FATAL_ERROR "Boost.Math headers not found in ${QUILLMARK_BOOST_INCLUDE} (Debian: libboost-math-dev)")
  endif()
  file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/boost-headers")
  file(CREATE_LINK "${QUILLMARK_BOOST_INCLUDE}/boost" "${CMAKE_BINARY_DIR}/boost-headers/boost" SYMBOLIC)
endif()

function(quillmark_core_libraries suffix)
  cmake_parse_arguments(PARSE_ARGV 1 set "" "" "FOLDERS;DEFINITIONS")
  if(NOT set_FOLDERS)
    set(set_FOLDERS ${QUILLMARK_CORE_FOLDERS})
  endif()
  set(made)
  add_library(quillmark_core${suffix} INTERFACE)
  foreach(folder ${QUILLMARK_CORE_FOLDERS})
    if(NOT folder IN_LIST set_FOLDERS)
      continue()
    endif()
    set(target quillmark_${folder}${suffix})
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    foreach(below ${QUILLMARK_CORE_LINKS_${folder}})
      target_link_libraries(${target} PUBLIC quillmark_${below}${suffix})
    endforeach()
    if(set_DEFINITIONS)
      target_compile_definitions(${target} PRIVATE ${set_DEFINITIONS})
    endif()
    # No Qt here (the app's set-up turns moc on project-wide).
    set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_link_libraries(quillmark_core${suffix} INTERFACE ${target})
    list(APPEND made ${target})
  endforeach()
  if(TARGET quillmark_standard${suffix})
    if(Boost_FOUND)
      target_link_libraries(quillmark_standard${suffix} PRIVATE Boost::headers)
    else()
      target_include_directories(quillmark_standard${suffix} SYSTEM PRIVATE "${CMAKE_BINARY_DIR}/boost-headers")
    endif()
  endif()
  set(QUILLMARK_CORE_LIBRARIES${suffix} ${made} PARENT_SCOPE)
endfunction()
