// Runs a program that links Qt GUI, built for the web as a module that creates it on demand,
// under node with the arguments that follow: node run-in-node.cjs PROGRAM.js [ARGUMENT...]
// Its WebAssembly is handed over read, as this emscripten would fetch it by URL.
const fs = require('fs');
const path = require('path');

const [program, ...args] = process.argv.slice(2);
const file = path.resolve(program);
require(file)({ arguments: args, wasmBinary: fs.readFileSync(file.replace(/\.js$/, '.wasm')) });
