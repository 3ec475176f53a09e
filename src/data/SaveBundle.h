#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/PlayerText.h"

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
// The longest text an import looks at; a real one is a few kilobytes, a backup with damaged
// files kept a little more.
constexpr size_t MAX_TEXT = 4 * 1024 * 1024;
constexpr const char* TOO_LONG = textMark("This text is longer than any Cash Clicker save (over 4 MB).");

// Every call that can fail says why either as a PlayerText, for the screens, which show it in the
// player's language, or in English, for the tools and the logs.

// Plain (unscrambled) file texts by file name.
using Files = std::map<std::string, std::string>;

// The files a bundle carries, in this order: user.dat, counter.dat, statusAchievement.dat,
// settings.dat. Only these names are ever read from a bundle or written into a folder.
const std::vector<std::string>& fileNames();

// Every name of a folder's game: fileNames(), their ".bak" copies and their kept ".damaged" files.
const std::vector<std::string>& folderFileNames();

// stored: the bytes of files exactly as a folder holds them (scrambled, damaged or not), by name
// among folderFileNames(). A backup carries them beside the plain texts so that importing it
// puts the folder back byte for byte; a game that knows only the texts still reads those.
std::string encode(const Files& files, const Files& stored = {});
// False with a message for the player when the text is not a save of this game, is too long, is
// damaged or cut short, comes from another version, or holds no readable saved game (saying which
// file and why); files is then left as it was. Names other than fileNames() in the text are
// dropped. A text that holds stored bytes needs no readable game: it puts back what was there.
bool decode(const std::string& text, Files& files, std::string& error, Files* stored = nullptr);
bool decode(const std::string& text, Files& files, PlayerText& error, Files* stored = nullptr);

// Reads a save text from an open file or pipe, stopping as soon as it is longer than MAX_TEXT
// (error TOO_LONG) so that a huge file costs no more than that much memory. False with the
// reason when reading fails.
bool readText(int fd, std::string& text, std::string& error);
bool readText(int fd, std::string& text, PlayerText& error);
// The same from a regular file; false with "PATH: no such file" and the like otherwise.
bool readTextFile(const std::string& path, std::string& text, std::string& error);
bool readTextFile(const std::string& path, std::string& text, PlayerText& error);

// Whether the text at least starts as a save text (white space aside), damaged or not.
bool looksLikeSave(const std::string& text);

// The saved game in a folder (scrambled files as the game stores them). False with a message
// when there is no readable saved game in it.
bool readFolder(const std::string& folder, Files& files, std::string& error);
bool readFolder(const std::string& folder, Files& files, PlayerText& error);
// Every file of the folder's game as it is (stored, by name, whatever state it is in) and the
// plain texts the game would load from them (a file, or its .bak where the file is not good).
// False when the folder holds none of the game's files.
bool readFolderAsItIs(const std::string& folder, Files& files, Files& stored);
// Replaces the saved game in a folder, all or nothing: the folder's current game, byte for byte,
// goes to BACKUP_FILE (an earlier one to BACKUP_FILE.1), then each file and its .bak become the
// new text (scrambled) and a file the bundle lacks is removed with its .bak, so nothing of the
// old game mixes into the new one; with stored bytes, the folder's files become exactly those.
// Every file is written in full before any is moved into place (Utils::replaceFiles). False with
// a message naming what failed, and the folder unchanged, when any step fails. backedUp says
// whether there was a game to keep.
bool writeFolder(const std::string& folder, const Files& files, std::string& error,
                 const Files* stored = nullptr, bool* backedUp = nullptr);
bool writeFolder(const std::string& folder, const Files& files, PlayerText& error,
                 const Files* stored = nullptr, bool* backedUp = nullptr);

// Reads the folder's game and encodes it.
bool exportFolder(const std::string& folder, std::string& text, std::string& error);
bool exportFolder(const std::string& folder, std::string& text, PlayerText& error);
// Decodes the text and writes it into the folder.
bool importText(const std::string& text, const std::string& folder, std::string& error,
                bool* backedUp = nullptr);
bool importText(const std::string& text, const std::string& folder, PlayerText& error,
                bool* backedUp = nullptr);

}  // namespace SaveBundle
