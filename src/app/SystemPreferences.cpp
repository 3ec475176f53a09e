#include "app/SystemPreferences.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(int, cashPrefersReducedMotion, (), {
    return typeof matchMedia === "function" && matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
});
// clang-format on

bool SystemPreferences::reducedMotion() {
    return cashPrefersReducedMotion() != 0;
}

bool SystemPreferences::screenReader() {
    return false;
}

#else
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace {

// A slow or stuck gsettings must not hold up the start.
constexpr int ANSWER_MS = 500;

// gsettings' answer, "" when it is not installed, fails or takes too long. A fixed argument list and
// no shell: nothing of the environment reaches a command line.
std::string askGsettings(const char* schemaName, const char* keyName) {
    int out[2];
    if (::pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    std::string schema = schemaName, key = keyName;
    char program[] = "gsettings", get[] = "get";
    char* argv[] = {program, get, schema.data(), key.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string answer;
    if (spawned == 0) {
        pollfd wait{out[0], POLLIN, 0};
        char buffer[64];
        while (answer.size() < 64 && ::poll(&wait, 1, ANSWER_MS) > 0) {
            const ssize_t got = ::read(out[0], buffer, sizeof buffer);
            if (got <= 0) break;
            answer.append(buffer, size_t(got));
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    ::close(out[0]);
    return answer;
}

// Only a GNOME-style desktop session has the keys; elsewhere gsettings would only say it lacks them.
bool onDesktop() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

}  // namespace

bool SystemPreferences::reducedMotion() {
    return onDesktop() &&
           askGsettings("org.gnome.desktop.interface", "enable-animations").rfind("false", 0) == 0;
}

bool SystemPreferences::screenReader() {
    return onDesktop() &&
           askGsettings("org.gnome.desktop.a11y.applications", "screen-reader-enabled").rfind("true", 0) == 0;
}

#endif
