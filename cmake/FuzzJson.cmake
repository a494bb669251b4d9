# Fuzzing of the JSON reader. With ZV_FUZZ (clang only) a libFuzzer target,
# json_reader_fuzz; in every test build, a ctest that replays the seed corpus
# kept beside the reader through the same entry function with the usual
# compiler, so that the seeds keep passing.
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DZV_FUZZ=ON -DZV_TESTS=OFF
#   cmake --build build-fuzz --target json_reader_fuzz
#   build-fuzz/bin/json_reader_fuzz -runs=1000000 <scratch folder> engine/base/json_reader_seeds
# (libFuzzer adds the inputs it finds to the first folder.)
option(ZV_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

set(zv_json_fuzz_entry ${PROJECT_SOURCE_DIR}/engine/base/json_reader_fuzz.cpp)
set(zv_json_fuzz_seeds ${PROJECT_SOURCE_DIR}/engine/base/json_reader_seeds)

if(ZV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZV_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  # The reader is compiled into the target itself so that libFuzzer sees its
  # coverage.
  add_executable(json_reader_fuzz ${zv_json_fuzz_entry}
    ${PROJECT_SOURCE_DIR}/engine/base/json_reader.cpp
    ${PROJECT_SOURCE_DIR}/engine/base/json_string.cpp
    ${PROJECT_SOURCE_DIR}/engine/base/pool_blocs.cpp)
  target_include_directories(json_reader_fuzz PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(json_reader_fuzz PRIVATE -fsanitize=fuzzer,address,undefined
    -fno-sanitize-recover=undefined)
  target_link_options(json_reader_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
endif()

if(ZV_TESTS)
  add_executable(json_reader_fuzz_replay ${zv_json_fuzz_entry})
  target_compile_definitions(json_reader_fuzz_replay PRIVATE ZV_FUZZ_REPLAY)
  target_link_libraries(json_reader_fuzz_replay PRIVATE zvkq64_code)
  add_test(NAME json_reader_fuzz_replay COMMAND json_reader_fuzz_replay ${zv_json_fuzz_seeds})
endif()
