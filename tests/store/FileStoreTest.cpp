#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "data/FileStore.h"
#include "data/ScrambleKey.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "support/TestEnv.h"

namespace {

namespace fs = std::filesystem;

// Every test runs with a known key, its own writable folder and its own packaged folder.
class FileStoreTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        // The base class has to run first: it points the resource root at the real packaged
        // resources, and the next line replaces that with this test's own empty folder.
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(packaged_.path());
        ASSERT_TRUE(ScrambleKey::set("pw"));
    }
    // The write function and the key outlive the fixture object. A test that stops early at a
    // failed assertion would otherwise leave its failing disk in place for the tests after it.
    void TearDown() override {
        Utils::setWriteFunction(nullptr);
        ScrambleKey::reset();
        EngineTest::TearDown();
    }
    std::string stored(const std::string& name) { return testenv::readFile(writable_.file(name)); }
    // Counts the direct entries of the folder, hidden files and subfolders included, so a
    // temporary left behind by a write shows up as one too many.
    size_t filesInWritable() {
        return size_t(std::distance(fs::directory_iterator(writable_.path()), fs::directory_iterator()));
    }

    testenv::TempDir packaged_;
};

// The two key letters fold into one byte: 0x70 XOR 0x77 is 7. It must follow the key set in SetUp,
// or the expected bytes below no longer match.
const char MIX = 'p' ^ 'w';

TEST_F(FileStoreTest, ScrambleXorsEveryByteWithBothLettersAndIsItsOwnInverse) {
    std::string all;
    // Covers each possible byte value, including zero and those above 127, so neither a text
    // terminator nor the sign of char can change the result unnoticed.
    for (int c = 0; c < 256; ++c) all.push_back(char(c));
    for (const std::string& text : {std::string(), std::string("{\"money\": \"12\"}\n"), all}) {
        const std::string once = Utils::encrypt(text);
        ASSERT_EQ(once.size(), text.size());
        // XOR promotes both sides to int, so the cast brings the value back to one char for
        // comparing. For example '{' is 0x7b and becomes 0x7c, which is '|'.
        for (size_t i = 0; i < text.size(); ++i) EXPECT_EQ(once[i], char(text[i] ^ MIX));
        EXPECT_EQ(Utils::decrypt(once), text);
        EXPECT_EQ(Utils::encrypt(once), text);
        // Decrypting plain text scrambles it: both functions apply the same XOR, so the order in
        // which they are called does not matter.
        EXPECT_EQ(Utils::decrypt(text), once);
    }
}

TEST(ScrambleKeyTest, AcceptsOnlyTwoDifferentLowerCaseLettersWithAStorableXor) {
    struct Case {
        const char* key;
        bool valid;
    } cases[] = {
        {"kr", true},  {"ab", true},  {"zy", true},  {"aa", false},  // XOR 0: every byte unchanged
        {"ah", false}, {"ak", false}, {"al", false},                 // XOR 9, 10, 13: tab, line feed, return
        {"aB", false}, {"a1", false}, {"a", false},  {"abc", false}, {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ScrambleKey::isValid(c.key), c.valid) << c.key;
}

TEST(ScrambleKeyTest, EnvironmentKeyIsUsedWhenValidAndIgnoredWithoutShowingItWhenNot) {
    // The reset makes the next get() choose a key afresh instead of returning one that an earlier
    // test set.
    ScrambleKey::reset();
    const std::string builtIn = ScrambleKey::get();

    setenv("CASH_SCRAMBLE_KEY", "qz", 1);
    ScrambleKey::reset();
    EXPECT_EQ(ScrambleKey::get(), "qz");

    {
        engine::LogCapture log;
        // "qq" is refused because its letters XOR to 0, which would store the text readable.
        setenv("CASH_SCRAMBLE_KEY", "qq", 1);
        ScrambleKey::reset();
        EXPECT_EQ(ScrambleKey::get(), builtIn);
        // A second get() must not report the refused variable again; the single line expected
        // below covers both calls.
        EXPECT_EQ(ScrambleKey::get(), builtIn);
        ASSERT_EQ(log.lines().size(), 1u);
        // The log may tell that a key was ignored, but must contain neither the refused key nor
        // the one used in its place.
        EXPECT_EQ(log.count("qq"), 0u);
        EXPECT_EQ(log.count(builtIn), 0u);
    }

    // A refused set() leaves the current key in force rather than clearing it.
    EXPECT_FALSE(ScrambleKey::set("xx"));
    EXPECT_EQ(ScrambleKey::get(), builtIn);
    // The variable goes before the reset, so that the next key chosen in this process does not
    // come from this test.
    unsetenv("CASH_SCRAMBLE_KEY");
    ScrambleKey::reset();
}

TEST_F(FileStoreTest, WrittenTextIsStoredScrambledAndReadsBack) {
    // The line feed matters: 10 XOR 7 is 13, a carriage return, so a text-mode translation of line
    // ends would break the round trip.
    const std::string text = "{\"achievements\": [0,\n2]}";
    ASSERT_TRUE(Utils::writeFile(text, "statusAchievement.dat", true));
    EXPECT_EQ(stored("statusAchievement.dat"), Utils::encrypt(text));
    EXPECT_EQ(Utils::readFile("statusAchievement.dat", false, true), text);

    ASSERT_TRUE(Utils::writeFile(text, "plain.dat", false));
    EXPECT_EQ(stored("plain.dat"), text);
    EXPECT_EQ(Utils::readFile("plain.dat", false, false), text);
}

TEST_F(FileStoreTest, EmptyFileReadsAsEmptyTextEitherWay) {
    testenv::writeFile(writable_.file("counter.dat"), "");
    EXPECT_EQ(Utils::readFile("counter.dat", false, true), "");
    EXPECT_EQ(Utils::readFile("counter.dat", false, false), "");
    ASSERT_TRUE(Utils::writeFile("", "user.dat", true));
    EXPECT_EQ(stored("user.dat"), "");
}

// The zero arises from 7 XOR 7. The seven characters before it are returned and "tail" is lost,
// although all of it is in the file.
TEST_F(FileStoreTest, ReadingStopsAtTheFirstZeroByte) {
    // A plain byte equal to the key's XOR is stored as zero, so the text is cut there.
    testenv::writeFile(writable_.file("user.dat"), Utils::encrypt(std::string("{\"a\":1}") + MIX + "tail"));
    EXPECT_EQ(Utils::readFile("user.dat", false, true), "{\"a\":1}");
}

TEST_F(FileStoreTest, CopyFromBundleReplacesAChangedCopyWithThePackagedOne) {
    testenv::writeFile(packaged_.file("character.dat"), Utils::encrypt("{\"characters\": []}"));
    testenv::writeFile(writable_.file("character.dat"), Utils::encrypt("{\"tampered\": true}"));
    EXPECT_EQ(Utils::readFile("character.dat", true, true), "{\"characters\": []}");
    // Reading with the copy flag also writes: the packaged bytes, still scrambled, replace those
    // in the writable folder. Files holding a player's progress must therefore be read without it.
    EXPECT_EQ(stored("character.dat"), Utils::encrypt("{\"characters\": []}"));
}

TEST_F(FileStoreTest, SaveInTheWritableFolderWinsOverAPackagedOneWithoutCopy) {
    testenv::writeFile(packaged_.file("user.dat"), Utils::encrypt("packaged"));
    testenv::writeFile(writable_.file("user.dat"), Utils::encrypt("saved"));
    EXPECT_EQ(Utils::readFile("user.dat", false, true), "saved");

    // This name has no file in the writable folder, so the same call falls back to the packaged
    // one.
    testenv::writeFile(packaged_.file("counter.dat"), Utils::encrypt("packaged"));
    EXPECT_EQ(Utils::readFile("counter.dat", false, true), "packaged");
}

TEST_F(FileStoreTest, FileThatExistsNowhereLeavesAnEmptyFileAndReadsEmpty) {
    EXPECT_EQ(Utils::readFile("user.dat", false, true), "");
    // The read has a side effect: it creates the file it did not find, with no bytes in it.
    // Existence alone therefore does not tell that something was saved.
    EXPECT_TRUE(engine::FileUtils::isRegularFile(writable_.file("user.dat")));
    EXPECT_EQ(stored("user.dat"), "");
}

TEST_F(FileStoreTest, FolderInPlaceOfAFileReadsAsEmptyText) {
    // A folder opens for reading and reports an enormous size on some file systems.
    fs::create_directory(writable_.file("user.dat"));
    engine::LogCapture log;
    EXPECT_EQ(Utils::readFile("user.dat", false, true), "");
    EXPECT_EQ(Utils::readFile("user.dat", true, false), "");
    EXPECT_TRUE(fs::is_directory(writable_.file("user.dat")));
}

TEST_F(FileStoreTest, NamesWithADirectoryPartAreRefused) {
    engine::LogCapture log;
    EXPECT_FALSE(Utils::writeFile("x", "../escape.dat", true));
    EXPECT_EQ(Utils::readFile("sub/user.dat", true, true), "");
    // The writable path ends with a separator, so this names a file in the parent folder, where
    // the write would have landed if the name had been joined unchecked.
    EXPECT_FALSE(fs::exists(writable_.path() + "../escape.dat"));
    // One line for the refused write and one for the refused read.
    EXPECT_EQ(log.lines().size(), 2u);
}

// Links: one to a regular file in the folder is followed and kept; one to a file elsewhere, a
// FIFO, a device or a folder is refused, the write fails with a reason, and nothing is replaced.
TEST_F(FileStoreTest, LinkInTheFolderIsFollowedAndKept) {
    testenv::writeFile(writable_.file("real.dat"), Utils::encrypt("{\"money\": \"1\"}"));
    // The target is relative, so it is resolved from the folder that holds the link and stays
    // inside it.
    fs::create_symlink("real.dat", writable_.file("user.dat"));
    ASSERT_TRUE(Utils::writeFile("{\"money\": \"2\"}", "user.dat", true));
    EXPECT_TRUE(fs::is_symlink(writable_.file("user.dat")));
    EXPECT_EQ(stored("real.dat"), Utils::encrypt("{\"money\": \"2\"}"));
    EXPECT_EQ(Utils::readFile("user.dat", false, true), "{\"money\": \"2\"}");
    EXPECT_TRUE(Utils::hasStoredFile("user.dat"));
}

// Runs the same read, query and write against each kind of node. The FIFO and the folder are made
// before the loop because some of the links point at them.
TEST_F(FileStoreTest, NodesThatAreNotRegularFilesInTheFolderAreNeverReadNorReplaced) {
    testenv::TempDir elsewhere;
    testenv::writeFile(elsewhere.file("other.dat"), "someone else's file");
    ASSERT_EQ(::mkfifo(writable_.file("fifo").c_str(), 0600), 0);
    fs::create_directory(writable_.file("folder"));
    struct Case {
        const char* name;
        // Creates the link under the given path; null means the node itself already stands there.
        // The loop also uses this to know whether a link is expected afterwards.
        std::function<void(const std::string&)> make;
        // The type found after following the link, so for a link it is the type of its target.
        fs::file_type kind;
        const char* reason;
    } cases[] = {
        {"fifo", nullptr, fs::file_type::fifo, "is not a regular file"},
        {"link-fifo.dat", [&](const std::string& p) { fs::create_symlink(writable_.file("fifo"), p); },
         fs::file_type::fifo, "is not a regular file"},
        {"link-null.dat", [](const std::string& p) { fs::create_symlink("/dev/null", p); },
         fs::file_type::character, "is not a regular file"},
        {"link-folder.dat", [&](const std::string& p) { fs::create_symlink(writable_.file("folder"), p); },
         fs::file_type::directory, "is not a regular file"},
        {"folder", nullptr, fs::file_type::directory, "is not a regular file"},
        {"link-out.dat", [&](const std::string& p) { fs::create_symlink(elsewhere.file("other.dat"), p); },
         fs::file_type::regular, "links outside the save folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writable_.file(c.name);
        if (c.make) c.make(path);
        // A fresh capture for each case, so the name searched for below has to come from this
        // round.
        engine::LogCapture log;
        // A FIFO would hold a plain open for ever: reading must not even try.
        EXPECT_EQ(Utils::readFile(c.name, false, true), "");
        EXPECT_FALSE(Utils::hasStoredFile(c.name));
        EXPECT_FALSE(Utils::writeFile("{\"money\": \"2\"}", c.name, true));
        EXPECT_NE(Utils::getLastWriteError().find(c.reason), std::string::npos) << Utils::getLastWriteError();
        // status() follows links and symlink_status() does not. Together they show that the target
        // kept its type and that the link was not swapped for a regular file.
        EXPECT_EQ(fs::status(path).type(), c.kind);
        EXPECT_EQ(fs::symlink_status(path).type() == fs::file_type::symlink, c.make != nullptr);
        EXPECT_TRUE(log.contains(c.name));
    }
    // Of all the targets only this one is a regular file with content, so a write that followed
    // the link would show here.
    EXPECT_EQ(testenv::readFile(elsewhere.file("other.dat")), "someone else's file");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// A device node of our own, where the system lets us make one (root, no container limits).
TEST_F(FileStoreTest, PrivateDeviceNodeIsLeftAlone) {
    const std::string path = writable_.file("user.dat");
    if (::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
        GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
    }
    engine::LogCapture log;
    EXPECT_EQ(Utils::readFile("user.dat", false, true), "");
    EXPECT_FALSE(Utils::writeFile("{}", "user.dat", true));
    EXPECT_TRUE(fs::is_character_file(path));
}

TEST_F(FileStoreTest, TemporariesOfAnInterruptedWriteAreRemovedOnce) {
    // The names that count are a dot, a file name, ".tmp-" and six characters.
    for (const char* name : {".user.dat.tmp-AbC123", ".counter.dat.bak.tmp-zzzzzz"}) {
        testenv::writeFile(writable_.file(name), "half a save");
    }
    // Look-alikes are the player's own files.
    for (const char* name : {"user.dat.tmp-AbC123", ".user.dat.tmp-short", ".tmp-AbC123"}) {
        testenv::writeFile(writable_.file(name), "keep");
    }
    // The name fits the pattern, but it belongs to a folder, and only files are removed.
    fs::create_directory(writable_.file(".dir.tmp-ABCDEF"));
    engine::LogCapture log;
    EXPECT_EQ(Utils::removeStaleTemporaries(), 2);
    // Three look-alikes and the folder remain.
    EXPECT_EQ(filesInWritable(), 4u);
    // One line sums up both removals. It is counted before the second call, which finds nothing to
    // remove.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(Utils::removeStaleTemporaries(), 0);
}

TEST_F(FileStoreTest, FirstTouchOfAFolderSweepsItsTemporaries) {
    testenv::TempDir other;
    testenv::writeFile(other.file(".user.dat.tmp-AbC123"), "half a save");
    // Nothing here calls removeStaleTemporaries(); the read that follows has to trigger the sweep
    // for the new folder by itself.
    engine::FileUtils::getInstance()->setWritablePath(other.path());
    engine::LogCapture log;
    EXPECT_EQ(Utils::readFile("user.dat", false, true), "");
    EXPECT_FALSE(fs::exists(other.file(".user.dat.tmp-AbC123")));
}

TEST_F(FileStoreTest, KeptCopiesAreExactAndRotateUpToTheirGenerations) {
    // The length is given because a plain literal would end at the zero: 5 characters, the zero
    // and 11 more make 17.
    const std::string raw("bytes\0with a zero", 17);
    testenv::writeFile(writable_.file("user.dat"), raw);
    ASSERT_TRUE(Utils::keepCopy("user.dat", "user.dat.damaged", 3));
    EXPECT_EQ(stored("user.dat.damaged"), raw);
    // The same bytes again make no second copy.
    ASSERT_TRUE(Utils::keepCopy("user.dat", "user.dat.damaged", 3));
    EXPECT_FALSE(fs::exists(writable_.file("user.dat.damaged.1")));
    // With three generations the names are the plain one, ".1" and ".2". After "two" and "three"
    // the first bytes have moved to ".2"; "four" pushes them out, and no ".3" appears.
    for (const char* next : {"two", "three", "four"}) {
        testenv::writeFile(writable_.file("user.dat"), next);
        ASSERT_TRUE(Utils::keepCopy("user.dat", "user.dat.damaged", 3));
    }
    EXPECT_EQ(stored("user.dat.damaged"), "four");
    EXPECT_EQ(stored("user.dat.damaged.1"), "three");
    EXPECT_EQ(stored("user.dat.damaged.2"), "two");
    EXPECT_FALSE(fs::exists(writable_.file("user.dat.damaged.3")));
}

// One copy is a second name of the file where links work: it must still hold the old bytes once
// the file is saved again, and a copy name that is a link or a folder is treated as before.
TEST_F(FileStoreTest, ASingleCopyKeepsTheOldBytesWhenTheFileIsSavedAgain) {
    ASSERT_TRUE(Utils::writeFile("first", "user.dat", false));
    ASSERT_TRUE(Utils::keepCopy("user.dat", "user.dat.bak", 1));
    // While the copy shares its data with the file, writing into that file in place would change
    // both. The save has to put a new file under the name.
    ASSERT_TRUE(Utils::writeFile("second", "user.dat", false));
    EXPECT_EQ(stored("user.dat.bak"), "first");
    ASSERT_TRUE(Utils::keepCopy("user.dat", "user.dat.bak", 1));
    // Keeping a copy that is already up to date must succeed too, and must not disturb the copy or
    // the file.
    ASSERT_TRUE(Utils::keepCopy("user.dat", "user.dat.bak", 1));
    ASSERT_TRUE(Utils::writeFile("third", "user.dat", false));
    EXPECT_EQ(stored("user.dat.bak"), "second");
    EXPECT_EQ(stored("user.dat"), "third");

    // A copy name that links to a file of the folder writes that file, and keeps the link.
    testenv::writeFile(writable_.file("elsewhere"), "old");
    // create_symlink fails on a name that exists, so the earlier copy has to go first.
    fs::remove(writable_.file("user.dat.bak"));
    fs::create_symlink("elsewhere", writable_.file("user.dat.bak"));
    ASSERT_TRUE(Utils::keepCopy("user.dat", "user.dat.bak", 1));
    EXPECT_TRUE(fs::is_symlink(writable_.file("user.dat.bak")));
    EXPECT_EQ(stored("elsewhere"), "third");

    // A folder under the copy's name is left alone.
    fs::remove(writable_.file("user.dat.bak"));
    fs::create_directory(writable_.file("user.dat.bak"));
    engine::LogCapture log;
    EXPECT_FALSE(Utils::keepCopy("user.dat", "user.dat.bak", 1));
    EXPECT_TRUE(fs::is_directory(writable_.file("user.dat.bak")));
    // The refused copy must not leave its temporary behind either.
    for (const auto& entry : fs::directory_iterator(writable_.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

// The write mend: a failure at any point keeps the previous save and leaves no debris.
ssize_t diskFull(int, const void*, size_t) {
    errno = ENOSPC;
    return -1;
}

// Accepts one byte per call and reports it truthfully, so a caller that ignores the returned count
// would store only the first byte.
ssize_t oneByteAtATime(int fd, const void* data, size_t size) {
    return ::write(fd, data, size ? 1 : 0);
}

// Counts the calls of interruptedTwice. It has to be set to 0 before each use, since from 2
// upwards no call is interrupted any more.
int interruptions = 0;
ssize_t interruptedTwice(int fd, const void* data, size_t size) {
    // Calls seeing 0 and 1 fail with EINTR; the third sees 2 and really writes.
    if (interruptions++ < 2) {
        errno = EINTR;
        return -1;
    }
    return ::write(fd, data, size);
}

TEST_F(FileStoreTest, FailedWriteKeepsThePreviousFileAndLogsOneLine) {
    ASSERT_TRUE(Utils::writeFile("{\"money\": \"500\"}", "user.dat", true));
    Utils::setWriteFunction(diskFull);
    engine::LogCapture log;
    EXPECT_FALSE(Utils::writeFile("{\"money\": \"999999\"}", "user.dat", true));
    EXPECT_EQ(Utils::readFile("user.dat", false, true), "{\"money\": \"500\"}");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("user.dat"));
    // Only user.dat itself remains, so the failed write removed its temporary.
    EXPECT_EQ(filesInWritable(), 1u);
}

// The browser's folder is a copy of storage kept elsewhere: every write there is announced, and a
// folder that storage does not keep makes each save fail with its reason, the file still written.
TEST_F(FileStoreTest, WritesAreAnnouncedAndFailWhileTheFolderIsNotKept) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    int announced = 0;
    files->setWritableChangedHandler([&announced] { ++announced; });
    ASSERT_TRUE(Utils::writeFile("{\"money\": \"1\"}", "user.dat", true));
    EXPECT_EQ(announced, 1);

    files->setWritableProblem("this browser keeps no data for this page");
    engine::LogCapture log;
    EXPECT_FALSE(Utils::writeFile("{\"money\": \"2\"}", "user.dat", true));
    EXPECT_EQ(Utils::getLastWriteError(), "this browser keeps no data for this page");
    EXPECT_EQ(Utils::readFile("user.dat", false, true), "{\"money\": \"2\"}");
    EXPECT_TRUE(log.contains("user.dat"));
    EXPECT_EQ(announced, 2);

    files->setWritableProblem("");
    EXPECT_TRUE(Utils::writeFile("{\"money\": \"3\"}", "user.dat", true));
    EXPECT_EQ(Utils::getLastWriteError(), "");
    // A write that fails before the rename announces nothing.
    Utils::setWriteFunction(diskFull);
    EXPECT_FALSE(Utils::writeFile("{\"money\": \"4\"}", "user.dat", true));
    EXPECT_EQ(announced, 3);
    files->setWritableChangedHandler(nullptr);
}

TEST_F(FileStoreTest, ShortAndInterruptedWritesStillStoreTheWholeText) {
    // Long enough that the one-byte function needs 5000 successful calls, each continuing where
    // the last one stopped.
    const std::string text(5000, 'x');
    Utils::setWriteFunction(oneByteAtATime);
    ASSERT_TRUE(Utils::writeFile(text, "counter.dat", false));
    EXPECT_EQ(stored("counter.dat"), text);
    interruptions = 0;
    Utils::setWriteFunction(interruptedTwice);
    ASSERT_TRUE(Utils::writeFile("again", "counter.dat", false));
    EXPECT_EQ(stored("counter.dat"), "again");
}

TEST_F(FileStoreTest, PackagedTableIsReadEvenWhenItsCopyCannotBeStored) {
    const std::string table = "{\"characters\": [1, 2]}";
    testenv::writeFile(packaged_.file("character.dat"), Utils::encrypt(table));

    // A full disk must not hand back the copy an older version left behind.
    testenv::writeFile(writable_.file("character.dat"), Utils::encrypt("{\"characters\": []}"));
    Utils::setWriteFunction(diskFull);
    EXPECT_EQ(Utils::readFile("character.dat", true, true), table);
    // The disk works again, so the second half depends on the impossible folder alone.
    Utils::setWriteFunction(nullptr);

    // Nor may a writable folder that cannot be made leave the game without its tables.
    testenv::writeFile(writable_.file("blocker"), "a regular file");
    // A folder cannot be created below a regular file, whatever the user's rights, so this also
    // fails when the tests run as root.
    engine::FileUtils::getInstance()->setWritablePath(writable_.file("blocker") + "/saves");
    EXPECT_EQ(Utils::readFile("character.dat", true, true), table);
    // Without unscrambling, the packaged bytes come back just as they are stored.
    EXPECT_EQ(Utils::readFile("character.dat", true, false), Utils::encrypt(table));
}

TEST_F(FileStoreTest, WritableFolderThatCannotExistFailsWithOneLine) {
    testenv::writeFile(writable_.file("blocker"), "a regular file");
    engine::FileUtils::getInstance()->setWritablePath(writable_.file("blocker") + "/saves");
    engine::LogCapture log;
    EXPECT_FALSE(Utils::writeFile("{}", "user.dat", true));
    // Counted before the read below, so the single line belongs to the write alone.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(Utils::readFile("user.dat", false, true), "");
}

}  // namespace
