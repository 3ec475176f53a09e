#include "app/QuitSignals.h"

#include <signal.h>
#include <unistd.h>

namespace {

// Only async-signal-safe calls here: SDL's own SIGTERM handler notes the quit, and its event loop
// turns it into the quit event on the main thread.
void onHangUp(int) {
    ::kill(::getpid(), SIGTERM);
}

}  // namespace

namespace QuitSignals {

void install() {
    // nohup and the like ignore SIGHUP on purpose: then the game plays on.
    struct sigaction current {};
    if (::sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
    struct sigaction action {};
    action.sa_handler = onHangUp;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGHUP, &action, nullptr);
}

}  // namespace QuitSignals
