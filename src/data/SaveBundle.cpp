#include "data/SaveBundle.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/FileStore.h"
#include "data/SaveCodec.h"
#include "data/Settings.h"
#include "engine/FileUtils.h"

namespace {

const char* const BASE64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

const char* const NOT_A_SAVE = textMark("This text is not a Cash Clicker save.");
const char* const DAMAGED = textMark("This save text is damaged or incomplete.");
const char* const STORED_KEY = "storedFiles";

// The common reflected CRC-32: it starts with all bits set and inverts the result, so "123456789"
// gives cbf43926 and empty input gives 0. Changing any constant makes every text exported so far
// fail its check.
std::uint32_t crc32(const std::string& bytes) {
    // Built on the first call and kept. Entry i is the effect of shifting the eight bits of i
    // through the polynomial, which lets the loop below handle a whole byte per step.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char byte : bytes) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Each three bytes become four characters, and a short last block is filled up with '='. "Ma" has
// 16 bits, which split into 19, 22 and 4 and give "TWE=".
std::string toBase64(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t left = bytes.size() - i;
        // The cast through unsigned char matters where char is signed: a byte of 0x80 or more
        // would otherwise sign-extend and overwrite the bits of its neighbours in the block.
        std::uint32_t block = std::uint32_t(static_cast<unsigned char>(bytes[i])) << 16;
        if (left > 1) block |= std::uint32_t(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (left > 2) block |= std::uint32_t(static_cast<unsigned char>(bytes[i + 2]));
        out += BASE64[(block >> 18) & 63];
        out += BASE64[(block >> 12) & 63];
        out += left > 1 ? BASE64[(block >> 6) & 63] : '=';
        out += left > 2 ? BASE64[block & 63] : '=';
    }
    return out;
}

int base64Value(char c) {
    // strchr also finds the terminating zero, so a zero byte must be turned away first or it would
    // count as value 64.
    const char* at = c ? std::strchr(BASE64, c) : nullptr;
    return at ? int(at - BASE64) : -1;
}

// Strict: whole blocks of four, padding only at the end.
bool fromBase64(const std::string& text, std::string& out) {
    if (text.empty() || text.size() % 4 != 0) return false;
    out.clear();
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int values[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + size_t(k)];
            // Only the last two places of the last block may be '='. The place counts as zero
            // bits, and the padding count later tells how many bytes to leave out.
            if (c == '=' && last && k >= 2) {
                values[k] = 0;
                ++padding;
                continue;
            }
            // Once padding has begun nothing else may follow, so "TQ=A" is refused.
            if (padding > 0) return false;
            values[k] = base64Value(c);
            if (values[k] < 0) return false;
        }
        const std::uint32_t block = std::uint32_t(values[0]) << 18 | std::uint32_t(values[1]) << 12 |
                                    std::uint32_t(values[2]) << 6 | std::uint32_t(values[3]);
        // Four characters hold 24 bits, or three bytes, less one for each '='. "TWE=" gives two
        // bytes and "TQ==" gives one.
        out += char((block >> 16) & 0xFF);
        if (padding < 2) out += char((block >> 8) & 0xFF);
        if (padding < 1) out += char(block & 0xFF);
    }
    return true;
}

// An empty folder leaves the bare name, which is relative to the working directory. "saves" and
// "saves/" both give "saves/user.dat".
std::string inFolder(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Every file of a bundle must read as its own kind of file; a save whose parts do not is refused
// whole rather than half loaded.
// The problem names the file and what is wrong with it.
// (The parser's own words, why, are a programmer's: they stay as they are in every language.)
bool filesReadable(const SaveBundle::Files& files, PlayerText& problem) {
    auto user = files.find(SAVE_USER_FILE);
    SavedGame game;
    std::string why;
    if (user == files.end()) {
        problem = PlayerText("it holds no {file}").with("file", SAVE_USER_FILE);
        return false;
    }
    if (!SaveCodec::parseUserText(user->second, game, &why)) {
        problem =
            PlayerText("its {file} is no saved game: {why}").with("file", SAVE_USER_FILE).with("why", why);
        return false;
    }
    if (auto it = files.find(SAVE_COUNTER_FILE); it != files.end()) {
        SavedCounter counter;
        if (!SaveCodec::parseCounterText(it->second, counter, &why)) {
            problem =
                PlayerText("its {file} is damaged: {why}").with("file", SAVE_COUNTER_FILE).with("why", why);
            return false;
        }
    }
    if (auto it = files.find(SAVE_STATUS_FILE); it != files.end()) {
        std::vector<int> statuses;
        if (!SaveCodec::parseStatusText(it->second, statuses, &why)) {
            problem =
                PlayerText("its {file} is damaged: {why}").with("file", SAVE_STATUS_FILE).with("why", why);
            return false;
        }
    }
    if (auto it = files.find(SettingsStore::SETTINGS_FILE); it != files.end()) {
        Settings settings;
        if (!SettingsStore::parseText(it->second, settings)) {
            problem =
                PlayerText("its {file} is not a JSON object").with("file", SettingsStore::SETTINGS_FILE);
            return false;
        }
    }
    return true;
}

}  // namespace

namespace SaveBundle {

const std::vector<std::string>& fileNames() {
    static const std::vector<std::string> names = {SAVE_USER_FILE, SAVE_COUNTER_FILE, SAVE_STATUS_FILE,
                                                   SettingsStore::SETTINGS_FILE};
    return names;
}

std::string encode(const Files& files, const Files& stored) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const std::string& name : fileNames()) {
        if (auto it = files.find(name); it != files.end()) json[name] = it->second;
    }
    // Raw bytes may be no text at all (a damaged file), so they travel in base64. A game that
    // does not know this key reads the texts above and passes it by.
    if (!stored.empty()) {
        nlohmann::ordered_json raw = nlohmann::ordered_json::object();
        for (const auto& [name, bytes] : stored) raw[name] = toBase64(bytes);
        json[STORED_KEY] = raw;
    }
    // Invalid UTF-8 in a hand-edited file is replaced, not thrown over.
    const std::string payload = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    char checksum[16];
    std::snprintf(checksum, sizeof checksum, "%08x", unsigned(crc32(payload)));
    return std::string(PREFIX) + std::to_string(VERSION) + "." + checksum + "." + toBase64(payload);
}

bool decode(const std::string& input, Files& files, PlayerText& error, Files* storedOut) {
    if (input.size() > MAX_TEXT) {
        error = PlayerText(TOO_LONG);
        return false;
    }
    std::string text;
    for (const char c : input)
        if (!std::isspace(static_cast<unsigned char>(c))) text += c;
    const std::string prefix = PREFIX;
    if (text.compare(0, prefix.size(), prefix) != 0) {
        error = PlayerText(NOT_A_SAVE);
        return false;
    }
    const size_t versionEnd = text.find('.', prefix.size());
    const std::string version = text.substr(
        prefix.size(), versionEnd == std::string::npos ? std::string::npos : versionEnd - prefix.size());
    if (version.empty() || version.size() > 6 ||
        version.find_first_not_of("0123456789") != std::string::npos || versionEnd == std::string::npos) {
        error = PlayerText(DAMAGED);
        return false;
    }
    if (std::stoi(version) != VERSION) {
        error = PlayerText("This save text comes from another version of the game ({version}).")
                    .with("version", version);
        return false;
    }
    const size_t checksumEnd = text.find('.', versionEnd + 1);
    const std::string checksum = checksumEnd == std::string::npos
                                     ? std::string()
                                     : text.substr(versionEnd + 1, checksumEnd - versionEnd - 1);
    std::string payload;
    if (checksum.size() != 8 || checksum.find_first_not_of("0123456789abcdef") != std::string::npos ||
        !fromBase64(text.substr(checksumEnd + 1), payload)) {
        error = PlayerText(DAMAGED);
        return false;
    }
    if (std::strtoul(checksum.c_str(), nullptr, 16) != crc32(payload)) {
        error = PlayerText(DAMAGED);
        return false;
    }
    const nlohmann::json json = nlohmann::json::parse(payload, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = PlayerText(DAMAGED);
        return false;
    }
    Files read;
    for (const std::string& name : fileNames()) {
        auto it = json.find(name);
        if (it == json.end()) continue;
        if (!it->is_string()) {
            error = PlayerText(DAMAGED);
            return false;
        }
        read[name] = it->get<std::string>();
    }
    Files stored;
    if (auto raw = json.find(STORED_KEY); raw != json.end()) {
        if (!raw->is_object()) {
            error = PlayerText(DAMAGED);
            return false;
        }
        const std::vector<std::string>& allowed = folderFileNames();
        for (auto it = raw->begin(); it != raw->end(); ++it) {
            std::string bytes;
            if (!it.value().is_string() || (!it.value().get<std::string>().empty() &&
                                            !fromBase64(it.value().get<std::string>(), bytes))) {
                error = PlayerText(DAMAGED);
                return false;
            }
            if (std::find(allowed.begin(), allowed.end(), it.key()) != allowed.end())
                stored[it.key()] = bytes;
        }
    }
    PlayerText problem;
    // A backup of a folder whose game was damaged holds only its bytes, to be put back as they were.
    const bool onlyBytes = !stored.empty() && !read.count(SAVE_USER_FILE);
    if (!onlyBytes && !filesReadable(read, problem)) {
        error =
            PlayerText("This save text holds no readable saved game ({problem}).").with("problem", problem);
        return false;
    }
    files = std::move(read);
    if (storedOut) *storedOut = std::move(stored);
    return true;
}

bool readText(int fd, std::string& text, PlayerText& error) {
    text.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = PlayerText::plain(std::strerror(errno));
            return false;
        }
        if (n == 0) return true;
        if (text.size() + size_t(n) > MAX_TEXT) {
            error = PlayerText(TOO_LONG);
            text.clear();
            return false;
        }
        text.append(buffer, size_t(n));
    }
}

bool readTextFile(const std::string& path, std::string& text, PlayerText& error) {
    if (!engine::FileUtils::isRegularFile(path)) {
        error = PlayerText("{file}: no such file").with("file", path);
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = PlayerText::plain(path + ": " + std::strerror(errno));
        return false;
    }
    const bool read = readText(fd, text, error);
    ::close(fd);
    return read;
}

bool looksLikeSave(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string::npos && text.compare(first, std::strlen(PREFIX), PREFIX) == 0;
}

const std::vector<std::string>& folderFileNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const std::string& name : fileNames()) {
            all.push_back(name);
            all.push_back(name + ".bak");
            all.push_back(name + ".damaged");
            for (int i = 1; i < SaveCodec::DAMAGED_KEPT; ++i)
                all.push_back(name + ".damaged." + std::to_string(i));
        }
        return all;
    }();
    return names;
}

namespace {

// A file's plain text when it reads as its kind of file.
bool loadsAs(const std::string& name, const std::string& plain) {
    PlayerText ignored;
    SaveBundle::Files one{{name, plain}};
    if (name == SAVE_USER_FILE) return filesReadable(one, ignored);
    one[SAVE_USER_FILE] = SaveCodec::buildUserText(SavedGame());
    return filesReadable(one, ignored);
}

std::string plainOf(const std::string& bytes) {
    // As the file store reads them: up to the first zero byte, then unscrambled.
    return Utils::decrypt(bytes.substr(0, bytes.find('\0')));
}

}  // namespace

bool readFolder(const std::string& folder, Files& files, PlayerText& error) {
    Files read;
    for (const std::string& name : fileNames()) {
        std::string bytes;
        // An empty file is what a first start leaves behind for a save not yet written.
        if (!engine::FileUtils::readRegularFile(inFolder(folder, name), bytes) || bytes.empty()) continue;
        read[name] = plainOf(bytes);
    }
    PlayerText problem;
    if (!filesReadable(read, problem)) {
        if (read.count(SAVE_USER_FILE))
            error = PlayerText("The saved game in {folder} is damaged ({problem}).")
                        .with("folder", folder)
                        .with("problem", problem);
        else
            error = PlayerText("There is no saved game in {folder}.").with("folder", folder);
        return false;
    }
    files = std::move(read);
    return true;
}

bool readFolderAsItIs(const std::string& folder, Files& files, Files& stored) {
    files.clear();
    stored.clear();
    for (const std::string& name : folderFileNames()) {
        std::string bytes;
        if (engine::FileUtils::readRegularFile(inFolder(folder, name), bytes)) stored[name] = bytes;
    }
    // What the game itself would load: each file, or its good copy where the file is not good.
    for (const std::string& name : fileNames()) {
        for (const std::string& source : {name, name + ".bak"}) {
            auto it = stored.find(source);
            if (it == stored.end() || it->second.empty() || !loadsAs(name, plainOf(it->second))) continue;
            files[name] = plainOf(it->second);
            break;
        }
    }
    return !stored.empty();
}

bool writeFolder(const std::string& folder, const Files& files, PlayerText& error, const Files* stored,
                 bool* backedUp) {
    if (backedUp) *backedUp = false;
    const std::string backupPath = inFolder(folder, BACKUP_FILE);
    std::vector<Utils::FileChange> changes;
    // First of all the game as it stands, byte for byte, in a text that imports back; the backup
    // an earlier import left moves up one.
    Files currentFiles, currentStored;
    if (readFolderAsItIs(folder, currentFiles, currentStored)) {
        std::string previous;
        if (engine::FileUtils::readRegularFile(backupPath, previous))
            changes.push_back({backupPath + ".1", false, previous});
        changes.push_back({backupPath, false, encode(currentFiles, currentStored) + "\n"});
        if (backedUp) *backedUp = true;
    }
    if (stored && !stored->empty()) {
        // A backup put back: every file exactly as it was, the ones it lacks gone.
        for (const std::string& name : folderFileNames()) {
            auto it = stored->find(name);
            if (it != stored->end()) {
                changes.push_back({inFolder(folder, name), false, it->second});
            } else if (name.find(".damaged") == std::string::npos) {
                changes.push_back({inFolder(folder, name), true, {}});
            }
        }
    } else {
        for (const std::string& name : fileNames()) {
            const std::string path = inFolder(folder, name);
            // The earlier copies of the old game are in the backup; a start that found an imported
            // file damaged must fall back to a good copy of the new one, never to a piece of the old.
            if (auto it = files.find(name); it != files.end()) {
                const std::string bytes = Utils::encrypt(it->second);
                changes.push_back({path, false, bytes});
                changes.push_back({path + ".bak", false, bytes});
            } else {
                changes.push_back({path, true, {}});
                changes.push_back({path + ".bak", true, {}});
            }
        }
    }
    std::string why;
    if (!Utils::replaceFiles(changes, why)) {
        error = PlayerText("Could not import: {reason}. Nothing was changed.").with("reason", why);
        if (backedUp) *backedUp = false;
        return false;
    }
    return true;
}

bool exportFolder(const std::string& folder, std::string& text, PlayerText& error) {
    Files files;
    if (!readFolder(folder, files, error)) return false;
    text = encode(files);
    return true;
}

bool importText(const std::string& text, const std::string& folder, PlayerText& error, bool* backedUp) {
    Files files, stored;
    if (!decode(text, files, error, &stored)) return false;
    return writeFolder(folder, files, error, &stored, backedUp);
}

// The same in English, for the tools and the logs.
bool decode(const std::string& text, Files& files, std::string& error, Files* stored) {
    PlayerText message;
    const bool ok = decode(text, files, message, stored);
    if (!ok) error = message.english();
    return ok;
}

bool readText(int fd, std::string& text, std::string& error) {
    PlayerText message;
    const bool ok = readText(fd, text, message);
    if (!ok) error = message.english();
    return ok;
}

bool readTextFile(const std::string& path, std::string& text, std::string& error) {
    PlayerText message;
    const bool ok = readTextFile(path, text, message);
    if (!ok) error = message.english();
    return ok;
}

bool readFolder(const std::string& folder, Files& files, std::string& error) {
    PlayerText message;
    const bool ok = readFolder(folder, files, message);
    if (!ok) error = message.english();
    return ok;
}

bool writeFolder(const std::string& folder, const Files& files, std::string& error, const Files* stored,
                 bool* backedUp) {
    PlayerText message;
    const bool ok = writeFolder(folder, files, message, stored, backedUp);
    if (!ok) error = message.english();
    return ok;
}

bool exportFolder(const std::string& folder, std::string& text, std::string& error) {
    PlayerText message;
    const bool ok = exportFolder(folder, text, message);
    if (!ok) error = message.english();
    return ok;
}

bool importText(const std::string& text, const std::string& folder, std::string& error, bool* backedUp) {
    PlayerText message;
    const bool ok = importText(text, folder, message, backedUp);
    if (!ok) error = message.english();
    return ok;
}

}  // namespace SaveBundle
