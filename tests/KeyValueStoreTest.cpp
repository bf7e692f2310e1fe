/*
 * Checks the key-value store through its file: values are set, flushed and reloaded, or a file is
 * written by hand and then loaded. The store is a singleton that outlives each test, so the
 * fixture points it at a fresh temporary folder and reloads before a test, and clears it
 * afterwards. Calling reload stands for a restart, since it replaces what is in memory with what
 * the file holds. Damaged files, failing writes and the trace events of sets and flushes are
 * covered too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "TempFolder.h"
#include "TraceCapture.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"

using engine::KeyValueStore;

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path has to be set before the reload, which reads from it. The folder is new and has
        // no file yet, so the store starts out empty.
        engine::FileUtils::instance().setWritablePath(folder.path());
        store().reload();
    }
    // Drops the values held in memory, which would otherwise reach whatever uses the singleton
    // next.
    void TearDown() override { store().clear(); }

    static KeyValueStore& store() { return KeyValueStore::instance(); }
    void writeFile(const std::string& text) { folder.write(KeyValueStore::kFileName, text); }

    TempFolder folder;
};

TEST_F(KeyValueStoreTest, ValuesSurviveARestart) {
    EXPECT_EQ(store().filePath(), folder.path() + "UserDefault.xml");
    store().setBool("rectads", true);
    store().setFloat("scaleRate", 0.85f);
    store().setBool("viewScale", false);
    ASSERT_TRUE(store().flush());

    store().reload();  // as a new process would
    EXPECT_TRUE(store().getBool("rectads"));
    // Compared exactly: the text form in the file must bring back the very same float.
    EXPECT_EQ(store().getFloat("scaleRate"), 0.85f);
    EXPECT_TRUE(store().has("viewScale"));
    // The fallback is the opposite of the stored value, so a lost key would show up as true.
    EXPECT_FALSE(store().getBool("viewScale", true));
    EXPECT_EQ(folder.listing(), "UserDefault.xml");  // written atomically, nothing left over
}

TEST_F(KeyValueStoreTest, MissingKeysAndOtherTypesGiveTheFallback) {
    store().setBool("flag", true);
    store().setFloat("rate", 2.f);
    EXPECT_FALSE(store().has("absent"));
    EXPECT_TRUE(store().getBool("absent", true));
    EXPECT_EQ(store().getFloat("absent", 1.5f), 1.5f);
    // A key stored under another type behaves like an absent one: the bool true is not converted
    // to 1, and the fallback 7 comes back.
    EXPECT_EQ(store().getFloat("flag", 7.f), 7.f);
    EXPECT_FALSE(store().getBool("rate", false));
}

TEST_F(KeyValueStoreTest, ReadsTheJavaSidesKeys) {
    // Written by hand rather than by flush, so this pins the file format itself and not just that
    // the store can read its own output.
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
    // The flush writes the whole store, so the loaded key survives only because reload took it
    // into memory before the set.
    store().setBool("rectads", false);
    store().flush();
    store().reload();
    EXPECT_TRUE(store().getBool("viewScale"));
    EXPECT_TRUE(store().has("rectads"));
}

// Two levels of damage are told apart. If the document as a whole cannot be used (not well-formed,
// or with another root), nothing is kept; if a single entry is bad, only that entry is dropped and
// "good" stays.
TEST_F(KeyValueStoreTest, DamagedFileReadsAsEmpty) {
    // The root is left open on purpose: the cases append a bad entry and the closing tag, or use
    // it unclosed. Cutting 12 characters off ends the text inside the word value, at "va".
    const std::string good = R"(<userDefaultRoot><entry key="good" type="bool" value="true"/>)";
    const struct {
        const char* what;
        std::string text;
        bool keepsGood;
    } cases[] = {
        {"empty", "", false},
        {"garbage", "this is not xml at all \x01\xff", false},
        {"binary", std::string("\0\0\0\x89PNG", 7), false},
        {"truncated", good.substr(0, good.size() - 12), false},
        {"unclosed root", good, false},
        {"other root", R"(<prefs><entry key="good" type="bool" value="true"/></prefs>)", false},
        {"unknown type", good + R"(<entry key="bad" type="int" value="1"/></userDefaultRoot>)",
         true},
        {"bool not a bool",
         good + R"(<entry key="bad" type="bool" value="maybe"/></userDefaultRoot>)", true},
        {"float not a number",
         good + R"(<entry key="bad" type="float" value="0.5x"/></userDefaultRoot>)", true},
        {"no key", good + R"(<entry type="float" value="1"/></userDefaultRoot>)", true},
    };
    for (const auto& c : cases) {
        // Replaces the file that the previous case flushed; the reload then also removes that
        // case's keys from memory.
        writeFile(c.text);
        store().reload();
        EXPECT_FALSE(store().has("bad")) << c.what;
        EXPECT_EQ(store().has("good"), c.keepsGood) << c.what;
        EXPECT_EQ(store().getFloat("bad", 3.f), 3.f) << c.what;
        // The store stays usable and writes a sound file over the damage.
        store().setFloat("after", 1.f);
        ASSERT_TRUE(store().flush()) << c.what;
        store().reload();
        EXPECT_EQ(store().getFloat("after"), 1.f) << c.what;
    }
}

TEST_F(KeyValueStoreTest, ClearEmptiesTheStoreAndTheNextFlushTheFile) {
    store().setBool("rectads", true);
    // Puts the key into the file first. Without this, the last check would hold even if the flush
    // after clear wrote nothing.
    store().flush();
    store().clear();
    EXPECT_FALSE(store().has("rectads"));
    store().flush();
    store().reload();
    EXPECT_FALSE(store().has("rectads"));
}

TEST_F(KeyValueStoreTest, SetsAndFlushesAreTraced) {
    TraceCapture trace;
    store().setBool("rectads", false);
    store().setFloat("scaleRate", 0.85f);
    store().flush();
    // The float appears in its short form, 0.85, not with the digits of the nearest float,
    // 0.85000002.
    EXPECT_EQ(trace.take(), (std::vector<std::string>{
                                R"({"t":0.000,"ev":"kv_set","key":"rectads","value":false})",
                                R"({"t":0.000,"ev":"kv_set","key":"scaleRate","value":0.85})",
                                R"({"t":0.000,"ev":"kv_flush"})"}));
}

TEST_F(KeyValueStoreTest, FlushIntoAMissingFolderFailsQuietly) {
    // The rmdir covers the case that setting the path creates the folder. If there is none it
    // merely fails, and its result is ignored.
    engine::FileUtils::instance().setWritablePath(folder.path() + "gone");
    ::rmdir((folder.path() + "gone").c_str());
    store().setBool("rectads", true);
    EXPECT_FALSE(store().flush());
    EXPECT_TRUE(store().getBool("rectads"));  // still held in memory
}

TEST_F(KeyValueStoreTest, AFailedFlushIsNotTracedAsAFlush) {
    struct Case {
        const char* name;
        // Runs before the trace capture starts, so only the events of the set and the flush are
        // compared.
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
    // The store is not reloaded between cases, so the second one sets a value that is already held
    // and still expects a kv_set event.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        TraceCapture trace;
        store().setBool("rectads", true);
        EXPECT_FALSE(store().flush());
        EXPECT_EQ(trace.take(), (std::vector<std::string>{
                                    R"({"t":0.000,"ev":"kv_set","key":"rectads","value":true})"}));
        // The second case places its obstacle in the fixture's folder, so the store has to point
        // there again.
        engine::FileUtils::instance().setWritablePath(folder.path());
    }
}
