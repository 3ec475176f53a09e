// Linked into every test program: the process-wide settings the suites rely on, in place before
// main so that running a program by hand behaves as under ctest.
#include <cstdlib>

namespace {

// No display and no sound card needed; a value already set (say, a real driver) is kept. Without
// a GPU, SDL's offscreen window would first try a GL-backed frame buffer through Mesa, which it
// unloads again after keeping memory the leak checker can then no longer trace to a library;
// the software frame buffer it falls back to anyway is what every run here draws into.
const bool driversChosen = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
#ifdef CASH_LSAN_SUPPRESSIONS
    // Programs the suites start (the game itself) check leaks against the same list.
    setenv("LSAN_OPTIONS", "suppressions=" CASH_LSAN_SUPPRESSIONS, 0);
#endif
    return true;
}();

}  // namespace

#ifdef CASH_LSAN_SUPPRESSIONS
// Memory the system libraries keep for the whole process, listed by library (tests/lsan.supp);
// every suite checks leaks against it.
extern "C" const char* __lsan_default_options() {
    return "suppressions=" CASH_LSAN_SUPPRESSIONS;
}
#endif
