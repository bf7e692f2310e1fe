/*
 * Pins down the exact text of trace lines, byte for byte, on the two ways out: the sink and the
 * file. Tests of the format emit through the one shared Trace while a TraceCapture holds the lines
 * and supplies the time, which is 0 until a test sets now. Tests of the file open a path in a
 * TempFolder and read it back. Since the instance outlives each test, a capture takes its sink and
 * clock away when it ends, and a test that opens a file closes it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <thread>

#include "TempFolder.h"
#include "TraceCapture.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Trace.h"

using engine::Trace;

TEST(Trace, LineHoldsTimeEventAndFieldsInOrder) {
    TraceCapture trace;
    // Times carry three decimals, rounded and not cut: 12.3456 comes out as 12.346.
    trace.now = 12.3456;
    Trace::instance().emit("sample", {{"b", 1}, {"a", "x"}, {"on", true}, {"gain", 2.5}});
    Trace::instance().emit("bare");
    EXPECT_EQ(trace.take(), (std::vector<std::string>{
                                R"({"t":12.346,"ev":"sample","b":1,"a":"x","on":true,"gain":2.5})",
                                R"({"t":12.346,"ev":"bare"})"}));
}

TEST(Trace, QuoteEscapesWhatJsonNeedsAndPassesUtf8) {
    // The two strings with control bytes are built with a length because one holds a NUL: without
    // the 7, "nul\0end" would end after "nul" and the escape would go untested.
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain", R"("plain")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"a\nb\tc\rd", R"("a\nb\tc\rd")"},
        {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
        {std::string("nul\0end", 7), R"("nul\u0000end")"},
        {"caf\xc3\xa9 \xf0\x9f\x8e\x88", "\"caf\xc3\xa9 \xf0\x9f\x8e\x88\""},
        {"", R"("")"},
    };
    for (const auto& c : cases) EXPECT_EQ(Trace::quote(c.in), c.out) << c.out;
}

TEST(Trace, NumbersAreShortestAndFloatsKeepTheirOwnPrecision) {
    TraceCapture trace;
    // Digits are as many as the type needs to read back the same value: eight for 1.f / 3.f,
    // seventeen for 0.1 + 0.2, which is not the double 0.3. JSON has no NaN or infinity, hence
    // null.
    const struct {
        Trace::Field field;
        const char* text;
    } cases[] = {
        {{"v", 0.05}, "0.05"},
        {{"v", 0.05f}, "0.05"},  // the start tune's volume, not 0.0500000007
        {{"v", 0.85f}, "0.85"},
        {{"v", 1.f / 3.f}, "0.33333334"},
        {{"v", 0.1 + 0.2}, "0.30000000000000004"},
        {{"v", 3.0}, "3"},
        {{"v", 1200.f}, "1200"},  // whole numbers stay whole, not 1.2e+03
        {{"v", 100.0}, "100"},
        {{"v", -0.0}, "0"},
        {{"v", -0.5}, "-0.5"},
        {{"v", 1e20}, "1e+20"},
        {{"v", std::nan("")}, "null"},
        {{"v", std::numeric_limits<double>::infinity()}, "null"},
        {{"v", 4294967295u}, "4294967295"},
        {{"v", -7}, "-7"},
    };
    for (const auto& c : cases) {
        // take() empties the capture, so at(0) is this case's line in every round.
        Trace::instance().emit("n", {c.field});
        EXPECT_EQ(trace.take().at(0), std::string(R"({"t":0.000,"ev":"n","v":)") + c.text + "}");
    }
}

TEST(Trace, WritesOneLinePerEventToItsFile) {
    TempFolder folder;
    TraceCapture clock;
    std::string path = folder.path() + "trace.jsonl";
    ASSERT_TRUE(Trace::instance().open(path));
    EXPECT_TRUE(Trace::instance().isOpen());
    Trace::instance().emit("first", {{"k", "v"}});
    // 1/60 is 0.01666..., which shows as 0.017 in the file.
    clock.now = 1.0 / 60;
    Trace::instance().emit("second");

    std::string text;
    ASSERT_TRUE(engine::FileUtils::readFile(path, text));  // readable before closing
    EXPECT_EQ(text,
              "{\"t\":0.000,\"ev\":\"first\",\"k\":\"v\"}\n{\"t\":0.017,\"ev\":\"second\"}\n");

    ASSERT_TRUE(Trace::instance().open(""));  // "" closes
    EXPECT_FALSE(Trace::instance().isOpen());
    Trace::instance().emit("after");
    ASSERT_TRUE(engine::FileUtils::readFile(path, text));
    // Still the two lines from before: an event emitted after closing does not reach the file.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);

    EXPECT_FALSE(Trace::instance().open(folder.path() + "no/such/folder/trace.jsonl"));
}

TEST(Trace, LinesFromManyThreadsStayWhole) {
    TempFolder folder;
    std::string path = folder.path() + "trace.jsonl";
    // Without a TraceCapture the clock is the default one, so the checks below leave the time's
    // value alone.
    ASSERT_TRUE(Trace::instance().open(path));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) {
                Trace::instance().emit("work", {{"thread", t}, {"text", std::string(100, 'x')}});
            }
        });
    }
    // All threads must be done before the close, or their last lines would miss the file and the
    // count of 4 * 200 = 800 would fail.
    for (std::thread& thread : threads) thread.join();
    Trace::instance().close();

    std::string text;
    ASSERT_TRUE(engine::FileUtils::readFile(path, text));
    std::istringstream lines(text);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        // Only the time and the thread number vary, so a fixed start and a fixed tail are enough
        // to show up a line that another thread broke into.
        ASSERT_EQ(line.rfind(R"({"t":)", 0), 0u) << line;
        const std::string tail = R"(,"text":")" + std::string(100, 'x') + R"("})";
        // Guards the subtraction below, which is unsigned and would wrap on a line shorter than
        // the tail.
        ASSERT_GT(line.size(), tail.size());
        ASSERT_EQ(line.substr(line.size() - tail.size()), tail) << line;
    }
    EXPECT_EQ(count, 800);
}

TEST(Trace, ClockDefaultsToTheDirectorsGameTime) {
    TraceCapture trace;
    // Drops only the capture's clock; its sink stays and still receives the line.
    Trace::instance().setClock(nullptr);
    char expected[64];
    std::snprintf(expected, sizeof expected, R"({"t":%.3f,"ev":"tick"})",
                  engine::Director::instance().getGameTime());
    Trace::instance().emit("tick");
    EXPECT_EQ(trace.take().at(0), expected);
}

TEST(Log, DebugAndAndroidLogAreOneTraceLineEach) {
    TraceCapture trace;
    engine::log("touch %d,%d", 512, 384);
    engine::androidLog(engine::AndroidLogPriority::Info, "main", "%s started", "Ombrisk");
    // An empty text still makes a line, with "text" present and empty.
    engine::log("%s", "");
    EXPECT_EQ(trace.take(),
              (std::vector<std::string>{
                  R"({"t":0.000,"ev":"log","text":"touch 512,384"})",
                  R"({"t":0.000,"ev":"android_log","tag":"main","text":"Ombrisk started"})",
                  R"({"t":0.000,"ev":"log","text":""})"}));
}
