# Fuzzing of the zip reader (archive/zip/repertoire_zip_fuzz.cpp).
# With ZV_FUZZ the target is built with clang and libFuzzer into
# bin/zip_repertoire_fuzz, whatever compiler builds the rest. Every build with
# tests replays the seed archives of archive/zip/graines_fuzz through the same
# entry point, as the ctest archive_zip_fuzz_replay.
option(ZV_FUZZ "Build the fuzz targets with clang and libFuzzer" OFF)

set(zv_zip_fuzz_dir ${PROJECT_SOURCE_DIR}/archive/zip)
set(zv_zip_fuzz_target ${zv_zip_fuzz_dir}/repertoire_zip_fuzz.cpp)

if(ZV_TESTS)
  add_executable(archive_zip_fuzz_replay ${zv_zip_fuzz_target} ${zv_zip_fuzz_dir}/rejeu_fuzz.cpp)
  target_link_libraries(archive_zip_fuzz_replay PRIVATE zv_archive)
  add_test(NAME archive_zip_fuzz_replay COMMAND archive_zip_fuzz_replay ${zv_zip_fuzz_dir}/graines_fuzz)
endif()

if(ZV_FUZZ)
  find_program(ZV_CLANGXX NAMES clang++ clang++-14 REQUIRED)
  zv_glob_sources(zv_zip_fuzz_sources ${zv_zip_fuzz_dir})
  set(zv_zip_fuzz_binary ${CMAKE_BINARY_DIR}/bin/zip_repertoire_fuzz)
  add_custom_command(OUTPUT ${zv_zip_fuzz_binary}
    COMMAND ${ZV_CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined
            -I${PROJECT_SOURCE_DIR} ${zv_zip_fuzz_target} ${zv_zip_fuzz_sources} -lz -o ${zv_zip_fuzz_binary}
    DEPENDS ${zv_zip_fuzz_target} ${zv_zip_fuzz_sources}
    COMMENT "Building the zip reader fuzz target with clang")
  add_custom_target(zip_repertoire_fuzz ALL DEPENDS ${zv_zip_fuzz_binary})
endif()
