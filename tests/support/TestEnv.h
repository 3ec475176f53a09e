#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Ref.h"

namespace testenv {

// A fresh folder under the system's temporary directory, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // With a trailing separator.
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

// The packaged resource folder the build produced.
std::string resourceDir();
// A folder of small files the tests ship (tests/data).
std::string testDataDir();
// A folder in the build tree where tests may leave output for people to look at.
std::string outputDir();

// Reads and writes whole files by plain path.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);

// What a program run by runProgram did: its exit status (-1 when it did not exit normally) and
// everything it wrote to its standard output and standard error.
struct ProgramOutcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs argv[0] with the arguments, no shell in between, and waits for it, in the C locale (so the
// game speaks English). Each pair of environment sets a variable for the child only; an empty
// value removes it.
ProgramOutcome runProgram(std::vector<std::string> argv,
                          const std::vector<std::pair<std::string, std::string>>& environment = {});

// Base fixture: its own writable folder, the packaged resources as root, a scoped autorelease
// pool, and every engine singleton destroyed afterwards so the next test starts from nothing.
// Suites whose singletons live elsewhere add their own destroyInstance() calls in TearDown.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TempDir writable_;
    engine::ScopedAutoreleasePool* pool_ = nullptr;
};

}  // namespace testenv
