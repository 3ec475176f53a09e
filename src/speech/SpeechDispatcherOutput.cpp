#include "speech/SpeechDispatcherOutput.h"

#ifndef __EMSCRIPTEN__

#include <libspeechd.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

SPDConnection* connectionOf(void* connection) {
    return static_cast<SPDConnection*>(connection);
}

}  // namespace

SpeechDispatcherOutput::SpeechDispatcherOutput(std::string socket) : socket_(std::move(socket)) {}

SpeechDispatcherOutput::~SpeechDispatcherOutput() {
    if (connection_) spd_close(connectionOf(connection_));
}

bool SpeechDispatcherOutput::open() {
    if (connection_) return true;
    char* error = nullptr;
    SPDConnection* connection = nullptr;
    if (socket_.empty()) {
        // Single mode: no thread of the library's own; the game needs no word of when a text ends.
        connection = spd_open2("cash-clicker", "main", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
    } else {
        std::vector<char> path(socket_.begin(), socket_.end());
        path.push_back('\0');
        SPDConnectionAddress address{};
        address.method = SPD_METHOD_UNIX_SOCKET;
        address.unix_socket_name = path.data();
        connection = spd_open2("cash-clicker", "main", nullptr, SPD_MODE_SINGLE, &address, 0, &error);
    }
    if (!connection) {
        error_ = error ? error : "no connection";
        std::free(error);
        return false;
    }
    std::free(error);
    connection_ = connection;
    spd_set_data_mode(connection, SPD_DATA_TEXT);
    if (!language_.empty()) spd_set_language(connection, language_.c_str());
    return true;
}

void SpeechDispatcherOutput::say(const std::string& text, bool interrupt) {
    if (!connection_ || text.empty()) return;
    if (interrupt) spd_cancel(connectionOf(connection_));
    // Text priority waits behind what is being said; only the cancel above cuts it short.
    spd_say(connectionOf(connection_), SPD_TEXT, text.c_str());
}

void SpeechDispatcherOutput::setLanguage(const std::string& code) {
    language_ = code;
    if (connection_) spd_set_language(connectionOf(connection_), code.c_str());
}

#endif
