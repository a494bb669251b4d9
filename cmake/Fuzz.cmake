# Fuzz targets. Every *_fuzz.cpp below base/ or a deliverable's folder defines
# LLVMFuzzerTestOneInput over the code of its tree, and keeps its seed corpus
# beside it in fuzz_corpus/<name without _fuzz>/.
# - With ZV_FUZZ (clang only) each becomes a libFuzzer program of that name;
#   the whole tree is then compiled with the fuzzer's coverage hooks and the
#   address and undefined-behaviour sanitizers, so only the fuzz targets are
#   built in such a tree: scripts/fuzz.sh builds and runs them.
# - In every test build each becomes <name>_replay, a ctest that replays its
#   seed corpus with the usual compiler.
option(ZV_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(ZV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZV_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Called once every library exists.
function(zv_add_fuzz_targets)
  set(libraries base zv_base engine zvkq64_code archive zvzip64_code logger kqlogger64_code
      math zvmat64_code rtf zvrtf64_code sql zvsql64_code xml zvxml64_code)
  foreach(top base engine archive logger math rtf sql xml)
    list(FIND libraries ${top} i)
    math(EXPR i "${i} + 1")
    list(GET libraries ${i} library)
    if(NOT TARGET ${library})
      continue()
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${top}/*_fuzz.cpp)
    foreach(source IN LISTS sources)
      get_filename_component(name ${source} NAME_WE)
      get_filename_component(folder ${source} DIRECTORY)
      string(REGEX REPLACE "_fuzz$" "" corpus ${name})
      if(ZV_FUZZ)
        add_executable(${name} ${source})
        target_link_libraries(${name} PRIVATE ${library})
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
      elseif(ZV_TESTS)
        add_executable(${name}_replay ${source} ${PROJECT_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
        target_link_libraries(${name}_replay PRIVATE ${library})
        add_test(NAME ${name}_replay COMMAND ${name}_replay ${folder}/fuzz_corpus/${corpus})
      endif()
    endforeach()
  endforeach()
endfunction()
