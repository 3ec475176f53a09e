// Linked into every test program: the process-wide settings the suites rely on, in place before
// main so that running a program by hand behaves as under ctest.
#include <cstdlib>

namespace {

// No display and no sound card needed; a value already set (say, a real driver) is kept.
const bool driversChosen = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace

#ifdef CASH_NO_LEAK_CHECK
// The suites that open SDL's video drivers inherit memory those drivers and the font shaper keep
// for the whole process, which the leak checker cannot tell from ours (their stacks end inside the
// system libraries). They still run with every other sanitizer check; all other suites check leaks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif
