# SPDX-License-Identifier: GPL-3.0-or-later
# Both Extended paths in one program on x86, for the differential tests, the
# differential fuzz targets and the paired benchmarks. The core is compiled
# again on the software format with its namespace renamed (quillmark ->
# quillmark_portable), and once more without unsigned __int128 (-> quillmark_pair),
# so all link beside the x87 core. tests/differential/both_paths.cpp gives
# each a common interface in namespace x87, portable or pair. Only the
# folders that hold Extended arithmetic are compiled again: the ones above
# work in double precision, the same on either path, and would only
# lengthen every build that has these sets (the sanitizer stage's most).
set(extended_folders numtext calculators catalogue)
quillmark_core_libraries(_portable FOLDERS ${extended_folders} DEFINITIONS QUILLMARK_PORTABLE_EXTENDED=1
                         quillmark=quillmark_portable)
quillmark_core_libraries(_pair FOLDERS ${extended_folders} DEFINITIONS QUILLMARK_PORTABLE_EXTENDED=1
                         QUILLMARK_NO_INT128 quillmark=quillmark_pair)

set(both_paths_sources ${PROJECT_SOURCE_DIR}/tests/differential/both_paths.cpp)
add_library(differential_x87 STATIC ${both_paths_sources})
target_link_libraries(differential_x87 PUBLIC quillmark_catalogue)
target_compile_definitions(differential_x87 PRIVATE DIFFERENTIAL_PATH=x87)

add_library(differential_portable STATIC ${both_paths_sources})
target_link_libraries(differential_portable PUBLIC quillmark_core_portable)
target_compile_definitions(differential_portable PRIVATE DIFFERENTIAL_PATH=portable QUILLMARK_PORTABLE_EXTENDED=1
                                                         quillmark=quillmark_portable)

add_library(differential_pair STATIC ${both_paths_sources})
target_link_libraries(differential_pair PUBLIC quillmark_core_pair)
target_compile_definitions(differential_pair PRIVATE DIFFERENTIAL_PATH=pair QUILLMARK_PORTABLE_EXTENDED=1
                                                     QUILLMARK_NO_INT128 quillmark=quillmark_pair)
foreach(target differential_x87 differential_portable differential_pair)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  # No Qt here (the app's set-up turns moc on project-wide).
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endforeach()
