// The key-value store and the file it shares with the app's Java side:
// reads that follow another writer, merging flushes, damaged and cut-short
// files, stale temporary files, writers killed mid-write, and the home
// screen following a real JVM's write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <pugixml.hpp>
#include <random>
#include <set>
#include <thread>

#include "JsonReader.h"
#include "RunnerHarness.h"
#include "ThreadIo.h"
#include "TraceCapture.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "testing/TempFolder.h"

using engine::KeyValueStore;

namespace {

// The store file as the Java side writes it: a new file renamed over it.
void replaceFile(const TempFolder& folder, const std::string& text) {
    // The temporary file sits in the same folder, so the rename swaps the name in one step and a
    // reader finds the old text or the new. Its name does not begin with the store file's name, so
    // tempFiles never counts it. A failed ASSERT leaves this helper but not the test that called
    // it.
    const std::string temp = folder.write("other-writer.tmp", text);
    ASSERT_EQ(::rename(temp.c_str(), (folder.path() + KeyValueStore::kFileName).c_str()), 0);
}

// The entries go in as given, so they must be whole lines ending in a newline. An empty string
// gives a root with no entries, which the racing writer below starts from.
std::string storeText(const std::string& entries) {
    return "<?xml version=\"1.0\"?>\n<userDefaultRoot>\n" + entries + "</userDefaultRoot>\n";
}

// The value is passed as text so that a test picks its exact length: "0.9" and "0.5" make files of
// equal size, "0.55" one a byte longer. Nothing is escaped, so keys and values must be plain in
// XML.
std::string floatEntry(const std::string& key, const std::string& value) {
    return "  <entry key=\"" + key + "\" type=\"float\" value=\"" + value + "\"/>\n";
}

std::string boolEntry(const std::string& key, bool value) {
    return "  <entry key=\"" + key + "\" type=\"bool\" value=\"" + (value ? "true" : "false") +
           "\"/>\n";
}

// The names in folder made from the store file's name by a writer, sorted.
std::vector<std::string> tempFiles(const TempFolder& folder) {
    // The listing is split at white space, so this works for names without spaces. The dot after
    // the store's name keeps the store file itself out of the result.
    std::vector<std::string> temps;
    std::istringstream names(folder.listing());
    for (std::string name; names >> name;)
        if (name.rfind(std::string(KeyValueStore::kFileName) + ".", 0) == 0) temps.push_back(name);
    return temps;
}

}  // namespace

// The store, the director and FileUtils are single instances that outlive a test, while the folder
// is new for each one. SetUp and TearDown therefore bring the shared objects to a known state, so
// that keys set by one test do not show up in the next.
class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();  // frames pass with nothing running
        // The path must be set before the reload, which otherwise would look at the folder of an
        // earlier test.
        engine::FileUtils::instance().setWritablePath(folder.path());
        store().reload();
    }
    void TearDown() override {
        // This runs while the folder member still exists; the folder goes after TearDown, when the
        // fixture is destroyed.
        store().clear();
        engine::Director::instance().reset();
    }

    static KeyValueStore& store() { return KeyValueStore::instance(); }
    // Writes straight to the store file's own name, where replaceFile brings a second file over
    // it. Between them they stand for the two ways another writer can change the file.
    void writeFile(const std::string& text) { folder.write(KeyValueStore::kFileName, text); }
    // A frame of the game passes: a read looks at the file again.
    static void nextFrame() { engine::Director::instance().mainLoopTick(1.f / 60); }
    // Another writer's change reaches the store's watching thread in that
    // thread's own time, within microseconds (well within a frame of the
    // game on a device), but maybe after a frame of a test: the frame that
    // must see it comes once the thread has noticed it.
    static void awaitNotice() {
        // Polls about once a millisecond and gives up after 5000 tries, so at least five seconds.
        // The ASSERT below ends this function alone: after a timeout the caller goes on, and its
        // own checks then run on old values.
        for (int i = 0; i < 5000 && !store().changeNoticed(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(store().changeNoticed()) << "the watching thread never noticed the change";
    }
    // Goes round the store to the bytes on disk, so a test can tell what was written from what the
    // store remembers.
    std::string fileText() const {
        return runnertest::readAll(folder.path() + KeyValueStore::kFileName);
    }

    TempFolder folder;
};

TEST_F(KeyValueStoreTest, ValuesSurviveARestart) {
    // The expected path is a plain concatenation, so folder.path() must end in a slash; the other
    // paths in these tests count on it too.
    EXPECT_EQ(store().filePath(), folder.path() + "UserDefault.xml");
    store().setBool("rectads", true);
    store().setFloat("scaleRate", 0.85f);
    store().setBool("viewScale", false);
    ASSERT_TRUE(store().flush());

    store().reload();  // as a new process would
    EXPECT_TRUE(store().getBool("rectads"));
    // The comparison is exact, so the decimal text in the file has to read back as the very same
    // float, not one close to it.
    EXPECT_EQ(store().getFloat("scaleRate"), 0.85f);
    EXPECT_TRUE(store().has("viewScale"));
    // The fallback is the opposite of the stored value, so a lost key would read as true and fail
    // here. The tests below use the same trick wherever a stored value equals the default one
    // would expect.
    EXPECT_FALSE(store().getBool("viewScale", true));
    EXPECT_EQ(folder.listing(), "UserDefault.xml");  // written atomically, nothing left over
}

TEST_F(KeyValueStoreTest, MissingKeysAndOtherTypesGiveTheFallback) {
    store().setBool("flag", true);
    store().setFloat("rate", 2.f);
    EXPECT_FALSE(store().has("absent"));
    EXPECT_TRUE(store().getBool("absent", true));
    EXPECT_EQ(store().getFloat("absent", 1.5f), 1.5f);
    // The key exists but holds a bool, so the float read must give the fallback 7 and not a
    // converted 1. In the next check a converted 2 would read as true, so false shows that the
    // fallback was used there too.
    EXPECT_EQ(store().getFloat("flag", 7.f), 7.f);
    EXPECT_FALSE(store().getBool("rate", false));
}

TEST_F(KeyValueStoreTest, ReadsTheJavaSidesKeys) {
    // The text is spelled out by hand and not made by a flush, so reading is checked apart from
    // the store's own way of writing.
    writeFile(R"(<?xml version="1.0"?>
<userDefaultRoot>
  <entry key="viewScale" type="bool" value="true"/>
  <entry key="banner_pos_top" type="bool" value="false"/>
  <entry key="scaleRate" type="float" value="0.9"/>
</userDefaultRoot>)");
    store().reload();
    EXPECT_TRUE(store().getBool("viewScale"));
    EXPECT_FALSE(store().getBool("banner_pos_top", true));
    EXPECT_EQ(store().getFloat("scaleRate"), 0.9f);
}

TEST_F(KeyValueStoreTest, ASetKeepsTheKeysAlreadyInTheFile) {
    writeFile(
        R"(<userDefaultRoot><entry key="viewScale" type="bool" value="true"/></userDefaultRoot>)");
    store().reload();
    // "viewScale" reached the store from the file alone. The flush must write it out again beside
    // the new key, not just the keys set in this run.
    store().setBool("rectads", false);
    store().flush();
    store().reload();
    EXPECT_TRUE(store().getBool("viewScale"));
    EXPECT_TRUE(store().has("rectads"));
}

TEST_F(KeyValueStoreTest, DamagedFileReadsAsEmpty) {
    // The root is left open on purpose: a case can append a bad entry and the closing tag, or use
    // the text as it is. The truncated case drops the last 12 characters and so ends in the middle
    // of the word "value", with no whole entry left.
    const std::string good = R"(<userDefaultRoot><entry key="good" type="bool" value="true"/>)";
    // keepsGood tells whether the sound entry must survive both the read and the flush, and
    // keepsBadAsWritten whether the unreadable one is still in the file text afterwards. The
    // binary case gives its length of 7 explicitly, since it begins with a zero byte and would
    // otherwise become an empty string.
    const struct {
        const char* what;
        std::string text;
        bool keepsGood;
        bool keepsBadAsWritten;  // an entry the game cannot read stays in the file
    } cases[] = {
        {"empty", "", false, false},
        {"garbage", "this is not xml at all \x01\xff", false, false},
        {"binary", std::string("\0\0\0\x89PNG", 7), false, false},
        {"truncated", good.substr(0, good.size() - 12), false, false},
        {"unclosed root", good, true, false},
        {"other root", R"(<prefs><entry key="good" type="bool" value="true"/></prefs>)", false,
         false},
        {"unknown type", good + R"(<entry key="bad" type="int" value="1"/></userDefaultRoot>)",
         true, true},
        {"bool not a bool",
         good + R"(<entry key="bad" type="bool" value="maybe"/></userDefaultRoot>)", true, true},
        {"float not a number",
         good + R"(<entry key="bad" type="float" value="0.5x"/></userDefaultRoot>)", true, true},
        {"no key", good + R"(<entry type="float" value="1"/></userDefaultRoot>)", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(c.text);
        store().reload();
        EXPECT_FALSE(store().has("bad"));
        EXPECT_EQ(store().has("good"), c.keepsGood);
        EXPECT_EQ(store().getFloat("bad", 3.f), 3.f);
        // The store stays usable and writes a sound file over the damage,
        // with every entry it could make out.
        store().setFloat("after", 1.f);
        // Damage is no reason for a flush to fail: even where nothing could be made out of the old
        // file, a new one has to take its place.
        ASSERT_TRUE(store().flush());
        store().reload();
        EXPECT_EQ(store().getFloat("after"), 1.f);
        EXPECT_EQ(store().has("good"), c.keepsGood);
        EXPECT_FALSE(store().has("bad"));
        // The raw text is searched because has() denies the entry in both situations, whether it
        // was kept in the file or dropped.
        EXPECT_EQ(fileText().find(R"(key="bad")") != std::string::npos, c.keepsBadAsWritten)
            << fileText();
        if (c.keepsBadAsWritten) {
            pugi::xml_document doc;
            ASSERT_TRUE(doc.load_string(fileText().c_str()));
            const pugi::xml_node bad =
                doc.child("userDefaultRoot").find_child_by_attribute("entry", "key", "bad");
            // Runs from the bad entry to the end of the case's text. Type and value are compared
            // as a pair and not the whole tag byte for byte, since a rewrite may space the tag
            // differently. An attribute that went missing would read as empty and not be found in
            // the original.
            const std::string original = c.text.substr(c.text.find(R"(<entry key="bad")"));
            EXPECT_NE(original.find(std::string("type=\"") + bad.attribute("type").value() +
                                    "\" value=\"" + bad.attribute("value").value() + "\""),
                      std::string::npos);
        }
    }
}

TEST_F(KeyValueStoreTest, AFileCutShortReadsEveryEntryItHoldsWholeAndAFlushKeepsThem) {
    store().setBool("banner_pos_top", true);
    store().setFloat("scaleRate", 0.85f);
    store().setBool("viewScale", false);
    ASSERT_TRUE(store().flush());
    const std::string whole = fileText();
    // isBool picks which of b and f counts; the other is a filler. The list must match the three
    // keys set above, as the loop compares the sets of keys exactly.
    const struct {
        const char* key;
        bool isBool;
        bool b;
        float f;
    } entries[] = {{"banner_pos_top", true, true, 0},
                   {"scaleRate", false, false, 0.85f},
                   {"viewScale", true, false, 0}};

    // What a writer that writes in place leaves when it is cut at any byte:
    // every entry whose tag is whole reads back, and no other.
    auto tagEnd = [&](const char* key) {
        // Gives the offset just past the entry's closing "/>". With "/>" at offset 90 the end is
        // 92, so a cut after 91 bytes leaves the entry unfinished and a cut after 92 makes it
        // count.
        return whole.find("/>", whole.find(std::string("key=\"") + key + "\"")) + 2;
    };
    // The bounds take in both ends: length 0 is an empty file, and the last pass is the file
    // uncut.
    for (size_t length = 0; length <= whole.size(); ++length) {
        SCOPED_TRACE("cut after " + std::to_string(length) + " bytes: " + whole.substr(0, length));
        writeFile(whole.substr(0, length));
        store().reload();
        std::set<std::string> held, complete;
        for (const auto& e : entries) {
            // "complete" is worked out from the text and "held" from what the store reports.
            // Comparing the two sets catches a lost entry as well as one read from half a tag.
            if (tagEnd(e.key) <= length) complete.insert(e.key);
            if (!store().has(e.key)) continue;
            held.insert(e.key);
            if (e.isBool) {
                EXPECT_EQ(store().getBool(e.key, !e.b), e.b) << e.key;
            } else {
                EXPECT_EQ(store().getFloat(e.key), e.f) << e.key;
            }
        }
        EXPECT_EQ(held, complete);

        // The new key makes the flush write over the cut file. What was readable before must be
        // readable after, and an entry that was cut must not come back.
        store().setBool("rectads", true);
        ASSERT_TRUE(store().flush());
        store().reload();
        for (const auto& e : entries)
            EXPECT_EQ(store().has(e.key), held.count(e.key) == 1) << e.key;
        EXPECT_TRUE(store().getBool("rectads"));
    }
}

TEST_F(KeyValueStoreTest, AFileThatCannotBeReadIsNeverReplaced) {
    const std::string path = folder.path() + KeyValueStore::kFileName;
    // Each plant puts something at the store's name that has a size and an inode but cannot be
    // taken in as a store file. Opening a pipe for reading normally waits for a writer, so a plain
    // blocking open would hang this test. The large file holds one sound entry followed by 17 <<
    // 20 = 17,825,792 spaces: the entry must not be read even though it comes first.
    const struct {
        const char* what;
        std::function<void()> plant;
    } cases[] = {
        {"a folder at its name", [&] { ASSERT_EQ(::mkdir(path.c_str(), 0755), 0); }},
        {"a pipe at its name", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
        {"over 16 MiB",
         [&] { writeFile(storeText(boolEntry("viewScale", true) + std::string(17 << 20, ' '))); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.plant();
        struct stat before;
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        store().reload();
        EXPECT_FALSE(store().has("viewScale"));
        store().setBool("rectads", true);
        // The store cannot know which keys it would destroy, so it must refuse to write, report
        // that, and keep the key in memory.
        EXPECT_FALSE(store().flush());
        EXPECT_TRUE(store().getBool("rectads")) << "the game's key waits in memory";
        struct stat after;
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        // The same inode means nothing was renamed over the planted object, and the same size that
        // nothing was written into it.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_TRUE(tempFiles(folder).empty()) << folder.listing();
        // remove_all takes a folder, a pipe or a file alike, so the next case finds the name free.
        std::filesystem::remove_all(path);
    }
}

TEST_F(KeyValueStoreTest, ClearForgetsEveryKeyTheFilesIncluded) {
    store().setBool("rectads", true);
    store().flush();
    // This key is not flushed, so clear() meets one key that is in the file and one that is in
    // memory alone.
    store().setBool("viewScale", true);
    store().clear();
    EXPECT_FALSE(store().has("rectads"));
    EXPECT_FALSE(store().has("viewScale"));
    // A flush normally merges in what the file holds. After a clear it must not bring "rectads"
    // back that way.
    store().flush();
    store().reload();
    EXPECT_FALSE(store().has("rectads"));
    EXPECT_FALSE(store().has("viewScale"));
}

TEST_F(KeyValueStoreTest, SetsAndFlushesAreTraced) {
    TraceCapture trace;
    store().setBool("rectads", false);
    store().setFloat("scaleRate", 0.85f);
    store().flush();
    // The whole list is compared, so an extra or missing line fails, as does a change of order. No
    // frame passes between the sets and the flush, and the expected lines all carry time 0.000.
    EXPECT_EQ(trace.take(), (std::vector<std::string>{
                                R"({"t":0.000,"ev":"kv_set","key":"rectads","value":false})",
                                R"({"t":0.000,"ev":"kv_set","key":"scaleRate","value":0.85})",
                                R"({"t":0.000,"ev":"kv_flush"})"}));
}

TEST_F(KeyValueStoreTest, AFlushOfWhatTheFileHoldsWritesNothingAndIsStillTraced) {
    const std::string path = folder.path() + KeyValueStore::kFileName;
    store().setBool("rectads", false);
    ASSERT_TRUE(store().flush());
    struct stat written;
    ASSERT_EQ(::stat(path.c_str(), &written), 0);

    TraceCapture trace;
    // The same value as before: the set still happens, but the merged result equals what the file
    // already holds.
    store().setBool("rectads", false);
    ASSERT_TRUE(store().flush());
    struct stat now;
    ASSERT_EQ(::stat(path.c_str(), &now), 0);
    // A rewrite would have renamed a new file, of another inode, over it.
    EXPECT_EQ(now.st_ino, written.st_ino);
    // The inode alone would miss a rewrite in place, which keeps the inode but moves the
    // modification time.
    EXPECT_EQ(now.st_mtim.tv_nsec, written.st_mtim.tv_nsec);
    EXPECT_EQ(trace.take().back(), R"({"t":0.000,"ev":"kv_flush"})");
    EXPECT_FALSE(store().getBool("rectads", true));

    // The counterpart: a changed value must reach the disk as a new file, so skipping the write
    // above cannot come from a flush that has stopped writing altogether.
    store().setBool("rectads", true);
    ASSERT_TRUE(store().flush());
    ASSERT_EQ(::stat(path.c_str(), &now), 0);
    EXPECT_NE(now.st_ino, written.st_ino);
    store().reload();
    EXPECT_TRUE(store().getBool("rectads"));
}

TEST_F(KeyValueStoreTest, FlushIntoAMissingFolderFailsQuietly) {
    // The rmdir comes after the path is set and its result is ignored, so the folder is absent
    // whether or not setting the path made it.
    engine::FileUtils::instance().setWritablePath(folder.path() + "gone");
    ::rmdir((folder.path() + "gone").c_str());
    store().setBool("rectads", true);
    EXPECT_FALSE(store().flush());
    EXPECT_TRUE(store().getBool("rectads"));  // still held in memory
}

TEST_F(KeyValueStoreTest, AFailedFlushIsNotTracedAsAFlush) {
    // Pairs a way to make the write fail with its name for the failure message. The cases run in
    // order on one store, so "rectads" is already held as true when the second one sets it, and a
    // kv_set line is expected all the same.
    struct Case {
        const char* name;
        std::function<void()> spoil;  // makes the write fail
    };
    const Case cases[] = {
        {"folder gone",
         [this] {
             engine::FileUtils::instance().setWritablePath(folder.path() + "gone");
             ::rmdir((folder.path() + "gone").c_str());
         }},
        {"a folder where the file goes",
         [this] { std::filesystem::create_directory(folder.path() + KeyValueStore::kFileName); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        TraceCapture trace;
        store().setBool("rectads", true);
        EXPECT_FALSE(store().flush());
        // The set is traced because it took effect in memory; the missing kv_flush line is the
        // point of the test.
        EXPECT_EQ(trace.take(), (std::vector<std::string>{
                                    R"({"t":0.000,"ev":"kv_set","key":"rectads","value":true})"}));
        // Undoes the first case before the second, which plants its obstacle in the real folder.
        engine::FileUtils::instance().setWritablePath(folder.path());
    }
}

// --- the file shared with another writer --------------------------------------

TEST_F(KeyValueStoreTest, AReadSeesAnotherWritersChangeAtTheNextFrameAndParsesOnlyThen) {
    const std::string path = folder.path() + KeyValueStore::kFileName;
    const std::string rate9 = storeText(floatEntry("scaleRate", "0.9"));
    const std::string rate5 = storeText(floatEntry("scaleRate", "0.5"));
    // Rewrites the file in place until its modification time moves on (a
    // timestamp has the file system's granularity).
    auto rewriteInPlace = [&](const std::string& text) {
        // The modification time is taken once, before the first try, and every try is compared
        // with it. With up to 1000 tries 200 microseconds apart, a file system has at least 0.2
        // seconds to show a new timestamp.
        struct stat before;
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        for (int tries = 0; tries < 1000; ++tries) {
            writeFile(text);
            struct stat now;
            ASSERT_EQ(::stat(path.c_str(), &now), 0);
            if (now.st_mtim.tv_sec != before.st_mtim.tv_sec ||
                now.st_mtim.tv_nsec != before.st_mtim.tv_nsec)
                return;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        FAIL() << "the modification time never moved";
    };
    // The rate 7 doubles as the mark for "no such key": it is the fallback passed to getFloat, and
    // no case stores it in the file.
    const struct {
        const char* what;
        const char* before;  // nullptr: no file
        std::function<void()> change;
        float rate;  // read after the change, 7 when absent
    } cases[] = {
        {"replaced by a rename", rate9.c_str(), [&] { replaceFile(folder, rate5); }, 0.5f},
        {"rewritten in place, same size", rate9.c_str(), [&] { rewriteInPlace(rate5); }, 0.5f},
        {"rewritten in place, same size and time", rate9.c_str(),
         [&] {
             // Size and inode stay as they were and the modification time is put back, so a store
             // that compared those three alone would miss this change. The array order is fixed by
             // utimensat: access time first, then modification time.
             struct stat before;
             ASSERT_EQ(::stat(path.c_str(), &before), 0);
             writeFile(rate5);
             const timespec times[2] = {before.st_atim, before.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
         },
         0.5f},
        {"rewritten in place, longer", rate9.c_str(),
         [&] { rewriteInPlace(storeText(floatEntry("scaleRate", "0.55"))); }, 0.55f},
        {"removed", rate9.c_str(), [&] { ::unlink(path.c_str()); }, 7.f},
        {"made", nullptr, [&] { replaceFile(folder, rate5); }, 0.5f},
    };
    // The two ways cover the two moments at which a read may look at the file again: after a frame
    // has passed, and after some time when no frames run at all.
    const struct {
        const char* what;
        std::function<void()> pass;
    } ways[] = {
        {"the next frame",
         [] {
             awaitNotice();
             nextFrame();
         }},
        {"a few milliseconds later outside a frame loop",
         [] {
             awaitNotice();
             std::this_thread::sleep_for(std::chrono::milliseconds(5));
         }},
    };
    for (const auto& c : cases) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(c.what) + ", seen " + way.what);
            ::unlink(path.c_str());
            // Each combination starts from a file made anew or from none, so it does not depend on
            // what the previous one left behind.
            if (c.before) replaceFile(folder, c.before);
            store().reload();
            EXPECT_EQ(store().getFloat("scaleRate", 7.f), c.before ? 0.9f : 7.f);
            c.change();
            // Counted after the change but before the read, so the difference is what noticing
            // this one change cost. A removed file has nothing to parse, hence 0 for the rate 7
            // and 1 for the others.
            const unsigned long long parses = store().parseCount();
            way.pass();
            EXPECT_EQ(store().getFloat("scaleRate", 7.f), c.rate);
            EXPECT_EQ(store().parseCount() - parses, c.rate == 7.f ? 0u : 1u);
            // Once seen, the same version is not parsed again.
            for (int frame = 0; frame < 5; ++frame) {
                nextFrame();
                EXPECT_EQ(store().getFloat("scaleRate", 7.f), c.rate);
            }
            EXPECT_EQ(store().parseCount() - parses, c.rate == 7.f ? 0u : 1u);
        }
    }
}

TEST_F(KeyValueStoreTest, AFrameOfReadsDoesNotParseAnUnchangedFileNorOneTheGameWrote) {
    replaceFile(folder, storeText(boolEntry("banner_pos_top", false) +
                                  floatEntry("scaleRate", "0.85") + boolEntry("viewScale", true)));
    store().reload();
    // Taken after the reload, so its own parse does not count. From here on the number must stand
    // still however many reads are made.
    const unsigned long long parses = store().parseCount();
    for (int frame = 0; frame < 100; ++frame) {
        nextFrame();
        EXPECT_TRUE(store().getBool("viewScale"));
        EXPECT_FALSE(store().getBool("banner_pos_top", true));
        EXPECT_EQ(store().getFloat("scaleRate"), 0.85f);
    }
    // No frame passes here, so the next read takes the path for reads outside a frame loop, which
    // must not parse an unchanged file either.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(store().getBool("viewScale"));
    EXPECT_EQ(store().parseCount(), parses);

    // A flush parses the file it merges into, and knows the file it wrote.
    store().setBool("rectads", false);
    ASSERT_TRUE(store().flush());
    // The one extra parse is the merge. Were the store to take its own new file for another
    // writer's, the ten frames below would add one more.
    EXPECT_EQ(store().parseCount(), parses + 1);
    for (int frame = 0; frame < 10; ++frame) {
        nextFrame();
        EXPECT_TRUE(store().has("rectads"));
    }
    EXPECT_EQ(store().parseCount(), parses + 1);
}

TEST_F(KeyValueStoreTest, FramesOfReadsOverAnUnchangedFileMakeNoReadCalls) {
    replaceFile(folder, storeText(boolEntry("viewScale", true)));
    store().reload();
    // One frame and one read go first, so that work done once after a reload falls before the
    // count begins.
    nextFrame();
    EXPECT_TRUE(store().getBool("viewScale"));
    const long before = threadSystemCalls("syscr");
    // A negative result means that no count could be had; the comparison below would then prove
    // nothing.
    ASSERT_GE(before, 0) << "no read count for this thread";
    for (int frame = 0; frame < 1000; ++frame) {
        nextFrame();
        EXPECT_TRUE(store().getBool("viewScale"));
    }
    // Reading the count reads a file; a late notice of the reload's change
    // may cost one look.
    EXPECT_LT(threadSystemCalls("syscr") - before, 10);

    // The quiet above must not come from a store that has stopped watching, so a real change has
    // to get through afterwards.
    replaceFile(folder, storeText(boolEntry("viewScale", false)));
    awaitNotice();
    nextFrame();
    EXPECT_FALSE(store().getBool("viewScale", true));
}

TEST_F(KeyValueStoreTest, AFlushMergesIntoWhatTheFileHoldsNowAndTheGamesKeysWin) {
    replaceFile(folder, storeText(boolEntry("rectads", true)));
    store().reload();
    EXPECT_TRUE(store().getBool("rectads"));
    // Set but not flushed, so the game's value lives in memory alone while the other writer puts
    // the opposite one into the file.
    store().setBool("rectads", false);

    // The Java side writes its keys, and "rectads" too, before the game flushes.
    replaceFile(folder, storeText(boolEntry("banner_pos_top", true) + boolEntry("rectads", true) +
                                  floatEntry("scaleRate", "0.5") + boolEntry("viewScale", true) +
                                  "  <entry key=\"adsName\" type=\"string\" value=\"box\"/>\n"));
    awaitNotice();
    nextFrame();
    EXPECT_FALSE(store().getBool("rectads", true)) << "a key the game set reads as the game's";
    EXPECT_EQ(store().getFloat("scaleRate"), 0.5f);
    ASSERT_TRUE(store().flush());

    // Dropping the memory makes the checks below speak of the file and not of values the store
    // still held.
    store().reload();  // as a new process would
    EXPECT_FALSE(store().getBool("rectads", true));
    EXPECT_TRUE(store().getBool("banner_pos_top"));
    EXPECT_EQ(store().getFloat("scaleRate"), 0.5f);
    EXPECT_TRUE(store().getBool("viewScale"));
    EXPECT_NE(fileText().find(R"(<entry key="adsName" type="string" value="box" />)"),
              std::string::npos)
        << "a key of a type the game does not know stays as written\n"
        << fileText();
    EXPECT_EQ(folder.listing(), "UserDefault.xml");
}

TEST_F(KeyValueStoreTest, OpeningRemovesStaleTemporaryFilesOfItsOwnNameOnly) {
    folder.write("elsewhere.txt", "the target of a planted link");
    // The pattern the table pins down is the store's name, a dot and exactly six letters or
    // digits: five, seven or a dash in the middle must be left alone.
    const struct {
        const char* name;
        bool removed;
    } files[] = {
        {"UserDefault.xml.a1B2c3", true},    // a write cut short
        {"UserDefault.xml.ZZZZZZ", true},    //
        {"UserDefault.xml.Lnk000", true},    // a link of that name: the link goes
        {"UserDefault.xml.Live00", false},   // a live writer holds it locked
        {"UserDefault.xml.a1B2c", false},    // not the store's pattern
        {"UserDefault.xml.a1B2c3d", false},  //
        {"UserDefault.xml.a1-2c3", false},   //
        {"UserDefault.xml.tmp", false},      //
        {"Other.xml.a1B2c3", false},         //
        {"elsewhere.txt", false},            //
    };
    for (const auto& f : files) {
        // The link points at a file with known content. Removing the link must leave that file
        // both present and unchanged, which the check after the reload reads back.
        if (std::string(f.name) == "UserDefault.xml.Lnk000") {
            ASSERT_EQ(::symlink((folder.path() + "elsewhere.txt").c_str(),
                                (folder.path() + f.name).c_str()),
                      0);
        } else if (std::string(f.name) != "elsewhere.txt") {
            folder.write(f.name, "<userDefaultRoot>");
        }
    }
    const int live = ::open((folder.path() + "UserDefault.xml.Live00").c_str(), O_RDWR);
    ASSERT_GE(live, 0);
    // Zeroed fields make the lock cover the whole file from its start, and F_OFD_SETLK needs l_pid
    // to be 0. An open-file-description lock conflicts even with another open in the same process;
    // an ordinary fcntl lock belongs to the process and would not hold this test's own store off.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    ASSERT_EQ(::fcntl(live, F_OFD_SETLK, &lock), 0);

    store().reload();
    std::string want = "";
    // The set puts the names in order, so that joining them with single spaces gives the form that
    // listing() returns.
    std::set<std::string> sorted;
    for (const auto& f : files)
        if (!f.removed) sorted.insert(f.name);
    for (const std::string& name : sorted) want += (want.empty() ? "" : " ") + name;
    EXPECT_EQ(folder.listing(), want);
    EXPECT_EQ(runnertest::readAll(folder.path() + "elsewhere.txt"), "the target of a planted link");

    ::close(live);  // its writer died: the next opening takes it
    // Closing the last descriptor of that open file released the lock, so the file now counts as
    // stale.
    store().reload();
    EXPECT_EQ(folder.listing().find("Live00"), std::string::npos) << folder.listing();
}

// --- writers cut short ----------------------------------------------------------

namespace {

// Bounds the file's growth: however long the writers run, they add at most these keys and "gen".
constexpr int kRoundKeys = 40;

// Flushes for ever, as a game that writes without pause: each round sets
// "gen" to its number and one of 40 keys, and flushes. Never returns.
[[noreturn]] void writeForEver(const std::string& folder, int firstRound) {
    engine::FileUtils::instance().setWritablePath(folder);
    KeyValueStore& store = KeyValueStore::instance();
    // Opening in the child also clears the temporary file a killed predecessor left, which is why
    // the test below finds at most one.
    store.reload();
    // Numbers go on from the caller's, so "gen" rises across children as well. It differs in each
    // round, so every flush has something new to write.
    for (int round = firstRound;; ++round) {
        store.setFloat("gen", static_cast<float>(round));
        store.setBool("k" + std::to_string(round % kRoundKeys), round % 2 == 0);
        store.flush();
    }
}

// The file's keys and "gen", read as a new process would; the file must be
// whole XML.
struct Held {
    // gen stays at -1 while the file has no such entry, so the first child starts at round 0.
    std::set<std::string> keys;
    float gen = -1;
};

Held heldIn(const TempFolder& folder) {
    Held held;
    pugi::xml_document doc;
    const std::string text = runnertest::readAll(folder.path() + KeyValueStore::kFileName);
    // An EXPECT and not an ASSERT, which cannot be used in a function that returns a value. On bad
    // XML the reading goes on with whatever was parsed.
    EXPECT_TRUE(doc.load_string(text.c_str())) << "a reader saw half a file:\n" << text;
    for (pugi::xml_node e : doc.child("userDefaultRoot").children("entry")) {
        held.keys.insert(e.attribute("key").value());
        if (std::string(e.attribute("key").value()) == "gen")
            held.gen = e.attribute("value").as_float();
    }
    return held;
}

}  // namespace

TEST_F(KeyValueStoreTest, AWriterKilledOrStoppedMidWriteLosesNothingAndLeavesNoTempBehind) {
    const std::string javaKeys = boolEntry("banner_pos_top", true) +
                                 floatEntry("scaleRate", "0.5") + boolEntry("viewScale", true);
    const struct {
        const char* what;
        int rounds;
        bool sizeLimit;  // else killed at a random moment
    } cases[] = {
        {"killed at random moments", 300, false},
        {"stopped by the file size limit", 60, true},
    };
    // The fixed seed repeats the sequence of limits and waits from run to run; where a kill lands
    // in a write still depends on scheduling.
    std::mt19937 random(9);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove((folder.path() + KeyValueStore::kFileName));
        replaceFile(folder, storeText(javaKeys));
        // Read through the file and carried from round to round, so each child is judged against
        // what its predecessor left.
        Held before = heldIn(folder);
        int tempsLeft = 0;
        for (int round = 0; round < c.rounds; ++round) {
            const size_t fileSize =
                runnertest::readAll(folder.path() + KeyValueStore::kFileName).size();
            // A limit cuts the next write somewhere inside the new file, which
            // is never shorter than the one it replaces.
            const rlim_t limit = std::uniform_int_distribution<rlim_t>(1, fileSize - 1)(random);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                if (c.sizeLimit) {
                    // SIGXFSZ dumps core by default; a core limit of 0 keeps that from happening
                    // in every round. Both limits are set after the fork, so they bind the child
                    // and not the test.
                    const rlimit noCore{0, 0};
                    ::setrlimit(RLIMIT_CORE, &noCore);
                    const rlimit size{limit, limit};
                    ::setrlimit(RLIMIT_FSIZE, &size);
                }
                // Does not return, so the child never reaches the parent's code below.
                writeForEver(folder.path(), static_cast<int>(before.gen) + 1);
            }
            int status = 0;
            // Stays 0 while the child is still running. That is so in all the random kills, and
            // after the wait of some five seconds if a size-limited child fails to stop; both then
            // end in the SIGKILL below.
            pid_t ended = 0;
            if (c.sizeLimit) {
                // It stops itself at the limit; one that wrote on past it would run on.
                for (int waited = 0;
                     waited < 5000 && (ended = ::waitpid(child, &status, WNOHANG)) == 0; ++waited)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            } else {
                // A wait of 0 is possible, so some children die before they have opened the store
                // and others after several flushes.
                std::this_thread::sleep_for(
                    std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(random)));
            }
            if (ended != child) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
            }
            ASSERT_TRUE(WIFSIGNALED(status));
            // A size-limited child that had to be killed shows SIGKILL here and fails, so a writer
            // that survives its limit is not taken for one that was cut.
            EXPECT_EQ(WTERMSIG(status), c.sizeLimit ? SIGXFSZ : SIGKILL);

            const Held after = heldIn(folder);
            for (const std::string& key : before.keys)
                EXPECT_EQ(after.keys.count(key), 1u) << "round " << round << " lost " << key;
            // Not a strict rise: a child killed early may not have finished a single flush.
            EXPECT_GE(after.gen, before.gen) << "round " << round;
            if (c.sizeLimit) {
                EXPECT_EQ(after.gen, before.gen) << "no write could finish";
            }
            const size_t temps = tempFiles(folder).size();
            // A child removes the old leftover when it opens and can leave one of its own. One
            // killed before that leaves its predecessor's in place, so the number does not build
            // up.
            EXPECT_LE(temps, 1u) << "round " << round << ": " << folder.listing();
            tempsLeft += static_cast<int>(temps);
            before = after;
        }
        if (c.sizeLimit) {
            // With at most one per round, a sum equal to the number of rounds means exactly one in
            // each of the 60.
            EXPECT_EQ(tempsLeft, c.rounds) << "every cut write left its temporary file";
        } else {
            EXPECT_GT(before.gen, 0) << "the writers got somewhere";
        }
        // No writer is alive now, so this opening must sweep up the last leftover, and the keys
        // planted at the start must still be there.
        store().reload();
        EXPECT_TRUE(tempFiles(folder).empty()) << folder.listing();
        EXPECT_TRUE(store().getBool("viewScale"));
        EXPECT_EQ(store().getFloat("scaleRate"), 0.5f);
    }
}

// --- a writer racing the game's flushes ------------------------------------------

TEST_F(KeyValueStoreTest, AnOutsideWriterRenamingAsFastAsItCanLosesNoKeyToTheGamesFlushes) {
    // The other writer does what the Java side does: it reads the file, adds
    // its key and renames its own new file over it, again and again, while
    // the game flushes a key of its own as often as it can. Unsynced, as in
    // a runner's folder, so that the two meet as often as they can; in
    // rounds that start from an empty file, so that it stays small.
    engine::FileUtils::setDurableWrites(false);
    const std::string path = folder.path() + KeyValueStore::kFileName;
    const std::string temp = folder.path() + "outside-writer.tmp";
    // Up to 250 outside keys and "gen" share the file in a round, and 12 rounds make 3000 outside
    // writes in all.
    constexpr int kRounds = 12, kWrites = 250;
    int lost = 0, flushes = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Tells the game's loop how far the other thread is: 1 to 250 count finished renames, and
        // 251 means that it is through.
        std::atomic<int> written{0};
        std::thread outside([&] {
            for (int n = 0; n < kWrites; ++n) {
                std::string text = runnertest::readAll(path);
                if (text.rfind("</userDefaultRoot>") == std::string::npos) text = storeText("");
                // Cuts the closing tag and what follows it, so the new entry can go in before a
                // fresh one. All the entries read a moment ago are thus written back.
                text.erase(text.rfind("</userDefaultRoot>"));
                text += boolEntry("out" + std::to_string(n), true) + "</userDefaultRoot>\n";
                // The unnamed stream is destroyed at the end of this statement, which closes the
                // file. The rename below therefore moves a complete text.
                std::ofstream(temp, std::ios::binary | std::ios::trunc) << text;
                if (::rename(temp.c_str(), path.c_str()) != 0) return;
                written = n + 1;
            }
            written = kWrites + 1;  // done
        });
        for (int n = 0; written <= kWrites; ++n) {
            // A new number each time, so the flush cannot be skipped as one that changes nothing.
            store().setFloat("gen", static_cast<float>(n));
            // A flush that fails adds nothing and does not end the test; the count goes into the
            // failure message and the last check.
            flushes += store().flush();
        }
        // The thread refers to locals of this round, so it must end before they do, and the file
        // must be at rest before it is read.
        outside.join();
        ASSERT_EQ(written, kWrites + 1) << "the other writer could not rename";
        ASSERT_TRUE(store().flush());  // what the last flushes put aside, merged back

        const Held held = heldIn(folder);
        // Each outside key was written once, so one overwritten by a game flush that missed it
        // stays gone and counts here.
        for (int n = 0; n < kWrites; ++n) lost += held.keys.count("out" + std::to_string(n)) == 0;
        EXPECT_EQ(held.keys.count("gen"), 1u);
        EXPECT_TRUE(tempFiles(folder).empty()) << folder.listing();
        store().clear();
    }
    engine::FileUtils::setDurableWrites(true);
    EXPECT_EQ(lost, 0) << "of " << kRounds * kWrites << " outside writes, with " << flushes
                       << " flushes of the game's";
    // At least one successful flush per round on average; without flushes there would have been no
    // race and no lost key would prove nothing.
    EXPECT_GE(flushes, kRounds) << "the game's flushes landed among the other writer's";
}

// --- the Java side in a real JVM ------------------------------------------------

TEST(KeyValueStoreJava, TheHomeScreenFollowsTheJavaSidesWriteAtTheNextFrameAndPlayKeepsItsKeys) {
    // This test does not use the fixture: the game runs in a process of its own, with this folder
    // as its writable path.
    TempFolder dir;
    // The Java stand-in writes these from cacheInterstitial, which the home
    // screen calls as it is made (at 5.100).
    dir.write("java-store-writes.txt",
              "viewScale bool true\nbanner_pos_top bool true\nscaleRate float 0.5\n");
    // The waits add up: the first dump at 5.1, the second 0.017 later, about one frame at 60 per
    // second, and the tap at 5.1 + 0.017 + 7.383 = 12.5.
    const runnertest::RunResult run = runnertest::runRunner(
        dir,
        {"--headless", "--writable", dir.path(), "--java-classpath", OMBRISK_TEST_CLASSES,
         "--check-jni"},
        "wait 5.1\n"
        "dump at-the-write.json\n"
        "wait 0.017\n"
        "dump a-frame-later.json\n"
        "wait 7.383\n"
        "tap @MS_Play.png\n"
        "wait 1\n"
        "dump level-select.json\n",
        "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto calls = run.events("java_call");
    ASSERT_FALSE(calls.empty());
    ASSERT_EQ(runnertest::field(calls[0], "method"), "cacheInterstitial");
    // The first dump is timed to this moment. If the call came earlier or later, the two dumps
    // would no longer lie on either side of the frame that follows the write.
    ASSERT_EQ(runnertest::field(calls[0], "t"), "5.100") << "the home screen came at another time";

    // Each screen layer of a dump: its vertical scale and world box.
    auto layers = [&](const std::string& name) {
        // Keyed by class name, so comparing whole maps also fails when a screen is there that
        // should not be. Two layers of one class would share an entry.
        std::map<std::string, std::string> out;
        // A std::function, because the lambda calls itself for the children and needs a name to do
        // so.
        std::function<void(const runnertest::Json&)> walk = [&](const runnertest::Json& n) {
            const std::string cls = n["class"].text;
            if (cls == "StartScreen" || cls == "MainScreen" || cls == "LevelScreen") {
                const runnertest::Json& box = n["world_box"];
                std::ostringstream s;
                s << "scale " << n["scale"].num("y") << ", y " << box.num("y") << " to "
                  << box.num("y") + box.num("h");
                out[cls] = s.str();
            }
            for (const runnertest::Json& child : n["children"].items) walk(child);
        };
        walk(runnertest::Json::parse(runnertest::readAll(dir.path() + name))["scene"]);
        return out;
    };
    using Layers = std::map<std::string, std::string>;
    EXPECT_EQ(layers("at-the-write.json"), (Layers{{"StartScreen", "scale 1, y 0 to 768"}}));
    // Squeezed to half, the bottom edge kept: the free band is at the top.
    EXPECT_EQ(layers("a-frame-later.json"), (Layers{{"StartScreen", "scale 0.5, y 0 to 384"},
                                                    {"MainScreen", "scale 0.5, y 0 to 384"}}));
    // The new screen is made long after the write and must take the stored scale at once: 768 *
    // 0.5 = 384.
    EXPECT_EQ(layers("level-select.json"), (Layers{{"LevelScreen", "scale 0.5, y 0 to 384"}}));

    // Play stored "rectads" after the Java side's write: all four are there.
    ASSERT_FALSE(run.events("kv_set").empty());
    // Later than the tap at 12.5, so this set belongs to Play and not to the start of the game.
    EXPECT_GT(std::stod(runnertest::field(run.events("kv_set").back(), "t")), 12.5);
    Held held = heldIn(dir);
    EXPECT_EQ(held.keys,
              (std::set<std::string>{"banner_pos_top", "rectads", "scaleRate", "viewScale"}));
    // Points this process's own store at the folder the runner wrote to, so the keys are also read
    // through KeyValueStore and not just as XML.
    engine::FileUtils::instance().setWritablePath(dir.path());
    KeyValueStore& store = KeyValueStore::instance();
    store.reload();
    EXPECT_TRUE(store.getBool("viewScale"));
    EXPECT_TRUE(store.getBool("banner_pos_top"));
    EXPECT_EQ(store.getFloat("scaleRate"), 0.5f);
    EXPECT_TRUE(store.has("rectads"));
    // The fallback is true, so false can only be the stored value.
    EXPECT_FALSE(store.getBool("rectads", true));
    // There is no TearDown here, so the shared store is emptied by hand for the tests that follow.
    store.clear();
}
