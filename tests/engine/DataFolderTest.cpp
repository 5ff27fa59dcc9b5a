// The data folder: whole-file atomic writes and keeping unreadable files aside.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "engine/files/DataFolder.h"
#include "engine/core/Log.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

// Runs the data folder against a real directory and compares what calls return, what can be read
// back and which names remain. The names come from entriesOf, a set because directory iteration
// has no fixed order, so a leftover temporary file or a lost original shows up as a difference.
// Failures are provoked through the operating system: a directory in the way, a lowered file size
// limit, a full device. A log capture has to exist before the call whose message it checks.
std::set<std::string> entriesOf(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename());
    return names;
}

TEST(DataFolder, WriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    for (const bool sync : {false, true}) {
        SCOPED_TRACE(sync ? "with fsync" : "without fsync");
        TestEngine test;
        // Built directly instead of taken from the engine, because the fsync choice is a
        // constructor argument.
        const engine::DataFolder folder(test.dataDir(), sync);

        ASSERT_TRUE(folder.write("save.json", "a long first content"));
        // Shorter than the first content on purpose: overwriting in place without truncating would
        // read back as "shortg first content".
        ASSERT_TRUE(folder.write("save.json", "short"));

        EXPECT_EQ(folder.read("save.json"), "short");
        EXPECT_EQ(entriesOf(test.dataDir()), (std::set<std::string>{"save.json"}));
    }
}

TEST(DataFolder, ReadOfAMissingFileOrAFolderGivesNothing) {
    TestEngine test;
    const auto& folder = test.engine().dataFolder();
    // A folder is present on disk under its name, yet has to look the same as a name that was
    // never written.
    std::filesystem::create_directory(test.dataDir() / "a folder");
    for (const char* name : {"never written", "a folder"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(folder.read(name), std::nullopt);
        EXPECT_FALSE(folder.exists(name));
    }
}

TEST(DataFolder, AWriteThatCannotBeRenamedIntoPlaceFails) {
    TestEngine test;
    const auto& folder = test.engine().dataFolder();
    // A file cannot be renamed onto a directory, so the write fails at its last step, when the
    // temporary file already exists and has to be removed.
    std::filesystem::create_directory(test.dataDir() / "save.json");
    engine::LogCapture log;

    EXPECT_FALSE(folder.write("save.json", "new"));

    EXPECT_TRUE(log.contains("cannot write " + folder.pathOf("save.json")));
    EXPECT_TRUE(std::filesystem::is_directory(test.dataDir() / "save.json"));
    EXPECT_EQ(entriesOf(test.dataDir()), (std::set<std::string>{"save.json"}));
}

// Lowers the largest file this process may write, as a full disk would stop a write half way.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Ignored before the limit drops, since the default action of SIGXFSZ ends the process.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
        rlimit lowered = saved_;
        // Only the soft limit changes; with the hard limit untouched, the destructor may raise it
        // again without privileges.
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Undoes the constructor in reverse: the limit rises first, so the old signal handling never
    // meets the lowered limit.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(DataFolder, AWriteCutShortKeepsTheOldContent) {
    TestEngine test;
    const auto& folder = test.engine().dataFolder();
    ASSERT_TRUE(folder.write("save.json", "old"));
    engine::LogCapture log;

    // Starts as true so that the expectation below can pass only through the result of the write.
    bool written = true;
    {
        // The scope ends before the expectations, so reading back and reporting run under the
        // normal limit. Of the 4096 bytes, at most 1024 fit.
        const FileSizeLimit limit(1024);
        written = folder.write("save.json", std::string(4096, 'n'));
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(folder.read("save.json"), "old");
    EXPECT_EQ(entriesOf(test.dataDir()), (std::set<std::string>{"save.json"}));
    // The reason in the log must be that of the failed write, not of the cleanup after it.
    EXPECT_TRUE(log.contains(std::strerror(EFBIG)));
}

TEST(DataFolder, AFullDiskFailsTheWriteAndIsCounted) {
    TestEngine test;
    const auto& folder = test.engine().dataFolder();
    ASSERT_TRUE(folder.write("save.json", "old"));
    // A successful write leaves the counter at zero, so the 1 below comes from the failed write
    // alone.
    EXPECT_EQ(folder.failedWrites(), 0);
    // The temporary file lands on a device that is always full.
    std::filesystem::create_symlink("/dev/full", test.dataDir() / "save.json.tmp");
    engine::LogCapture log;

    // Opening the temporary name follows the link, and writing to the device gives ENOSPC.
    EXPECT_FALSE(folder.write("save.json", "new"));

    EXPECT_EQ(folder.failedWrites(), 1);
    EXPECT_TRUE(log.contains("cannot write " + folder.pathOf("save.json") + ": " + std::strerror(ENOSPC)));
    EXPECT_EQ(folder.read("save.json"), "old");
    // The link itself is gone too; cleanup removes the name in the folder, not the device it
    // points to.
    EXPECT_EQ(entriesOf(test.dataDir()), (std::set<std::string>{"save.json"}));
}

TEST(DataFolder, TheUnfinishedWritesOfAKilledRunAreRemoved) {
    TestEngine test;
    test.writeDataFile("save.json", "kept");
    test.writeDataFile("save.json.tmp", "half");
    test.writeDataFile("preferences.json.tmp", "");
    std::filesystem::create_directory(test.dataDir() / "folder.tmp");  // not a file of a write

    // Two files count, the empty one included; the directory with the same ending is neither
    // counted nor removed.
    EXPECT_EQ(test.engine().dataFolder().removeTemporaryFiles(), 2);

    EXPECT_EQ(entriesOf(test.dataDir()), (std::set<std::string>{"save.json", "folder.tmp"}));
}

TEST(DataFolder, KeepAsideTakesTheFirstFreeBadName) {
    struct Case {
        const char* name;
        std::set<std::string> taken;
        std::set<std::string> takenByFolders;
        std::string expected;
    };
    const Case cases[] = {
        {"none taken", {}, {}, "prefs.bad-1"},
        {"1 taken", {"prefs.bad-1"}, {}, "prefs.bad-2"},
        {"1 and 2 taken", {"prefs.bad-1", "prefs.bad-2"}, {}, "prefs.bad-3"},
        {"a gap is filled", {"prefs.bad-2"}, {}, "prefs.bad-1"},
        {"a folder takes a name too", {}, {"prefs.bad-1"}, "prefs.bad-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine test;
        const auto& folder = test.engine().dataFolder();
        // Each older file holds its own name as content, so one that was overwritten or swapped is
        // noticed at the end of the loop.
        for (const auto& name : c.taken) test.writeDataFile(name, "older " + name);
        for (const auto& name : c.takenByFolders) std::filesystem::create_directory(test.dataDir() / name);
        test.writeDataFile("prefs", "unreadable");

        // The search starts at 1 each time: with only prefs.bad-2 taken the answer is prefs.bad-1,
        // not one past the highest number.
        EXPECT_EQ(folder.keepAside("prefs"), c.expected);

        // The file is moved rather than copied, which frees the original name for a new write.
        EXPECT_FALSE(folder.exists("prefs"));
        EXPECT_EQ(folder.read(c.expected), "unreadable");
        for (const auto& name : c.taken) EXPECT_EQ(folder.read(name), "older " + name);
    }
}

TEST(DataFolder, KeepAsideOfAMissingFileFailsWithALogLine) {
    TestEngine test;
    engine::LogCapture log;

    EXPECT_EQ(test.engine().dataFolder().keepAside("prefs"), std::nullopt);

    EXPECT_TRUE(log.contains("cannot keep " + test.engine().dataFolder().pathOf("prefs") + " aside"));
}

}  // namespace
