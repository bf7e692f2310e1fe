/*
 * Emits events on the one shared Trace and compares the resulting JSON lines with exact text,
 * first in memory and then as they reach a file. A TraceCapture takes the lines and gives them
 * their time through its now, while a TempFolder holds the files. Number output is also held
 * against a slow reference, over tens of thousands of values. The tests of process ends and forks
 * emit in a child and read the file in the parent after waitpid. As the instance is shared, a test
 * that opens a file closes it again, or later tests would find the trace still listening.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <thread>
#include <type_traits>

#include "ThreadIo.h"
#include "TraceCapture.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Trace.h"
#include "testing/TempFolder.h"

using engine::Trace;

TEST(Trace, LineHoldsTimeEventAndFieldsInOrder) {
    TraceCapture trace;
    // The time is printed with three decimals, so 12.3456 must come out rounded as 12.346, not cut
    // to 12.345.
    trace.now = 12.3456;
    Trace::instance().emit("sample", {{"b", 1}, {"a", "x"}, {"on", true}, {"gain", 2.5}});
    Trace::instance().emit("bare");
    EXPECT_EQ(trace.take(), (std::vector<std::string>{
                                R"({"t":12.346,"ev":"sample","b":1,"a":"x","on":true,"gain":2.5})",
                                R"({"t":12.346,"ev":"bare"})"}));
}

TEST(Trace, QuoteEscapesWhatJsonNeedsAndPassesUtf8) {
    // The cases with control bytes are built with a length. Without the 7, the string would end at
    // its zero byte and the case would test only "nul".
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
    // Each row builds its Field from a literal of a given type, so float, double, int and unsigned
    // each take their own way in. The text is what follows "v": in the line.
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
        Trace::instance().emit("n", {c.field});
        // Taking the first line is right only because take() leaves nothing behind from the case
        // before. The time is 0.000 since this test leaves the capture's now alone.
        EXPECT_EQ(trace.take().at(0), std::string(R"({"t":0.000,"ev":"n","v":)") + c.text + "}");
    }
}

// The trace's numbers read as "%.Ng" with the fewest digits N that read back.
// Checked against that rule written out the slow way, over the values where
// the shortest digits and the rounded ones part: the edges of binades (powers
// of two and their neighbours), and random bit patterns of every magnitude.
template <typename T>
std::string fewestDigitsReference(T v) {
    char buf[48];
    // max_digits10 (9 for float, 17 for double) is enough for any finite value to read back, so
    // the loop ends with a text that does. For 0.1 + 0.2, 16 digits print 0.3, which is another
    // double, and 17 print 0.30000000000000004.
    for (int digits = 1; digits <= std::numeric_limits<T>::max_digits10; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        T back;
        // A float has to be read back as a float. Read as a double, "0.05" differs from 0.05f
        // widened, so the loop would run on to more digits than the float needs.
        if constexpr (std::is_same_v<T, float>) {
            back = std::strtof(buf, nullptr);
        } else {
            back = std::strtod(buf, nullptr);
        }
        if (back == v) break;
    }
    return buf;
}

std::string numberReference(double v) {
    // Whole numbers below 1e15 are written out in full: 1200 gives "1200", where the fewest digits
    // would give "1.2e+03". Zero is replaced by 0.0 so that -0.0 loses its sign. 1e20 is past the
    // limit and goes on to the digits rule as "1e+20".
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v == 0 ? 0.0 : v);
        return buf;
    }
    return fewestDigitsReference(v);
}

TEST(Trace, NumbersMatchTheFewestDigitsRuleAcrossMagnitudes) {
    std::vector<double> doubles;
    std::vector<float> floats;
    // From the smallest subnormal, 2^-1074, to the largest power of two, 2^1023; steps of 3 hit
    // both ends. The lower neighbour of the first is zero, so 0 and -0 are covered too. At the top
    // 2 * p is infinity, which only gives nextafter its direction.
    for (int e = -1074; e <= 1023; e += 3) {
        const double p = std::ldexp(1.0, e);
        for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 2 * p)}) {
            doubles.push_back(v);
            doubles.push_back(-v);
        }
    }
    for (int e = -149; e <= 127; ++e) {
        const float p = std::ldexp(1.f, e);
        for (float v : {p, std::nextafter(p, 0.f), std::nextafter(p, 2 * p)}) floats.push_back(v);
    }
    // A fixed seed gives the same bit patterns on every run, so a failing value can be met again.
    std::mt19937_64 random(7);
    while (doubles.size() < 30000) {
        const std::uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        // Infinities and NaNs are left out: they print as "null", which the reference does not
        // produce, and the table test above covers them.
        if (std::isfinite(v)) doubles.push_back(v);
    }
    while (floats.size() < 30000) {
        const auto bits = static_cast<std::uint32_t>(random());
        float v;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v)) floats.push_back(v);
    }
    // Game-like values: positions, volumes and scales with a few decimals.
    for (int i = -20000; i <= 20000; i += 7) {
        floats.push_back(static_cast<float>(i) / 100.f);
        doubles.push_back(static_cast<double>(i) / 1000.0);
    }

    for (double v : doubles) {
        ASSERT_EQ(Trace::number(v), numberReference(v)) << std::hexfloat << v;
    }
    for (float v : floats) {
        // Widening must give the double that the float's shortest text stands for: 0.05f becomes
        // 0.05, not 0.0500000007. The second check then holds the printed form of that double to
        // the same rule as any other.
        const double wide = Trace::widen(v);
        ASSERT_EQ(wide, std::strtod(fewestDigitsReference(v).c_str(), nullptr))
            << std::hexfloat << v;
        ASSERT_EQ(Trace::number(wide), numberReference(wide)) << std::hexfloat << v;
    }
}

TEST(Trace, ListensOnlyWhileAFileOrSinkTakesLines) {
    TempFolder folder;
    EXPECT_FALSE(Trace::instance().listening());
    ASSERT_TRUE(Trace::instance().open(folder.path() + "trace.jsonl"));
    EXPECT_TRUE(Trace::instance().listening());
    {
        TraceCapture trace;
        Trace::instance().close();
        EXPECT_TRUE(Trace::instance().listening());  // the sink still takes them
    }
    // The file was closed inside the block and the capture ended with it, so no taker is left.
    EXPECT_FALSE(Trace::instance().listening());
}

TEST(Trace, WritesOneLinePerEventToItsFileInBlocks) {
    TempFolder folder;
    // Wanted here for its clock; the lines go to the open file even while a capture is taking
    // them.
    TraceCapture clock;
    std::string path = folder.path() + "trace.jsonl";
    ASSERT_TRUE(Trace::instance().open(path));
    EXPECT_TRUE(Trace::instance().isOpen());
    Trace::instance().emit("first", {{"k", "v"}});
    clock.now = 1.0 / 60;
    Trace::instance().emit("second");

    std::string text;
    ASSERT_TRUE(engine::FileUtils::readFile(path, text));
    EXPECT_EQ(text, "") << "gathered, not yet written";
    Trace::instance().flush();
    ASSERT_TRUE(engine::FileUtils::readFile(path, text));
    EXPECT_EQ(text,
              "{\"t\":0.000,\"ev\":\"first\",\"k\":\"v\"}\n{\"t\":0.017,\"ev\":\"second\"}\n");

    // Many lines, a long one among them, go out a block at a time.
    const long before = threadSystemCalls("syscw");
    ASSERT_GE(before, 0) << "no write count for this thread";
    // Each of these lines is about 33 bytes, some 330 KB in all. Written one by one they would
    // need 10,000 system calls, where fewer than 20 are allowed below.
    for (int i = 0; i < 10000; ++i) Trace::instance().emit("many", {{"i", i}});
    // Twice the block size, so this line cannot fit in one block whatever was gathered before it.
    Trace::instance().emit("long", {{"text", std::string(Trace::kBlockBytes * 2, 'x')}});
    Trace::instance().emit("last");
    ASSERT_TRUE(Trace::instance().open(""));  // "" closes, and writes out what is left
    EXPECT_LT(threadSystemCalls("syscw") - before, 20);
    EXPECT_FALSE(Trace::instance().isOpen());
    Trace::instance().emit("after");
    ASSERT_TRUE(engine::FileUtils::readFile(path, text));
    // Two lines from before the count, the 10,000, then "long" and "last". The "after" event came
    // once the file was closed and must add nothing.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + 10000 + 2);
    EXPECT_NE(text.find("{\"t\":0.017,\"ev\":\"many\",\"i\":9999}\n{\"t\":0.017,\"ev\":\"long\""),
              std::string::npos);
    // Starting with the end of the long line shows that it was written to its last character and
    // that nothing came between it and the next.
    const std::string last = "x\"}\n{\"t\":0.017,\"ev\":\"last\"}\n";
    EXPECT_EQ(text.substr(text.size() - last.size()), last);

    EXPECT_FALSE(Trace::instance().open(folder.path() + "no/such/folder/trace.jsonl"));
}

// However a process ends, while a handler can still run, the lines it
// emitted are in its trace: each way ends a child that traced 3,000 lines.
TEST(Trace, EveryLineReachesTheFileHoweverTheProcessEnds) {
    const struct {
        const char* how;
        void (*end)();
    } ends[] = {
        {"exit with status 0", [] { std::exit(0); }},
        {"exit with a failure status", [] { std::exit(3); }},
        {"an abort", [] { std::abort(); }},
        {"a fault",
         [] {
             // The page allows no access, so the write after it raises a fault. The volatile
             // pointer keeps the compiler from dropping that write.
             void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
             *static_cast<volatile int*>(page) = 1;
         }},
#if defined(__SANITIZE_ADDRESS__)
        {"a sanitizer's report",
         [] {
             // Being volatile, the index is not known to the compiler, so the write one past the
             // four bytes is really made and gets reported.
             volatile int past = 4;
             char* bytes = new char[4];
             bytes[past] = 1;
             delete[] bytes;
         }},
#endif
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.how);
        TempFolder folder;
        const std::string path = folder.path() + "trace.jsonl";
        // Each end runs in a child so that the test program outlives it. The parent opens no trace
        // itself, so what the file holds comes from the child alone.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            // The sanitizer's report goes nowhere (not into the trace, were
            // the trace to take the descriptor of a closed standard error).
            ::dup2(::open("/dev/null", O_WRONLY), STDERR_FILENO);
            // _exit skips the exit handlers. 99 says the trace did not open and 98 that end() came
            // back; the parent rejects both, while it accepts status 3 or death by a signal.
            if (!Trace::instance().open(path)) ::_exit(99);
            for (int i = 0; i < 3000; ++i) Trace::instance().emit("line", {{"i", i}});
            end.end();
            ::_exit(98);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) >= 98) << status;
        std::string text;
        ASSERT_TRUE(engine::FileUtils::readFile(path, text));
        // Exactly 3,000 newlines: fewer would mean lines lost at the end, more would mean some
        // written twice.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3000);
        const std::string last = "{\"t\":0.000,\"ev\":\"line\",\"i\":2999}\n";
        ASSERT_GE(text.size(), last.size());
        EXPECT_EQ(text.substr(text.size() - last.size()), last);
    }
}

TEST(Trace, AForkedChildWritesItsOwnLinesAndNotItsParentsAgain) {
    TempFolder folder;
    const std::string path = folder.path() + "trace.jsonl";
    ASSERT_TRUE(Trace::instance().open(path));
    for (int i = 0; i < 10; ++i) Trace::instance().emit("parent", {{"i", i}});
    // The child gets a copy of the parent's memory, including any lines gathered but not yet
    // written. If both wrote that copy out, the ten lines would be in the file twice.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Trace::instance().emit("child");
        std::exit(0);
    }
    int status = 0;
    // Waiting before the next event fixes the order: the child's line is in the file before the
    // parent adds number 10.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    Trace::instance().emit("parent", {{"i", 10}});
    Trace::instance().close();

    std::string text;
    ASSERT_TRUE(engine::FileUtils::readFile(path, text));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 12) << text;
    // Ten lines, the child's one and the parent's last make the 12 above. That number 9 stands
    // right before the child's line shows the first ten had reached the file before the child
    // wrote.
    EXPECT_NE(
        text.find(
            "\"i\":9}\n{\"t\":0.000,\"ev\":\"child\"}\n{\"t\":0.000,\"ev\":\"parent\",\"i\":10}\n"),
        std::string::npos)
        << text;
}

TEST(Trace, LinesFromManyThreadsStayWhole) {
    TempFolder folder;
    std::string path = folder.path() + "trace.jsonl";
    ASSERT_TRUE(Trace::instance().open(path));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) {
                Trace::instance().emit("work", {{"thread", t}, {"text", std::string(100, 'x')}});
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    Trace::instance().close();

    std::string text;
    ASSERT_TRUE(engine::FileUtils::readFile(path, text));
    std::istringstream lines(text);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        // rfind from position 0 is a test of the start. With the tail check below it catches lines
        // mixed by two threads, as either the head or the closing x's would be broken.
        ASSERT_EQ(line.rfind(R"({"t":)", 0), 0u) << line;
        const std::string tail = R"(,"text":")" + std::string(100, 'x') + R"("})";
        ASSERT_GT(line.size(), tail.size());
        ASSERT_EQ(line.substr(line.size() - tail.size()), tail) << line;
    }
    EXPECT_EQ(count, 800);
}

TEST(Trace, ClockDefaultsToTheDirectorsGameTime) {
    TraceCapture trace;
    // Drops the capture's clock but keeps its sink. No frame runs between reading the game time
    // and the emit, so both see the same time.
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
    engine::log("%s", "");
    EXPECT_EQ(trace.take(),
              (std::vector<std::string>{
                  R"({"t":0.000,"ev":"log","text":"touch 512,384"})",
                  R"({"t":0.000,"ev":"android_log","tag":"main","text":"Ombrisk started"})",
                  R"({"t":0.000,"ev":"log","text":""})"}));

    // Long lines come out whole, either side of the length formatted at once.
    for (std::size_t length : {510u, 511u, 512u, 513u, 5000u}) {
        // One letter short, because the format adds the "!". A length of 511 takes 512 bytes with
        // the closing zero, and 512 is the first to need more.
        const std::string text(length - 1, 'x');
        engine::log("%s!", text.c_str());
        EXPECT_EQ(trace.take().at(0), R"({"t":0.000,"ev":"log","text":")" + text + R"(!"})")
            << length;
    }
}
