#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "testing/TempFolder.h"

using engine::FileUtils;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.write("secret.txt", "outside the assets");
        root.write("first/x.png", "first x");
        root.write("second/x.png", "second x");
        root.write("second/y.png", "second y");
        root.write("second/sub/z.png", "z");
        saved = FileUtils::instance().getSearchPaths();
        // One folder given without its trailing slash.
        FileUtils::instance().setSearchPaths({root.path() + "first", root.path() + "second/"});
    }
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
        std::string expected = c.found.empty() ? "" : root.path() + c.found;
        EXPECT_EQ(FileUtils::instance().fullPathForFilename(c.name), expected) << c.name;
        EXPECT_EQ(FileUtils::instance().isFileExist(c.name), !c.found.empty()) << c.name;
    }
    std::string absolute = root.path() + "second/y.png";
    EXPECT_EQ(FileUtils::instance().fullPathForFilename(absolute), "");
}

TEST_F(FileUtilsTest, SearchPathsEndInSlash) {
    EXPECT_EQ(FileUtils::instance().getSearchPaths(),
              (std::vector<std::string>{root.path() + "first/", root.path() + "second/"}));
}

TEST(FileUtilsWritable, SetPathIsCreatedAndEndsInSlash) {
    TempFolder root;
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
        std::string binary("\x89PNG\0\r\n\x1a\0\xff", 10);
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
    folder.write("at-cap", std::string(16, 'a'));
    folder.write("over-cap", std::string(17, 'a'));
    ASSERT_EQ(::mkfifo((folder.path() + "pipe").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", folder.path() + "zero");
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

// What writes cut short leave in the writable folder goes when it is set:
// a PNG's temporary file that no writer holds, or a link of such a name.
// A live writer's file, and every other name, stay.
TEST(FileUtilsWritable, SettingItRemovesStalePngTemporaries) {
    TempFolder folder;
    const std::vector<std::string> kept = {
        "UserDefault.xml.Ab12Cd",  // the store's own, which the store cleans
        "dir.png.Ab12Cd",          // a folder
        "holiday.png.backup1",     // seven characters
        "photo.PNG.Ab12Cd",       "photo.png", "photo.png.Live99", "x.png.ab-cde",
    };
    for (const std::string& name : kept)
        if (name != "dir.png.Ab12Cd") folder.write(name, "x");
    std::filesystem::create_directory(folder.path() + "dir.png.Ab12Cd");
    folder.write("photo.png.Ab12Cd", "half a picture");
    folder.write("shot.png.000000", "");
    std::filesystem::create_symlink("/nowhere", folder.path() + "link.png.Zz9Zz9");
    // A writer at work holds its temporary file locked.
    const int live = ::open((folder.path() + "photo.png.Live99").c_str(), O_RDWR);
    ASSERT_GE(live, 0);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(live, F_OFD_SETLK, &lock), 0);

    FileUtils::instance().setWritablePath(folder.path());
    ::close(live);
    std::string want;
    for (const std::string& name : kept) want += (want.empty() ? "" : " ") + name;
    EXPECT_EQ(folder.listing(), want);
}

// A temporary file is locked while it is written, so a cleaner at work
// beside the writer leaves it; one taken anyway before its rename is
// written again.
TEST(FileUtilsFiles, TemporaryWritesOutliveAStaleFileCleaner) {
    for (bool ignoresTheLock : {false, true}) {
        SCOPED_TRACE(ignoresTheLock ? "removed outright" : "cleaner");
        TempFolder folder;
        const std::string path = folder.path() + "photo.png";
        int writes = 0;
        const bool ok = FileUtils::writeThroughTemporary(
            path,
            [&](int fd) {
                if (++writes == 1 && ignoresTheLock) {
                    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
                        std::filesystem::remove(entry.path());
                } else if (writes == 1) {
                    FileUtils::removeStaleTemporaries(folder.path(), FileUtils::isPngTemporaryName);
                }
                return ::write(fd, "data", 4) == 4;
            },
            false);
        EXPECT_TRUE(ok);
        EXPECT_EQ(writes, ignoresTheLock ? 2 : 1);
        std::string read;
        ASSERT_TRUE(FileUtils::readFile(path, read));
        EXPECT_EQ(read, "data");
        EXPECT_EQ(folder.listing(), "photo.png");
    }
}
