# Fuzz targets (ZV_FUZZ=ON, clang only): every base/<family>/*_fuzz.cpp
# becomes a libFuzzer program named after its file, linked with the base
# library. The whole tree is then compiled with the fuzzer's coverage hooks
# and the address and undefined-behaviour sanitizers, so only the fuzz targets
# are built in such a tree (the component libraries would not link):
# scripts/fuzz.sh builds and runs them.
option(ZV_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(ZV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZV_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  file(GLOB zv_fuzz_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/base/*/*_fuzz.cpp)
  foreach(source IN LISTS zv_fuzz_sources)
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE zv_base)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  endforeach()
endif()
