#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {
LogCapture* innermost = nullptr;
std::string& program() {
    static std::string name;
    return name;
}
}  // namespace

void setLogProgram(const std::string& name) {
    program() = name;
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(line.data(), line.size() + 1, format, args);
    va_end(args);

    if (innermost) {
        innermost->lines_.push_back(std::move(line));
    } else {
        if (program().empty()) {
            std::fprintf(stderr, "%s\n", line.c_str());
        } else {
            std::fprintf(stderr, "%s: %s\n", program().c_str(), line.c_str());
        }
    }
}

LogCapture::LogCapture() : outer_(innermost) {
    innermost = this;
}

LogCapture::~LogCapture() {
    // Captures must end in the reverse order of their creation, as nested scopes do.
    innermost = outer_;
}

size_t LogCapture::count(const std::string& text) const {
    // Counts lines, not matches: a line holding the text twice adds one.
    size_t n = 0;
    for (const auto& line : lines_)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
