# Fuzz targets build with clang only, outside the normal build and CTest run:
#   cmake --build <dir> --target fuzz    (or tests/fuzz/build.sh <dir>)
#   tests/fuzz/run-all.sh [SECONDS]       builds them and runs every target
find_program(CLANGXX_PROGRAM clang++)
if(CLANGXX_PROGRAM)
  add_custom_target(fuzz
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/build.sh ${CMAKE_BINARY_DIR}/fuzz
    COMMENT "Building the fuzz targets with clang"
    USES_TERMINAL)
endif()
