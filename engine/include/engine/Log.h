#pragma once

#include <string>
#include <vector>

namespace engine {

// Writes one line (a newline is added) to stderr, or to the innermost LogCapture.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A program's name, put before every line log writes to stderr ("cash-clicker: ..."), so a user
// can tell whose lines they are; empty (the start) for none. Captured lines never carry it.
void setLogProgram(const std::string& name);

// While alive, log lines are collected here instead of going to stderr. Captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // Number of captured lines that contain the given text.
    size_t count(const std::string& text) const;
    bool contains(const std::string& text) const { return count(text) > 0; }
    void clear() { lines_.clear(); }

private:
    friend void log(const char* format, ...);
    std::vector<std::string> lines_;
    LogCapture* outer_;
};

}  // namespace engine
