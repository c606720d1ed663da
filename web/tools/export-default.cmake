# wasm2js writes the engine as one function that instantiates them: a module exporting it.
#   cmake -DINPUT=FILE -DOUTPUT=FILE -P export-default.cmake
file(READ ${INPUT} engine)
file(WRITE ${OUTPUT} "export default ${engine}")
