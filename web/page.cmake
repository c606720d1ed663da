# Writes the page for a program, with the size of what it downloads for its progress indicator.
#   cmake -DTEMPLATE=FILE -DOUTPUT=FILE -DWASM=FILE -DPROJECT_VERSION=VERSION -P page.cmake
cmake_minimum_required(VERSION 3.25)
file(SIZE ${WASM} ZARN_WASM_SIZE)
get_filename_component(ZARN_PROGRAM ${WASM} NAME_WE)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
