# zv_add_component_folder(<name> [STRINGS <file>] [GENERATED <sources>...] [EXTRA_EXPORTS ...]
# [LIBS ...]): builds the
# component of the calling folder. Every sub-folder's sources go into an
# object library shared by the component and the folder's unit tests; the
# folder's component.cpp (its module record and definition) goes into the
# component only.
function(zv_add_component_folder name)
  cmake_parse_arguments(ARG "" "STRINGS" "EXTRA_EXPORTS;LIBS;GENERATED" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  zv_subfolders(dirs ${dir})
  zv_glob_sources(sources ${dirs})
  list(REMOVE_ITEM sources ${dir}/component.cpp)
  if(ARG_STRINGS)
    zv_resource_strings(table ${dir}/${ARG_STRINGS})
    list(APPEND sources ${table})
  endif()
  list(APPEND sources ${ARG_GENERATED})

  add_library(${name}_objects OBJECT ${sources})
  target_link_libraries(${name}_objects PUBLIC zv_base ${ARG_LIBS})
  add_library(${name}_code STATIC $<TARGET_OBJECTS:${name}_objects>)
  target_link_libraries(${name}_code PUBLIC zv_base ${ARG_LIBS})

  zv_add_component(${name} SOURCES ${dir}/component.cpp $<TARGET_OBJECTS:${name}_objects>
    LIBS ${ARG_LIBS} EXTRA_EXPORTS ${ARG_EXTRA_EXPORTS})

  zv_add_benchmarks(${name}_code ${dirs})
  foreach(d IN LISTS dirs)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${d})
    string(REPLACE "/" "_" leaf ${rel})
    zv_add_unit_tests(${leaf}_tests DIRS ${d} LIBS ${name}_code)
  endforeach()
endfunction()
