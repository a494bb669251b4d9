# Helpers shared by every folder of the project.

# zv_subfolders(<var> <dir>): <dir> and every folder below it.
function(zv_subfolders var dir)
  file(GLOB_RECURSE children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${dir}/*)
  set(dirs ${dir})
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child})
      list(APPEND dirs ${child})
    endif()
  endforeach()
  set(${var} ${dirs} PARENT_SCOPE)
endfunction()

# zv_glob_sources(<var> <dir>...): the C++ sources of the folders, tests and
# benchmarks left out. New modules join their library by being dropped in.
function(zv_glob_sources var)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(FILTER found EXCLUDE REGEX "(_test|_bench|_fuzz)\\.cpp$")
    list(APPEND result ${found})
  endforeach()
  set(${var} ${result} PARENT_SCOPE)
endfunction()

# zv_add_unit_tests(<target> <dir>... LIBS <libs>...): one test program per
# folder made of its *_test.cpp files, registered with ctest.
function(zv_add_unit_tests target)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  if(NOT ZV_TESTS)
    return()
  endif()
  set(tests)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*_test.cpp)
    list(APPEND tests ${found})
  endforeach()
  if(NOT tests)
    return()
  endif()
  add_executable(${target} ${tests})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    ZV_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ZV_TESTDATA_DIR="${ZV_TESTDATA_DIR}"
    ZV_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  # Tests named ByHand… take minutes and are run by hand. The list is read
  # when ctest starts, not after linking: running a program just linked while
  # other links run in parallel can fail with "text file busy".
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST TEST_FILTER "-*.ByHand*"
    PROPERTIES ENVIRONMENT "ZV_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
endfunction()

# zv_add_component(<name> MODULE_SOURCES <objects/sources>... [EXTRA_EXPORTS <names>...])
# builds a component library named exactly <name>.so that exports the
# component interface and nothing else.
set(ZV_COMPONENT_EXPORTS
  CheckVersion bExternalInitLibrary ExternalTermLibrary bInitYJConvFromVM
  bInitYJCalcFromVM Execution pQueryProxy InfoComposante CommandeComposante
  DeclareProxy DLLRES_pLoadResourceModule)

function(zv_add_component name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;EXTRA_EXPORTS" ${ARGN})
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
  set(symbols ${ZV_COMPONENT_EXPORTS} ${ARG_EXTRA_EXPORTS})
  list(JOIN symbols ";\n    " body)
  file(WRITE ${script} "{\n  global:\n    ${body};\n  local: *;\n};\n")
  add_library(${name} SHARED ${ARG_SOURCES} $<TARGET_OBJECTS:zv_component_entry>)
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name}
    LINK_DEPENDS ${script})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} zv_base)
  # A component exports the same names as the virtual machine and every other
  # component: its own calls must bind to its own definitions.
  target_link_options(${name} PRIVATE
    -Wl,--version-script=${script} -Wl,-Bsymbolic -Wl,--no-undefined)
endfunction()

# zv_resource_strings(<var> <strings file>): generates the component's
# resource-string table from its data file; <var> receives the source.
function(zv_resource_strings var file)
  get_filename_component(name ${file} NAME_WE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${name}_table.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND zvrespack ${file} ${out}
    DEPENDS zvrespack ${file}
    COMMENT "Packing resource strings of ${file}")
  set(${var} ${out} PARENT_SCOPE)
endfunction()

# zv_error_table(<var> <errors file> <first resource>): generates a
# component's error definition table and language numbering.
function(zv_error_table var file first_resource)
  get_filename_component(name ${file} NAME_WE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${name}_table.cpp)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_custom_command(OUTPUT ${out}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/errtable.py ${file} ${out} ${first_resource}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/errtable.py ${file}
    COMMENT "Generating the error table of ${file}")
  set(${var} ${out} PARENT_SCOPE)
endfunction()

# zv_add_benchmarks(<library> <dir>...): one program per *_bench.cpp of the
# folders, linked with the library; benchmarks are programs, not tests.
function(zv_add_benchmarks library)
  foreach(dir IN LISTS ARGN)
    file(GLOB benches CONFIGURE_DEPENDS ${dir}/*_bench.cpp)
    foreach(bench IN LISTS benches)
      get_filename_component(name ${bench} NAME_WE)
      add_executable(${name} ${bench})
      target_link_libraries(${name} PRIVATE ${library})
    endforeach()
  endforeach()
endfunction()
