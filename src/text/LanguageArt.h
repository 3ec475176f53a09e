#pragma once

#include <functional>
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
// English chooses none. Without the sheet the English art shows: logged, unless a fetcher is
// there to bring it.
void use(Language language);

// Where a language's art may be missing from the resource folder until it is fetched (the browser
// downloads only the languages played), the fetcher hears of every language chosen and whether its
// sheet is already there. One that is not shows the English art meanwhile; once its files are in
// the folder, use() again chooses them. An empty fetcher: every language's art is in the folder.
using Fetcher = std::function<void(Language language, bool inFolder)>;
void setFetcher(Fetcher fetcher);

}  // namespace LanguageArt
