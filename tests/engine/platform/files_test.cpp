/*
 * Exercises whole-file writes, piecewise writes, appends, reads, deletes, folder probing and the
 * clean-up of temporaries, all inside a temporary folder. Failures come from two sources:
 * SimulatedWriteFailure makes a chosen step fail while the object lives, and SmallFilesystem
 * mounts a real small disk where the machine permits it. After a failure the tests look at the
 * error text, at the content of the target and often at the full folder listing, since a leftover
 * temporary would show up there. Each test first puts the old state in place and only then brings
 * in the failure.
 */
#include "engine/platform/files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "engine/platform/write_failure.h"
#include "temp_folder.h"
#include "tests/support/small_filesystem.h"

namespace engine {
namespace {

using Files = testing_platform::TempFolderTest;
using Names = std::set<std::string>;

// Builds a pattern that differs from one 256-byte block to the next, so a lost, repeated or
// swapped block shows up in a comparison. Within a block the value steps by 7; i / 256 shifts the
// next block by one. Byte 0 is 0, and byte 256 is 1792 + 1 = 1793, which is 1 once cut to eight
// bits.
std::string bytesOf(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = char(i * 7 + i / 256);
    return bytes;
}

TEST_F(Files, WriteReplacesTheWholeFileAndLeavesNothingElse) {
    const auto file = dir / "save.json";
    std::string error;
    // Larger than the write buffer, with zero bytes in it, then a shorter one over it.
    const std::string big = bytesOf(200 * 1024 + 3);
    ASSERT_TRUE(writeFile(file, big, error)) << error;
    EXPECT_EQ(readFile(file, error), big);
    ASSERT_TRUE(writeFile(file, "{}", error)) << error;
    EXPECT_EQ(readFile(file, error), "{}");
    ASSERT_TRUE(writeFile(file, "", error)) << error;
    // An empty file reads back as an empty string, which is a different result from the failed
    // read further down.
    EXPECT_EQ(readFile(file, error), "");
    // The whole listing is compared, so a temporary left by any of the three writes would fail
    // here.
    EXPECT_EQ(names(dir), Names{"save.json"});

    ASSERT_TRUE(deleteFile(file, error)) << error;
    EXPECT_TRUE(names(dir).empty());
    EXPECT_TRUE(deleteFile(file, error)) << "a file already gone is no error";
    EXPECT_FALSE(readFile(file, error));
    EXPECT_EQ(error, "cannot read " + file.string() + ": No such file or directory");
}

TEST_F(Files, MissingFoldersAreCreated) {
    std::string error;
    ASSERT_TRUE(writeFile(dir / "a/b/c.txt", "c", error)) << error;
    EXPECT_EQ(contents(dir / "a/b/c.txt"), "c");
}

// Each step of a write failing, with the errors a full disk, a read-only folder or a failing
// device give: the caller hears of it, the old file is whole, no temporary file is left.
TEST_F(Files, AFailedWriteLeavesTheOldFileAndSaysWhy) {
    const auto file = dir / "save.json";
    const struct {
        WriteStep step;
        int errorNumber;
    } cases[] = {
        {WriteStep::Open, EROFS},   {WriteStep::Open, EACCES},  {WriteStep::Write, ENOSPC},
        {WriteStep::Write, EIO},    {WriteStep::Sync, EIO},     {WriteStep::Close, EIO},
        {WriteStep::Rename, EROFS}, {WriteStep::Rename, EXDEV},
    };
    std::string error;
    // The old content is written before any failure is active; without it the checks in the loop
    // would have nothing to preserve.
    ASSERT_TRUE(writeFile(file, "old", error));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::strerror(c.errorNumber));
        // The failure ends with the loop body, so the cases do not overlap and the final write
        // after the loop goes through.
        SimulatedWriteFailure failure(c.step, c.errorNumber);
        // Clearing the text keeps a message from the previous case from passing for this one, as
        // EIO is used by three cases in a row.
        error.clear();
        EXPECT_FALSE(writeFile(file, bytesOf(100 * 1024), error));
        EXPECT_EQ(error, "cannot write " + file.string() + ": " + std::strerror(c.errorNumber));
        // One failure means the chosen step was really reached, and that the write was not tried
        // again behind the caller's back.
        EXPECT_EQ(failure.failures(), 1);
        EXPECT_EQ(contents(file), "old");
        EXPECT_EQ(names(dir), Names{"save.json"});
    }
    ASSERT_TRUE(writeFile(file, "new", error)) << error;
    EXPECT_EQ(contents(file), "new");
}

TEST_F(Files, APieceByPieceFileIsInPlaceOnlyOnceCommitted) {
    const auto file = dir / "input.txt";
    std::string error;
    ASSERT_TRUE(writeFile(file, "old", error));
    std::string expected;
    {
        AtomicFile out;
        ASSERT_TRUE(out.open(file, error)) << error;
        // Each line is its number plus 16 more characters, so the 20000 lines come to 88,890
        // digits + 320,000 = 408,890 bytes. That is far more than the buffer holds, so much of it
        // has gone to disk before the commit.
        for (int i = 0; i < 20000; ++i) {
            const std::string line = std::to_string(i) + " down 0 270 480\n";
            out.write(line);
            expected += line;
        }
        // Checked before the commit: the bytes already written must be in some other file than the
        // target.
        EXPECT_EQ(contents(file), "old");
        ASSERT_TRUE(out.commit(error)) << error;
    }
    EXPECT_EQ(contents(file), expected);
    {
        // Leaving the scope without a commit drops the new content; the listing below shows that
        // its temporary went with it.
        AtomicFile dropped;
        ASSERT_TRUE(dropped.open(file, error));
        dropped.write("never in place");
    }
    EXPECT_EQ(contents(file), expected);
    EXPECT_EQ(names(dir), Names{"input.txt"});
}

TEST_F(Files, AWriteThatFailedOnceFailsTheCommitEvenIfLaterOnesGoThrough) {
    const auto file = dir / "input.txt";
    std::string error;
    AtomicFile out;
    ASSERT_TRUE(out.open(file, error));
    out.write(bytesOf(70 * 1024));  // goes past the buffer, so it reaches the disk now
    {
        // The disk is full for this one write only. The failure object is gone before the next
        // write, so the commit can fail only if the AtomicFile remembered the earlier error.
        SimulatedWriteFailure full(WriteStep::Write, ENOSPC);
        out.write(bytesOf(70 * 1024));
        EXPECT_EQ(full.failures(), 1);
    }
    out.write("more");
    EXPECT_FALSE(out.commit(error));
    EXPECT_EQ(error, "cannot write " + file.string() + ": No space left on device");
    // There was no older file here, so after the failed commit the folder has to be empty: neither
    // target nor temporary.
    EXPECT_TRUE(names(dir).empty());
}

TEST_F(Files, PathsThatCannotHoldAFileAreRefused) {
    std::string error;
    put(dir / "plain", "a regular file");
    std::filesystem::create_directories(dir / "folder");
    EXPECT_FALSE(writeFile(dir / "plain/inside.json", "x", error));
    // rfind with position 0 tests for a prefix. The reason that follows it is left open, only the
    // path and the wording before it are fixed.
    EXPECT_EQ(error.rfind("cannot write " + (dir / "plain/inside.json").string() + ": ", 0), 0u)
        << error;
    EXPECT_FALSE(writeFile(dir / "folder", "x", error)) << "a folder is not replaced by a file";
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
    EXPECT_FALSE(writeFile(dir / "folder/", "x", error));
    EXPECT_FALSE(readFile(dir / "folder", error));
    EXPECT_EQ(error, "cannot read " + (dir / "folder").string() + ": Is a directory");
    EXPECT_FALSE(deleteFile(dir / "folder", error));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
    EXPECT_EQ(contents(dir / "plain"), "a regular file");
    EXPECT_EQ(names(dir), (Names{"folder", "plain"}));
}

TEST_F(Files, WritableFolders) {
    std::string error;
    EXPECT_TRUE(makeWritableFolder(dir / "new/deeper", error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "new/deeper"));
    EXPECT_TRUE(names(dir / "new/deeper").empty()) << "the probe is removed";

    put(dir / "plain", "x");
    EXPECT_FALSE(makeWritableFolder(dir / "plain", error));
    EXPECT_FALSE(makeWritableFolder(dir / "plain/sub", error));
    EXPECT_EQ(error.rfind((dir / "plain/sub").string() + ": ", 0), 0u) << error;

    // The folder already exists at this point, so the simulated failure to open can only come from
    // the probe file. This shows that an existing folder is not taken as writable without trying.
    SimulatedWriteFailure readOnly(WriteStep::Open, EROFS);
    EXPECT_FALSE(makeWritableFolder(dir / "new", error));
    EXPECT_EQ(error, (dir / "new").string() + ": Read-only file system");
}

// The same on real file systems where this machine can make them.
TEST_F(Files, AFullDiskLeavesTheOldFile) {
    testing_support::SmallFilesystem disk;
    std::string why;
    // Not being able to mount is a property of the machine, so it skips the test, while a failure
    // after this point is a real one.
    if (!disk.mount(dir / "disk", 16 * 1024, why)) GTEST_SKIP() << why;
    const auto file = disk.folder() / "save.json";
    std::string error;
    ASSERT_TRUE(writeFile(file, "old", error)) << error;
    // Filling comes after the first write, since the old file needs room of its own. It leaves the
    // file named filler that the listing below expects.
    ASSERT_TRUE(disk.fill(why)) << why;
    EXPECT_FALSE(writeFile(file, bytesOf(8 * 1024), error));
    EXPECT_EQ(error, "cannot write " + file.string() + ": No space left on device");
    EXPECT_EQ(contents(file), "old");
    EXPECT_EQ(names(disk.folder()), (Names{"filler", "save.json"}));
    EXPECT_FALSE(makeWritableFolder(disk.folder(), error));
}

TEST_F(Files, AReadOnlyFolderLeavesTheOldFile) {
    testing_support::SmallFilesystem disk;
    std::string why;
    if (!disk.mount(dir / "disk", 64 * 1024, why)) GTEST_SKIP() << why;
    const auto file = disk.folder() / "save.json";
    std::string error;
    ASSERT_TRUE(writeFile(file, "old", error)) << error;
    // The switch to read-only comes after the old file is written. Reading must still work from
    // then on, while writing, deleting and probing must not.
    ASSERT_TRUE(disk.makeReadOnly(why)) << why;
    EXPECT_FALSE(writeFile(file, "new", error));
    EXPECT_EQ(error, "cannot write " + file.string() + ": Read-only file system");
    EXPECT_EQ(readFile(file, error), "old");
    EXPECT_FALSE(deleteFile(file, error));
    EXPECT_FALSE(makeWritableFolder(disk.folder(), error));
    EXPECT_EQ(error, disk.folder().string() + ": Read-only file system");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(Files, OnlyRegularFilesAreReadAndNothingWaitsOnAFifo) {
    // Opening a FIFO for reading normally blocks until a writer opens the other end. No process
    // does so here, so a plain blocking open would hang the test rather than fail it.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(readFile(dir / "fifo", error));
    EXPECT_EQ(error, "cannot read " + (dir / "fifo").string() + ": not a regular file");
    EXPECT_FALSE(readFile("/dev/null", error));
    EXPECT_EQ(error, "cannot read /dev/null: not a regular file");
}

// Lines go at the end; a last line cut short gets its line break first, so the cut stays one
// line of its own; a missing file and its folders are made; what is not a regular file is
// refused without waiting on it.
TEST_F(Files, AppendedLinesStartOnALineOfTheirOwn) {
    const auto file = dir / "logs/events.jsonl";
    std::string error;
    ASSERT_TRUE(appendLines(file, "one\n", error)) << error;
    ASSERT_TRUE(appendLines(file, "two\nthree\n", error)) << error;
    EXPECT_EQ(contents(file), "one\ntwo\nthree\n");
    // The file now ends in the middle of a line. Appending "four\n" has to add a break first,
    // giving "tw" and "four" as two lines instead of "twfour".
    put(file, "one\ntw");
    ASSERT_TRUE(appendLines(file, "four\n", error)) << error;
    EXPECT_EQ(contents(file), "one\ntw\nfour\n");
    // An empty file has no cut line to close, so no break may be put in front of the first line.
    put(file, "");
    ASSERT_TRUE(appendLines(file, "five\n", error)) << error;
    EXPECT_EQ(contents(file), "five\n");

    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    EXPECT_FALSE(appendLines(dir / "fifo", "x\n", error));
    EXPECT_EQ(error, "cannot write " + (dir / "fifo").string() + ": not a regular file");
    // This folder exists because the first append above created it as the parent of events.jsonl.
    EXPECT_FALSE(appendLines(dir / "logs", "x\n", error)) << "a folder";
    EXPECT_EQ(error, "cannot write " + (dir / "logs").string() + ": Is a directory");
}

TEST_F(Files, AFailedAppendSaysWhy) {
    const auto file = dir / "events.jsonl";
    std::string error;
    for (const WriteStep step : {WriteStep::Open, WriteStep::Write, WriteStep::Sync}) {
        SimulatedWriteFailure failure(step, ENOSPC);
        EXPECT_FALSE(appendLines(file, "x\n", error));
        EXPECT_EQ(error, "cannot write " + file.string() + ": " + std::strerror(ENOSPC));
        EXPECT_EQ(failure.failures(), 1);
    }
}

// Temporaries left by a writer that was killed go; those of a live process and every other
// name stay.
TEST_F(Files, StaleTemporariesOfDeadWritersAreRemoved) {
    // The child exits at once through _exit, which skips the exit handlers and stream flushing it
    // inherited from the test program. Its process id is all that is needed.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);  // a process id that is no longer running
    const std::string dead = std::to_string(child);
    // The parent of the test process serves as the live writer: it is running, and it is not this
    // process itself.
    const std::string alive = std::to_string(::getppid());
    // Just the first two names fit the full pattern of leading dot, file name, ".tmp-", a dead
    // process id and a number. The others each miss one part: a live id, no number, no leading
    // dot, an id that is not numeric, or no temporary suffix at all.
    for (const std::string& name : std::vector<std::string>{
             ".save.json.tmp-" + dead + "-0", ".prefs.json.tmp-" + dead + "-12",
             ".save.json.tmp-" + alive + "-0", ".save.json.tmp-" + dead,
             "save.json.tmp-" + dead + "-0", ".save.json.tmp-x-0", "save.json", "deflect.log"})
        put(dir / name, "x");
    // The name fits the pattern and the process is dead, but it is a folder, so it has to stay. Of
    // the nine entries two go and seven remain.
    std::filesystem::create_directories(dir / (".folder.tmp-" + dead + "-1"));
    EXPECT_EQ(removeStaleTemporaries(dir), 2);
    EXPECT_EQ(names(dir), (Names{".save.json.tmp-" + alive + "-0", ".save.json.tmp-" + dead,
                                 "save.json.tmp-" + dead + "-0", ".save.json.tmp-x-0",
                                 ".folder.tmp-" + dead + "-1", "save.json", "deflect.log"}));
}

}  // namespace
}  // namespace engine
