#pragma once

#include <map>
#include <string>
#include <vector>

// The whole saved game (the three save files and the settings) as one line of text a player can
// copy, keep and paste back: "CASHCLICKER-SAVE-<version>.<CRC-32 in hex>.<base64 of a JSON object
// from file name to plain file text>". The checksum covers the JSON, so a text cut short or
// changed anywhere is refused; white space (a mail program's line breaks) is ignored.
namespace SaveBundle {

constexpr int VERSION = 1;
constexpr const char* PREFIX = "CASHCLICKER-SAVE-";
// Written in the save folder by the game's Export and read by its Import.
constexpr const char* EXPORT_FILE = "cash-clicker-export.txt";
// The save an import replaced, in the same form, so it can be imported back.
constexpr const char* BACKUP_FILE = "cash-clicker-backup.txt";
// The longest text an import looks at; a real one is a few kilobytes.
constexpr size_t MAX_TEXT = 4 * 1024 * 1024;

// Plain (unscrambled) file texts by file name.
using Files = std::map<std::string, std::string>;

// The files a bundle carries, in this order: user.dat, counter.dat, statusAchievement.dat,
// settings.dat. Only these names are ever read from a bundle or written into a folder.
const std::vector<std::string>& fileNames();

std::string encode(const Files& files);
// False with a message for the player when the text is not a save of this game, is damaged or
// cut short, comes from another version, or holds no readable saved game; files is then left
// as it was. Names other than fileNames() in the text are dropped.
bool decode(const std::string& text, Files& files, std::string& error);

// Whether the text at least starts as a save text (white space aside), damaged or not.
bool looksLikeSave(const std::string& text);

// The saved game in a folder (scrambled files as the game stores them). False with a message
// when there is no readable saved game in it.
bool readFolder(const std::string& folder, Files& files, std::string& error);
// Replaces the saved game in a folder by files: first the folder's current game goes to
// BACKUP_FILE, then each file is written (atomically, scrambled) and a file the bundle lacks is
// removed, so nothing of the old game mixes into the new one. False with a message, the folder
// unchanged, when the backup cannot be written.
bool writeFolder(const std::string& folder, const Files& files, std::string& error);

// Reads the folder's game and encodes it.
bool exportFolder(const std::string& folder, std::string& text, std::string& error);
// Decodes the text and writes it into the folder.
bool importText(const std::string& text, const std::string& folder, std::string& error);

}  // namespace SaveBundle
