#pragma once

#include <string>

// What the last save action the player asked for (export, import, restore) came to, in one line
// for the board that asked: the controller carries the action out and says here how it went, in
// the player's language.
namespace SaveReport {

void set(const std::string& text);
const std::string& text();
// Grows by one with every set, so a board can tell a new report from the one it shows.
int count();

}  // namespace SaveReport
