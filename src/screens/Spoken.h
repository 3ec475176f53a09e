#pragma once

#include <string>

class BigNumber;
namespace engine {
class Node;
}

// The texts the game says aloud (with speech on): amounts in words, a button's name with its
// price or state, and what a pop-up or notice shows. Every one in the player's language.
namespace Spoken {

// "12.5 million dollars": the words notation whatever notation the screen uses, since "1.25e7"
// read out helps nobody.
std::string dollars(const BigNumber* amount);
// The money and the income per second, for the key that asks for them.
std::string moneyAndIncome();

// "Level up, 50 dollars" or "..., can't afford".
std::string withPrice(const std::string& name, const BigNumber* price, bool affordable);
// A switch: "Best-buy hint: on".
std::string switchState(const std::string& name, bool on);
// One of a row of choices: "x10, selected".
std::string choice(const std::string& name, bool chosen);
// Whether the player's money covers the price.
bool affordable(const BigNumber* price);

// What the node shows, its buttons' captions left out, one text a line.
std::string shownText(engine::Node* node);
// Says what the node shows (a notice that appears), after what is being said.
void sayShown(engine::Node* node);
// Says a text the game tells the player.
void say(const std::string& text, bool interrupt = false);

}  // namespace Spoken
