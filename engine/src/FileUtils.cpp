/*
 * Finds resource files by name, reads them, and picks the folder for written data. A relative name
 * is tried under each search path in order, then directly under the resource root. Hits stay in
 * found_ until the root or the search paths change. Existence checks and loads share this lookup,
 * so they agree on which file a name means.
 */
#include "engine/FileUtils.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

namespace {
FileUtils* instance = nullptr;

std::string withTrailingSeparator(std::string path) {
    // An empty path stays empty; a slash added to it would turn it into the root folder.
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

std::string joinPath(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return withTrailingSeparator(a) + b;
}
}  // namespace

FileUtils* FileUtils::getInstance() {
    if (!instance) instance = new FileUtils();
    return instance;
}

void FileUtils::destroyInstance() {
    delete instance;
    instance = nullptr;
}

FileUtils::FileUtils() {
    writablePath_ = defaultWritablePath();
}

// The XDG rules: $XDG_DATA_HOME when it is an absolute path (a relative one is to be ignored),
// else ~/.local/share; the home folder from $HOME, else from the password database.
std::string FileUtils::defaultWritablePath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && isAbsolutePath(xdg)) {
        return joinPath(xdg, "cash-clicker/");
    }
    std::string home;
    if (const char* env = std::getenv("HOME"); env && *env) {
        home = env;
    } else if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir) {
        home = entry->pw_dir;
    }
    // With no home folder known, the data goes beside the working directory.
    if (home.empty()) return "./cash-clicker-data/";
    return joinPath(home, ".local/share/cash-clicker/");
}

void FileUtils::setResourceRoot(const std::string& root) {
    resourceRoot_ = root;
    // The remembered paths were built from the old root.
    found_.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
    found_.clear();
}

bool FileUtils::isRegularFile(const std::string& path) {
    std::error_code ec;
    // The error_code form gives false for a missing or unreadable path, where the plain form could
    // throw. Folders are refused too.
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool FileUtils::readRegularFile(const std::string& path, std::string& bytes) {
    if (!isRegularFile(path)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    // Assigned only after the read went through, so bytes is untouched whenever false is returned.
    // An empty file counts as read: the fail bit it causes is set on buffer, not on in.
    bytes = buffer.str();
    return true;
}

bool FileUtils::createDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories also returns false when the folder was already there, so the answer comes
    // from looking at the result.
    return fs::is_directory(path, ec);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (isAbsolutePath(name)) return isRegularFile(name) ? name : std::string();
    // Only hits are remembered: a file that appears later is still found, while a remembered path
    // is not checked on disk again.
    auto known = found_.find(name);
    if (known != found_.end()) return known->second;
    for (const auto& searchPath : searchPaths_) {
        // With root "res", search path "hd" and name "a.png" this tries "res/hd/a.png"; the last
        // resort below is "res/a.png".
        std::string candidate = joinPath(joinPath(resourceRoot_, searchPath), name);
        if (isRegularFile(candidate)) return found_[name] = candidate;
    }
    std::string candidate = joinPath(resourceRoot_, name);
    if (isRegularFile(candidate)) return found_[name] = candidate;
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name, bool* ok) const {
    std::vector<unsigned char> data;
    // Stays false on each early return, which lets a caller tell a missing file from an empty one,
    // as both give no data.
    if (ok) *ok = false;
    std::string path = fullPathForFilename(name);
    if (path.empty()) return data;
    std::ifstream in(path, std::ios::binary);
    if (!in) return data;
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (ok) *ok = !in.bad();
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& name, bool* ok) const {
    auto data = getDataFromFile(name, ok);
    return std::string(data.begin(), data.end());
}

std::string FileUtils::getWritablePath() const {
    // The folder is made on request, not in the constructor; the path is returned whether or not
    // that worked.
    createDirectories(writablePath_);
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = withTrailingSeparator(path);
}

}  // namespace engine
