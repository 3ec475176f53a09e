#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Finds packaged resources and the writable directory.
// A relative name resolves to root/searchPath/name for each search path in order, then root/name.
// An absolute name is taken as it is. A relative name once found is remembered until the root or
// the search paths change: the packaged resources do not move while the game runs, and sounds are
// looked up on every tap.
class FileUtils {
public:
    static FileUtils* getInstance();
    static void destroyInstance();

    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return resourceRoot_; }

    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The full path of a resource, or an empty text when it exists nowhere.
    std::string fullPathForFilename(const std::string& name) const;
    // Whether the name resolves to an existing regular file.
    bool isFileExist(const std::string& name) const;

    // Whole-file reads of a name as resolved above; empty (and *ok false) when unreadable.
    std::vector<unsigned char> getDataFromFile(const std::string& name, bool* ok = nullptr) const;
    std::string getStringFromFile(const std::string& name, bool* ok = nullptr) const;

    // The folder for saves, always with a trailing separator; created on first request.
    // Defaults to $XDG_DATA_HOME/cash-clicker/ (else ~/.local/share/cash-clicker/).
    std::string getWritablePath() const;
    // The same folder's name without making it: no file system call, for callers that only compare
    // or join names many times a frame.
    const std::string& getWritablePathName() const { return writablePath_; }
    void setWritablePath(const std::string& path);
    // That default as the environment gives it now; a relative $XDG_DATA_HOME does not count.
    static std::string defaultWritablePath();

    // Where the writable directory is only a copy of storage kept elsewhere (the browser's), the
    // platform hears of every file written there, to copy it back to that storage.
    void setWritableChangedHandler(std::function<void()> handler) { writableChanged_ = std::move(handler); }
    // Called by whoever has just replaced a file in the writable directory.
    void notifyWritableChanged() const {
        if (writableChanged_) writableChanged_();
    }
    // Why what is written to the writable directory will not outlive the run (the browser refused
    // its storage, say), in a few words for the player; empty while it is kept.
    void setWritableProblem(const std::string& problem) { writableProblem_ = problem; }
    const std::string& getWritableProblem() const { return writableProblem_; }

    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }
    static bool isRegularFile(const std::string& path);
    // The whole of a regular file (a link is followed) into bytes; false, with bytes untouched,
    // for anything else or a read that fails.
    static bool readRegularFile(const std::string& path, std::string& bytes);
    static bool createDirectories(const std::string& path);

private:
    FileUtils();
    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    std::function<void()> writableChanged_;
    std::string writableProblem_;
    mutable std::unordered_map<std::string, std::string> found_;
};

}  // namespace engine
