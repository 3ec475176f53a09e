#pragma once

#include <string>

// Where the packaged resources of the running program are: the build's folder when the program
// runs from the build tree, else the folder the install rules put them in, found from the
// program's own folder (so a moved prefix or an unpacked package still finds its own).
// Shared by the game and the tools so an installed tool never reads a path of the build either.
std::string findResourceFolder();

// The install layout the build chose, for --help: the resource folder relative to the programs'
// folder (e.g. "../share/cash-clicker" from bin/, "../share/games/cash-clicker" from games/) and
// where that is under the install prefix.
const char* resourcesFromProgramFolder();
const char* installedResourceFolder();
