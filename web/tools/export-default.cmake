# wasm2js writes the rules as one function that instantiates them: a module exporting it.
#   cmake -DINPUT=FILE -DOUTPUT=FILE -P export-default.cmake
file(READ ${INPUT} rules)
file(WRITE ${OUTPUT} "export default ${rules}")
