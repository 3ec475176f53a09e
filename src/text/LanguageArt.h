#pragma once

#include <string>

#include "text/Language.h"

// The art with words painted in (buttons, tags, titles, the machine's sign, the first-tap hint) is
// drawn again in every language: a frame or picture NAME.png has NAME@CODE.png beside it, the
// frames in the language's own sheet. Screens ask for the English names; the frame and texture
// caches give the language's art where it has some.
namespace LanguageArt {

// The language's sheet, "texture/words-de.plist"; empty for English, whose art is the game's own.
std::string sheetFor(Language language);

// Makes the caches give the language's art: loads its sheet (once) and chooses its variant.
// English chooses none. Without the sheet (logged) the English art shows.
void use(Language language);

}  // namespace LanguageArt
