#include "support/TestEnv.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "bridge/Analytics.h"
#include "bridge/HostBridge.h"
#include "engine/AudioPlayer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "orbix/OXApplication.h"

namespace testenv {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "cash-test-XXXXXX").string();
    // mkdtemp replaces the X characters in the buffer itself, so pattern holds the real name
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern + "/";
}

TempDir::~TempDir() {
    std::error_code ec;
    // A test may have taken away its folder's write permission, which would block the removal. The
    // error code keeps both calls from throwing out of a destructor.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::string resourceDir() {
    return CASH_RESOURCE_DIR;
}
std::string testDataDir() {
    return CASH_TEST_DATA_DIR;
}
std::string outputDir() {
    std::string dir = CASH_TEST_OUTPUT_DIR;
    fs::create_directories(dir);
    return dir + "/";
}

// A file that cannot be opened reads as empty text.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

ProgramOutcome runProgram(std::vector<std::string> argv,
                          const std::vector<std::pair<std::string, std::string>>& environment) {
    TempDir scratch;
    const std::string outPath = scratch.file("stdout"), errPath = scratch.file("stderr");
    std::vector<char*> args;
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(err, 2);
        // The game takes the system's language: runs speak English whatever the machine's locale,
        // unless a test sets one.
        setenv("LANG", "C", 1);
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) unsetenv(name);
        for (const auto& [name, value] : environment) {
            if (value.empty()) {
                unsetenv(name.c_str());
            } else {
                setenv(name.c_str(), value.c_str(), 1);
            }
        }
        execv(args[0], args.data());
        _exit(127);
    }
    ProgramOutcome outcome;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        outcome.status = WEXITSTATUS(status);
    outcome.out = readFile(outPath);
    outcome.err = readFile(errPath);
    return outcome;
}

void EngineTest::SetUp() {
    auto* files = engine::FileUtils::getInstance();
    files->setResourceRoot(resourceDir());
    files->setWritablePath(writable_.path());
    pool_ = new engine::ScopedAutoreleasePool();
}

void EngineTest::TearDown() {
    // The event framework before the director whose scheduler runs its update; the director
    // before the pool, so its scene leaves the stage while the objects it uses still exist.
    orbix::OXApplication::destroyInstance();
    engine::Director::destroyInstance();
    delete pool_;
    pool_ = nullptr;
    engine::AudioPlayer::destroyInstance();
    HostBridge::destroyInstance();
    Analytics::destroyInstance();
    Analytics::resetApplicationKey();
    engine::FileUtils::destroyInstance();
}

}  // namespace testenv
