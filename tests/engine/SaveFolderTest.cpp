// Where the saves go by default: the XDG base-directory rules.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/FileUtils.h"
#include "support/TestEnv.h"

namespace {

// Sets or clears a variable for one test and puts the old value back after it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, because setenv and unsetenv may invalidate
        // the pointer that getenv returned. A variable that was not set leaves old_ empty, which
        // the destructor tells apart from one set to an empty string.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SaveFolder, FollowsXdgDataHomeOnlyWhenItIsAbsolute) {
    // A null xdg stands for a variable that is not set, which ScopedEnv turns into unsetenv.
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/srv/data", "/home/player", "/srv/data/cash-clicker/"},
        {"/srv/data/", "/home/player", "/srv/data/cash-clicker/"},
        {"relative/data", "/home/player", "/home/player/.local/share/cash-clicker/"},
        {"./data", "/home/player", "/home/player/.local/share/cash-clicker/"},
        {"", "/home/player", "/home/player/.local/share/cash-clicker/"},
        {nullptr, "/home/player/", "/home/player/.local/share/cash-clicker/"},
    };
    // A trailing slash must not be doubled: "/srv/data" and "/srv/data/" both give
    // "/srv/data/cash-clicker/". A relative, empty or unset value falls back to .local/share under
    // HOME.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(engine::FileUtils::defaultWritablePath(), c.expected);
    }
}

TEST(SaveFolder, WithoutHomeTakesTheHomeFolderOfTheUser) {
    const passwd* entry = ::getpwuid(::getuid());
    // getpwuid gives null when the user id has no entry, as can happen in a container. There is
    // then no folder to compare with, so the test is skipped and not failed.
    if (!entry || !entry->pw_dir || !*entry->pw_dir) GTEST_SKIP() << "this user has no home folder on record";
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    EXPECT_EQ(engine::FileUtils::defaultWritablePath(),
              std::string(entry->pw_dir) + "/.local/share/cash-clicker/");
}

TEST(SaveFolder, IsWhereTheFileUtilitiesStartOutAndIsMadeOnRequest) {
    testenv::TempDir home;
    ScopedEnv xdg("XDG_DATA_HOME", "not/absolute");
    ScopedEnv homeVariable("HOME", home.path().c_str());
    // An instance left by an earlier test could still hold a path worked out from other variables,
    // so it goes before getInstance makes a new one.
    engine::FileUtils::destroyInstance();
    const std::string expected = home.file(".local/share/cash-clicker/");
    EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    // Dropped again so that later tests do not inherit a path under this test's temporary home.
    engine::FileUtils::destroyInstance();
}

}  // namespace
