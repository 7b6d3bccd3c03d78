// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs a test program built for the web under node: Qt's web builds wrap the program in a
// factory function (Emscripten's MODULARIZE), which this calls with the test's arguments. The
// program is linked to end node with its exit status once main returns.
//   node runnode.js TEST.js [test arguments]
'use strict';
const path = require('path');

const createInstance = require(path.resolve(process.argv[2]));
createInstance({arguments: process.argv.slice(3)}).catch((error) => {
  console.error(error);
  process.exit(1);
});
