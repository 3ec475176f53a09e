#pragma once

#include <string>

class GameModel;

// What the game needs from its design tables before it can start: the nine staff characters
// 0 to 8, and at least two entries in every list the upgrade and achievement boards page through
// (each character's upgrade steps, the finger's upgrades, the machine's bonuses, the
// achievements). A table short of that would otherwise crash a board much later.
//
// Returns the empty text when the model's tables are fit, else one sentence naming the file.
std::string findDesignTableProblem(const GameModel* model);
