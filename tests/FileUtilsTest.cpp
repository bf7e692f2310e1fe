/*
 * Runs engine::FileUtils against real files in temporary folders: looking assets up by name,
 * setting the writable folder, and reading and replacing files. The search paths, the writable
 * path and the durable-write switch are state shared across the process, so a change made in one
 * test carries into the next. The lookup tests therefore share a fixture that saves and restores
 * the search paths, and the atomic write test ends by turning durable writes back on. The read and
 * write tests use FileUtils' static functions and need no search path.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "engine/FileUtils.h"

using engine::FileUtils;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This lies one level above both search folders, so ../secret.txt names a file that
        // exists, and the empty result for it means a refusal rather than a missing file.
        root.write("secret.txt", "outside the assets");
        root.write("first/x.png", "first x");
        root.write("second/x.png", "second x");
        root.write("second/y.png", "second y");
        root.write("second/sub/z.png", "z");
        saved = FileUtils::instance().getSearchPaths();
        // One folder given without its trailing slash.
        FileUtils::instance().setSearchPaths({root.path() + "first", root.path() + "second/"});
    }
    // googletest runs this after a failed assertion too, so later tests get the earlier paths back
    // either way.
    void TearDown() override { FileUtils::instance().setSearchPaths(saved); }

    TempFolder root;
    std::vector<std::string> saved;
};

TEST_F(FileUtilsTest, FindsAssetsInSearchOrderAndRefusesToLeaveThem) {
    const struct {
        std::string name, found;
    } cases[] = {
        {"x.png", "first/x.png"},  // the first folder wins
        {"y.png", "second/y.png"},
        {"sub/z.png", "second/sub/z.png"},
        {"./y.png", "second/./y.png"},
        {"missing.png", ""},
        {"sub", ""},  // a folder is not a file
        {"", ""},
        {"../secret.txt", ""},
        {"sub/../y.png", ""},  // any ".." is refused, even one that stays inside
        {"..", ""},
    };
    for (const auto& c : cases) {
        // A failed lookup must give an empty string, not the bare root path. A found name is
        // appended as it was asked for, so ./y.png comes back as second/./y.png.
        std::string expected = c.found.empty() ? "" : root.path() + c.found;
        EXPECT_EQ(FileUtils::instance().fullPathForFilename(c.name), expected) << c.name;
        EXPECT_EQ(FileUtils::instance().isFileExist(c.name), !c.found.empty()) << c.name;
    }
    // The file exists inside a search folder, so an empty result shows that an absolute path is
    // refused even when it points at an asset.
    std::string absolute = root.path() + "second/y.png";
    EXPECT_EQ(FileUtils::instance().fullPathForFilename(absolute), "");
}

// SetUp passed "first" bare and "second/" with its slash: the missing one is added and the present
// one is not doubled.
TEST_F(FileUtilsTest, SearchPathsEndInSlash) {
    EXPECT_EQ(FileUtils::instance().getSearchPaths(),
              (std::vector<std::string>{root.path() + "first/", root.path() + "second/"}));
}

TEST(FileUtilsWritable, SetPathIsCreatedAndEndsInSlash) {
    TempFolder root;
    // Neither deep nor deep/er exists yet, so setting the path has to create both levels.
    FileUtils::instance().setWritablePath(root.path() + "deep/er");
    EXPECT_EQ(FileUtils::instance().getWritablePath(), root.path() + "deep/er/");
    struct stat st;
    EXPECT_EQ(::stat((root.path() + "deep/er").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST(FileUtilsWritable, DefaultIsAFreshTemporaryFolder) {
    FileUtils::instance().setWritablePath("");
    std::string path = FileUtils::instance().getWritablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), '/');
    EXPECT_NE(path.find("ombrisk-"), std::string::npos);
    EXPECT_EQ(FileUtils::instance().getWritablePath(), path);  // made once
    struct stat st;
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    ::rmdir(path.c_str());
}

TEST(FileUtilsFiles, AtomicWriteReplacesWholeAndLeavesNothingBehind) {
    for (bool durable : {true, false}) {  // renamed over and synced, or rewritten in place
        SCOPED_TRACE(durable ? "durable" : "in place");
        FileUtils::setDurableWrites(durable);
        TempFolder folder;
        std::string path = folder.path() + "photo.png";
        // The explicit length of 10 is needed because the data holds zero bytes; without it the
        // string would end at the first one, after 4 bytes.
        std::string binary("\x89PNG\0\r\n\x1a\0\xff", 10);
        // These 33 bytes are replaced by 10, so an in-place rewrite that failed to cut the file
        // would leave 23 old bytes at its end.
        ASSERT_TRUE(FileUtils::writeFileAtomically(path, "old contents, longer than the new"));
        ASSERT_TRUE(FileUtils::writeFileAtomically(path, binary));

        std::string read;
        ASSERT_TRUE(FileUtils::readFile(path, read));
        EXPECT_EQ(read, binary);
        EXPECT_EQ(folder.listing(), "photo.png");  // no temporary file left
        struct stat st;
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0644u);

        ASSERT_TRUE(FileUtils::writeFileAtomically(path, ""));
        ASSERT_TRUE(FileUtils::readFile(path, read));
        EXPECT_EQ(read, "");
    }
    FileUtils::setDurableWrites(true);
}

TEST(FileUtilsFiles, FailuresReportFalse) {
    TempFolder folder;
    // Starting from stale text shows that a failed read empties the output instead of leaving it
    // alone.
    std::string out = "stale";
    EXPECT_FALSE(FileUtils::readFile(folder.path() + "missing", out));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(FileUtils::writeFileAtomically(folder.path() + "no/folder/file", "x"));
    EXPECT_EQ(folder.listing(), "");
}

// Reads that must neither wait nor grow without bound: what is not a
// regular file is refused unread, a file over the cap is refused, and the
// head check sees the file's start before anything else is read.
TEST(FileUtilsFiles, RegularFileReadsAreCappedAndNeverWait) {
    TempFolder folder;
    folder.write("small", "0123456789");
    // 16 and 17 bytes sit on either side of the cap passed below, which shows that a file of
    // exactly the cap is still read.
    folder.write("at-cap", std::string(16, 'a'));
    folder.write("over-cap", std::string(17, 'a'));
    // Nothing writes to this pipe, so a plain blocking open for reading would hang the test here.
    ASSERT_EQ(::mkfifo((folder.path() + "pipe").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", folder.path() + "zero");
    // The target is relative to the link's own folder, so this leads to the 10 bytes of small:
    // links are followed and the target is what gets judged.
    std::filesystem::create_symlink("small", folder.path() + "link");
    std::filesystem::create_directory(folder.path() + "folder");
    struct Case {
        const char* name;
        std::size_t bytes;  // read, when why is empty
        const char* why;
    };
    const Case cases[] = {
        {"small", 10, ""},
        {"at-cap", 16, ""},
        {"link", 10, ""},
        {"over-cap", 0, "is over 16 bytes"},
        {"pipe", 0, "is not a regular file"},
        {"zero", 0, "is not a regular file"},
        {"folder", 0, "is not a regular file"},
        {"missing", 0, "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = "stale", why;
        const bool read = FileUtils::readRegularFile(folder.path() + c.name, 16, out, &why);
        EXPECT_EQ(read, std::string(c.why).empty());
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(out.size(), c.bytes);
    }

    // 5004 bytes with a head of 4096, so the check sees a run of h and no part of the tail.
    const std::string text = std::string(5000, 'h') + "tail";
    folder.write("long", text);
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accepted" : "refused");
        std::string out, seen, why;
        const bool read = FileUtils::readRegularFile(
            folder.path() + "long", 1 << 20, out, &why,
            [&](const std::string& head) {
                seen = head;
                return accept;
            },
            4096);
        EXPECT_EQ(seen, text.substr(0, 4096));
        EXPECT_EQ(read, accept);
        EXPECT_EQ(out, accept ? text : "");
        EXPECT_EQ(why, accept ? "" : "does not start as it should");
    }
    // This call passes nullptr for the reason, which callers may leave out.
    std::string out, seen;
    ASSERT_TRUE(FileUtils::readRegularFile(
        folder.path() + "small", 16, out, nullptr,
        [&](const std::string& head) {
            seen = head;
            return true;
        },
        4096));
    EXPECT_EQ(seen, "0123456789");  // a shorter file is its own head
}
