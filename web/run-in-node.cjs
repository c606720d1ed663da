// Runs a program that links Qt GUI, built for the web as a module that creates it on demand,
// under node with the arguments that follow: node run-in-node.cjs PROGRAM.js [ARGUMENT...]
const path = require('path');

const [program, ...args] = process.argv.slice(2);
require(path.resolve(program))({ arguments: args });
