#pragma once

#include <string>

// Where the packaged resources of the running program are: the build's folder when the program
// runs from the build tree, else the install tree's share folder beside the program's bin folder.
// Shared by the game and the tools so an installed tool never reads a path of the build either.
std::string findResourceFolder();
