// The runner's script: parser errors, point syntax, the player's timing
// against a recording stage, the monkey, and the point finder on a scene.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "hosts/Monkey.h"
#include "hosts/Player.h"
#include "hosts/SceneDump.h"
#include "hosts/ScenePoint.h"
#include "hosts/Script.h"
#include "testing/TempFolder.h"

namespace {

using hosts::Command;
using hosts::CommandKind;
using hosts::ScriptPoint;

// A failed parse is recorded but does not stop the calling test, which gets whatever commands
// there are. Callers that index into the result check its size first.
std::vector<Command> parseOk(const std::string& text) {
    std::vector<Command> commands;
    hosts::ScriptError error;
    EXPECT_TRUE(hosts::parseScript(text, commands, error)) << error.text();
    return commands;
}

struct BadScript {
    const char* text;
    // The whole message, with its source and line in front, since the cases compare it exactly.
    const char* error;
};

TEST(ScriptParser, ReportsTheFirstBadLineWithItsNumber) {
    const BadScript cases[] = {
        {"jump 1,2", "script:1: unknown command 'jump'"},
        {"wait 1\n\n# fine\ntap", "script:4: tap needs a point"},
        {"wait", "script:1: wait needs seconds"},
        {"wait soon", "script:1: bad seconds 'soon'"},
        {"wait -1", "script:1: bad seconds '-1'"},
        {"wait 1e3", "script:1: bad seconds '1e3'"},
        {"wait 2000000", "script:1: bad seconds '2000000'"},
        {"wait 1 2", "script:1: unexpected '2' after wait"},
        {"tap 10", "script:1: bad point '10'"},
        {"tap 10,", "script:1: bad point '10,'"},
        {"tap x,5", "script:1: bad point 'x,5'"},
        {"tap @", "script:1: bad point '@'"},
        {"tap @a.png#0", "script:1: bad point '@a.png#0'"},
        {"tap @a.png#two", "script:1: bad point '@a.png#two'"},
        {"tap @a.png+3", "script:1: bad point '@a.png+3'"},
        {"tap @\"a.png", "script:1: unterminated quote"},
        // Points the board cannot hold: past the sane range, or past a float.
        {"tap 1000001,5", "script:1: bad point '1000001,5'"},
        {"tap 5,-1000000.5", "script:1: bad point '5,-1000000.5'"},
        {"tap 1000000000000000000000000000000000000000000000,5",
         "script:1: bad point '1000000000000000000000000000000000000000000000,5'"},
        {"tap @a.png+0,2000000", "script:1: bad point '@a.png+0,2000000'"},
        {"drag 0,0 -3000000,0 in 1", "script:1: bad point '-3000000,0'"},
        {"drag 1,1", "script:1: drag needs at least two points"},
        {"drag 1,1 2,2 in", "script:1: 'in' needs seconds"},
        {"drag 1,1 2,2 in fast", "script:1: bad seconds 'fast'"},
        {"drag 1,1 2,2 in 1 3,3", "script:1: unexpected '3,3' after drag"},
        {"drag 1,1 in 1", "script:1: drag needs at least two points"},
        {"key", "script:1: key needs 'back' or a key code"},
        {"key home", "script:1: bad key code 'home'"},
        {"key -6", "script:1: bad key code '-6'"},
        {"background now", "script:1: unexpected 'now' after background"},
        {"stop-on-scene-change 1", "script:1: unexpected '1' after stop-on-scene-change"},
        {"shot", "script:1: shot needs a .png file"},
        {"shot frame.jpg", "script:1: shot needs a .png file, not 'frame.jpg'"},
        {"dump scene.txt", "script:1: dump needs a .json file, not 'scene.txt'"},
        {"monkey", "script:1: monkey needs a number of events"},
        {"monkey 2.5", "script:1: bad number of events '2.5'"},
        {"monkey 2000000", "script:1: bad number of events '2000000'"},
        {"down 1,1\ndown 2,2", "script:2: down while the finger is down"},
        {"down 1,1\ntap 2,2", "script:2: tap while the finger is down"},
        {"down 1,1\ndrag 1,1 2,2", "script:2: drag while the finger is down"},
        {"down 1,1\nmonkey 3", "script:2: monkey while the finger is down"},
        {"move 1,1", "script:1: move while the finger is up"},
        {"down 1,1\nup 1,1\nup 1,1", "script:3: up while the finger is up"},
        {"down 1,1\ncancel 1,1\ncancel 1,1", "script:3: cancel while the finger is up"},
    };
    for (const auto& c : cases) {
        std::vector<Command> commands;
        hosts::ScriptError error;
        EXPECT_FALSE(hosts::parseScript(c.text, commands, error)) << c.text;
        EXPECT_EQ(error.text(), c.error) << c.text;
    }
}

TEST(ScriptParser, ReadsCommandsCommentsAndQuotes) {
    auto cmds = parseOk(
        "# a comment line\r\n"
        "wait 0.25   # trailing comment\n"
        "\t tap 10,-20\n"
        "drag @tool.png @bin.png#2+0,-15 500,400 in 1.5\n"
        "drag 0,0 1,1\n"
        "key back\n"
        "key 35\n"
        "shot \"my shot.png\"\n"
        "dump out/scene.json\n"
        "tap @\"two words.png\"#3\n"
        "monkey 0\n");
    ASSERT_EQ(cmds.size(), 10u);
    EXPECT_EQ(cmds[0].kind, CommandKind::Wait);
    EXPECT_EQ(cmds[0].line, 2);
    EXPECT_DOUBLE_EQ(cmds[0].seconds, 0.25);
    // An empty picture marks a fixed point, whose coordinates are kept in offset. The index is 1
    // when none is written, even here where it has no use.
    EXPECT_EQ(cmds[1].points[0], (ScriptPoint{"", 1, {10, -20}}));
    ASSERT_EQ(cmds[2].points.size(), 3u);
    // A # inside a token gives the index, while one after a blank starts a comment, as on the wait
    // line. The + only separates the offset, so "+0,-15" reads as (0, -15).
    EXPECT_EQ(cmds[2].points[1], (ScriptPoint{"bin.png", 2, {0, -15}}));
    EXPECT_DOUBLE_EQ(cmds[2].seconds, 1.5);
    EXPECT_DOUBLE_EQ(cmds[3].seconds, hosts::kDefaultDragSeconds);
    // count serves several commands: for a key it holds the key code, for a monkey the number of
    // events. The word back is turned into its code by the parser.
    EXPECT_EQ(cmds[4].count, hosts::kBackKeyCode);
    EXPECT_EQ(cmds[5].count, 35);
    EXPECT_EQ(cmds[6].file, "my shot.png");
    EXPECT_EQ(cmds[7].file, "out/scene.json");
    EXPECT_EQ(cmds[8].points[0], (ScriptPoint{"two words.png", 3, {}}));
    EXPECT_EQ(cmds[9].kind, CommandKind::Monkey);
    EXPECT_EQ(cmds[9].line, 11);
}

// The offset's + may be followed by a minus, as in "+-5,6.5". A million either way is still
// accepted, while the error cases above refuse 1000001 and -1000000.5, so the limit itself is in
// range. The values are exact in a float, so plain equality will do.
TEST(ScriptParser, PointForms) {
    struct Case {
        const char* token;
        ScriptPoint want;
    };
    const Case cases[] = {
        {"512,384", {"", 1, {512, 384}}},
        {"-3.5,.5", {"", 1, {-3.5f, 0.5f}}},
        {"@GnRBench1.png", {"GnRBench1.png", 1, {}}},
        {"@hintArrow.png#18", {"hintArrow.png", 18, {}}},
        {"@hintArrow.png+5,-6", {"hintArrow.png", 1, {5, -6}}},
        {"@hintArrow.png#2+-5,6.5", {"hintArrow.png", 2, {-5, 6.5f}}},
        {"@\"success (7).plist\"+1,1", {"success (7).plist", 1, {1, 1}}},
        {"1000000,-1000000", {"", 1, {1e6f, -1e6f}}},
        {"@a.png+-1000000,1000000", {"a.png", 1, {-1e6f, 1e6f}}},
    };
    for (const auto& c : cases) {
        auto p = hosts::parsePoint(c.token);
        // ASSERT, since the next line dereferences the optional.
        ASSERT_TRUE(p) << c.token;
        EXPECT_EQ(*p, c.want) << c.token;
    }
}

// Scripts in memory for the include tests, by path.
struct ScriptFiles {
    // Looked up by exact text, so a key has to be the path as the parser works it out:
    // "../shared/intro.txt" included from s/level/play.txt is asked for as "s/shared/intro.txt".
    std::map<std::string, std::string> files;
    // Each path asked for, in order, whether or not it was found; the include cap is checked
    // against its length.
    std::vector<std::string> reads;

    // The returned reader refers to this object, which must outlive the parse that uses it. For an
    // unknown path it returns false and leaves text as it was.
    hosts::ScriptReader reader() {
        return [this](const std::string& path, std::string& text) {
            reads.push_back(path);
            auto it = files.find(path);
            if (it == files.end()) return false;
            text = it->second;
            return true;
        };
    }
};

// The cap is inclusive: a file of exactly kMaxScriptBytes is read, one byte more is not. /dev/zero
// must be stopped by the cap too, as it has no end. "." is the folder itself, which Linux lets a
// program open for reading but not read.
TEST(ScriptFile, IsReadUpToItsSizeCap) {
    TempFolder dir;
    struct Case {
        const char* path;  // in dir, unless absolute
        std::size_t bytes;
        const char* error;  // "" when read; FILE stands for the full path
    };
    const Case cases[] = {
        {"small.txt", 12, ""},
        {"at-cap.txt", hosts::kMaxScriptBytes, ""},
        {"over-cap.txt", hosts::kMaxScriptBytes + 1, "the script 'FILE' is over 1048576 bytes"},
        {"/dev/zero", 0, "the script 'FILE' is over 1048576 bytes"},
        {"missing.txt", 0, "cannot read the script 'FILE'"},
        {".", 0, "cannot read the script 'FILE'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string path = c.path[0] == '/' ? c.path : dir.path() + c.path;
        // bytes - 1 comment signs and the newline make exactly c.bytes. Zero means that nothing is
        // written, so missing.txt stays missing and /dev/zero and the folder are left alone.
        if (c.bytes > 0) dir.write(c.path, std::string(c.bytes - 1, '#') + "\n");
        std::string text, error;
        const bool read = hosts::readScriptText(path, text, error);
        // An empty want stands for success, so it decides both the expected result and the
        // expected error, which must stay empty after a good read.
        std::string want = c.error;
        if (auto at = want.find("FILE"); at != std::string::npos) want.replace(at, 4, path);
        EXPECT_EQ(read, want.empty());
        EXPECT_EQ(error, want);
        if (read) {
            EXPECT_EQ(text.size(), c.bytes);
        }
    }
}

TEST(ScriptPlayer, PointAlongAPathIsReckonedInDouble) {
    // Lengths past a float's range: in float the total is infinite and the
    // points along it NaN.
    struct Case {
        std::vector<engine::Vec2> path;
        // The fraction of the path's whole length, from its start, at which the point is wanted.
        double t;
        engine::Vec2 want;
    };
    // The second path is 9e38 long, so half is 4.5e38: 3e38 out, then 1.5e38 back, which leaves x
    // at 1.5e38. The last one, in everyday numbers, is 40 long, and half of it ends at (20, 0) on
    // the first leg.
    const Case cases[] = {
        {{{-3e38f, 0}, {3e38f, 0}}, 0.5, {0, 0}},
        {{{0, 0}, {3e38f, 0}, {0, 0}, {3e38f, 0}}, 0.5, {1.5e38f, 0}},
        {{{0, -2e38f}, {0, 2e38f}, {0, -2e38f}}, 0.75, {0, 0}},
        {{{0, 0}, {30, 0}, {30, 10}}, 0.5, {20, 0}},
    };
    for (const Case& c : cases) {
        const engine::Vec2 p = hosts::pointAlong(c.path, c.t);
        EXPECT_FLOAT_EQ(p.x, c.want.x) << c.t;
        EXPECT_FLOAT_EQ(p.y, c.want.y) << c.t;
    }
}

// A path is looked up from the folder of the file that includes it, not from the main script's.
// The included commands stand where the include line was, and the down from one file is ended by
// the up of another, so the finger's state crosses files.
TEST(ScriptInclude, PutsTheFilesCommandsInItsPlace) {
    ScriptFiles fs;
    fs.files["s/shared/intro.txt"] = "wait 1\ninclude deeper/close.txt\n";
    fs.files["s/shared/deeper/close.txt"] = "\ntap @close.png\n";
    fs.files["s/shared/down.txt"] = "down 1,1\n";
    fs.files["s/level/quoted name.txt"] = "up 1,1\n";
    std::vector<Command> cmds;
    hosts::ScriptError error;
    ASSERT_TRUE(
        hosts::parseScript("include ../shared/intro.txt # close it\n"
                           "include ../shared/down.txt\n"
                           "include \"quoted name.txt\"\n"
                           "key back\n",
                           "s/level/play.txt", cmds, error, fs.reader()))
        << error.text();
    struct Want {
        CommandKind kind;
        int line;
        // Empty for the main script even though its path was passed in; errors then call it
        // "script".
        const char* source;
    };
    const Want want[] = {
        {CommandKind::Wait, 1, "s/shared/intro.txt"},
        {CommandKind::Tap, 2, "s/shared/deeper/close.txt"},
        {CommandKind::Down, 1, "s/shared/down.txt"},
        {CommandKind::Up, 1, "s/level/quoted name.txt"},
        {CommandKind::Key, 4, ""},
    };
    ASSERT_EQ(cmds.size(), std::size(want));
    for (std::size_t i = 0; i < cmds.size(); ++i) {
        EXPECT_EQ(cmds[i].kind, want[i].kind) << i;
        EXPECT_EQ(cmds[i].line, want[i].line) << i;
        EXPECT_EQ(cmds[i].source, want[i].source) << i;
    }
    // The same file included twice, one after the other, is no cycle.
    ASSERT_TRUE(hosts::parseScript("include a.txt\ninclude a.txt\n", "", cmds, error,
                                   [](const std::string&, std::string& text) {
                                       text = "tap 1,1\n";
                                       return true;
                                   }))
        << error.text();
    // cmds still held the five commands from above, so a size of 2 also shows that parseScript
    // replaces what is in the vector and does not add to it.
    EXPECT_EQ(cmds.size(), 2u);
}

TEST(ScriptInclude, ErrorsNameTheFileAndLine) {
    // Each nest/N.txt includes nest/N+1.txt, up to nest/17.txt.
    std::map<std::string, std::string> nest;
    // The names have no folder in them, as each is looked up beside the file that includes it, in
    // nest/.
    for (int n = 1; n <= 17; ++n)
        nest["nest/" + std::to_string(n) + ".txt"] =
            "wait 0\ninclude " + std::to_string(n + 1) + ".txt\n";
    // The last link exists, so what stops the chain is its depth and not a file that cannot be
    // read.
    nest["nest/18.txt"] = "wait 0\n";
    struct Case {
        const char* script;
        std::map<std::string, std::string> files;
        const char* error;
    };
    const Case cases[] = {
        {"include", {}, "script:1: include needs a file"},
        {"include \"\"", {}, "script:1: include needs a file"},
        {"include a.txt b.txt", {}, "script:1: unexpected 'b.txt' after include"},
        {"wait 1\ninclude gone.txt", {}, "script:2: cannot read 'gone.txt'"},
        {"include a.txt", {{"a.txt", "wait 1\n\nfly"}}, "a.txt:3: unknown command 'fly'"},
        {"include a.txt\nfly", {{"a.txt", "wait 1"}}, "script:2: unknown command 'fly'"},
        {"include sub/a.txt", {{"sub/a.txt", "include b.txt"}}, "sub/a.txt:1: cannot read 'b.txt'"},
        // The finger goes on from file to file.
        {"down 1,1\ninclude a.txt",
         {{"a.txt", "tap 2,2"}},
         "a.txt:1: tap while the finger is down"},
        {"include a.txt\ntap 1,1",
         {{"a.txt", "down 2,2"}},
         "script:2: tap while the finger is down"},
        {"include a.txt",
         {{"a.txt", "include b.txt"}, {"b.txt", "wait 1\ninclude ./a.txt"}},
         "b.txt:2: include cycle through './a.txt'"},
        {"include a.txt", {{"a.txt", "include a.txt"}}, "a.txt:1: include cycle through 'a.txt'"},
        {"include nest/2.txt", nest, "nest/17.txt:2: includes nest deeper than 16"},
    };
    for (const auto& c : cases) {
        ScriptFiles fs;
        fs.files = c.files;
        std::vector<Command> cmds;
        hosts::ScriptError error;
        EXPECT_FALSE(hosts::parseScript(c.script, "", cmds, error, fs.reader())) << c.script;
        EXPECT_EQ(error.text(), c.error) << c.script;
    }
    // Sixteen deep is fine.
    ScriptFiles fs;
    fs.files = nest;
    std::vector<Command> cmds;
    hosts::ScriptError error;
    // Files 3 to 18 are exactly sixteen, so this chain ends just within the limit.
    EXPECT_TRUE(hosts::parseScript("include nest/3.txt", "", cmds, error, fs.reader()))
        << error.text();
}

// The chain is six files deep and its files are tiny, so neither the depth limit nor the size caps
// step in: the count of includes is what has to stop it.
TEST(ScriptInclude, CapsHowManyIncludesAScriptRuns) {
    // l1 includes l2 ten times, l2 includes l3 ten times, ... l5 includes
    // next.txt ten times: 10^5 includes of next.txt if nothing stopped them.
    ScriptFiles fs;
    fs.files["next.txt"] = "wait 0\n";
    std::string script;
    for (int level = 5; level >= 1; --level) {
        const std::string name = "l" + std::to_string(level) + ".txt";
        std::string body;
        for (int i = 0; i < 10; ++i)
            body += "include " +
                    (level == 5 ? "next.txt" : "l" + std::to_string(level + 1) + ".txt") + "\n";
        fs.files[name] = body;
    }
    std::vector<Command> cmds;
    hosts::ScriptError error;
    EXPECT_FALSE(hosts::parseScript("include l1.txt", "", cmds, error, fs.reader()));
    // Looks for part of the message, which leaves open the file and line where the count runs out.
    EXPECT_NE(error.text().find("more than 1000 includes"), std::string::npos) << error.text();
    // The count has to be checked before a file is read, so that the include over the cap costs no
    // read.
    EXPECT_LE(fs.reads.size(), static_cast<std::size_t>(hosts::kMaxIncludes));
}

// All a run parses is capped, not only each file: a few includes of files
// at the size cap reach it long before the include count does.
TEST(ScriptInclude, CapsHowMuchTextARunIncludes) {
    // As long as a single file may be, and all comment, so it uses up the total without adding a
    // command.
    const std::string full(hosts::kMaxScriptBytes, '#');  // one long comment
    const std::string big = "include big.txt\n";
    // 65 bytes: three lines of 16 and one of 17. With the total cap of 4194304 and three files of
    // 1048576, that leaves 1048511 for rest.txt. One byte more is still under the cap for a single
    // file, so it is the total that refuses it.
    const std::string withRest = big + big + big + "include rest.txt\n";
    // What is left of the cap after the script and three big files.
    const std::size_t left = hosts::kMaxScriptTotalBytes - 3 * full.size() - withRest.size();
    const std::string over = "the script and its includes are over 4194304 bytes";
    struct Case {
        std::string script;
        std::size_t rest;  // the size of rest.txt
        std::string error;
    };
    const Case cases[] = {
        {withRest, left, ""},
        {withRest, left + 1, "script:4: " + over},
        {big + big + big + big, 0, "script:4: " + over},
        // In an included file, its line is named.
        {"include two.txt\ninclude two.txt\n", 0, "two.txt:2: " + over},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        ScriptFiles fs;
        fs.files["big.txt"] = full;
        fs.files["rest.txt"] = std::string(c.rest, '#');
        fs.files["two.txt"] = big + big;
        std::vector<Command> cmds;
        hosts::ScriptError error;
        const bool parsed = hosts::parseScript(c.script, "", cmds, error, fs.reader());
        EXPECT_EQ(parsed, c.error.empty());
        // The error is compared as empty after a good parse, so the test does not depend on what
        // parseScript leaves in it then.
        EXPECT_EQ(parsed ? "" : error.text(), c.error);
    }
}

// Records what the player does, one line per call: "FRAME what".
class RecordingStage : public hosts::Stage {
public:
    // Set by play and written in front of each log line. After play it still holds the frame where
    // the player finished or failed.
    long frame = 0;
    std::vector<std::string> log;
    std::map<std::string, engine::Vec2> pictures;  // one node per picture: its centre
    // What shot and dump report back; false stands for a file that cannot be written. The call is
    // logged either way.
    bool writable = true;

    void touch(engine::TouchPhase phase, engine::Vec2 p) override {
        // Indexed by the phase's number, so the names must stay in the order of
        // engine::TouchPhase.
        static const char* names[] = {"began", "moved", "ended", "cancelled"};
        // A stream prints 101 as "101", where std::to_string would give "101.000000" for a float.
        std::ostringstream s;
        s << frame << ' ' << names[static_cast<int>(phase)] << ' ' << p.x << ',' << p.y;
        log.push_back(s.str());
    }
    void key(int code) override { add("key " + std::to_string(code)); }
    void background() override { add("background"); }
    void foreground() override { add("foreground"); }
    // The comma logs the call first and then returns writable; dump does the same.
    bool shot(const std::string& f) override { return add("shot " + f), writable; }
    bool dump(const std::string& f) override { return add("dump " + f), writable; }
    void stopOnSceneChange() override { add("stop on scene change"); }
    // A picture here has one node, so any index but 1 finds nothing, as an unknown name does. The
    // empty result is what the player turns into its error.
    std::optional<engine::Vec2> resolve(const ScriptPoint& p) override {
        if (p.isFixed()) return p.offset;
        auto it = pictures.find(p.picture);
        if (it == pictures.end() || p.index != 1) return std::nullopt;
        return it->second + p.offset;
    }

    void add(const std::string& what) { log.push_back(std::to_string(frame) + ' ' + what); }

    // Runs the player until it is finished (or fails); returns the frame.
    long play(hosts::Player& player, long limit = 10000) {
        for (frame = 0; frame < limit; ++frame) {
            // Asked before the frame is run, so the result is the first frame with nothing left to
            // do. The limit ends the loop if a player does not finish.
            if (player.finished(frame)) return frame;
            if (!player.runFrame(frame)) return frame;
        }
        return frame;
    }
};

// Times are in frames, 60 to the second: wait 0.5 ends at frame 30, and the tap at (100, 50) + (1,
// 2) begins there and ends one frame later. Instant commands share the frame they are reached in.
// The wait of 0.01 s is 0.6 of a frame and takes a whole one.
TEST(ScriptPlayer, TimesWaitsTapsAndInstantCommands) {
    RecordingStage stage;
    stage.pictures["ok.png"] = {100, 50};
    hosts::Player player(parseOk("wait 0.5\n"
                                 "tap @ok.png+1,2\n"
                                 "key back\n"
                                 "down 5,5\n"
                                 "move 6,6\n"
                                 "cancel 7,7\n"
                                 "wait 0.01\n"
                                 "background\n"
                                 "foreground\n"
                                 "shot a.png\n"
                                 "stop-on-scene-change\n"
                                 "wait 1\n"),
                         stage, 1);
    long end = stage.play(player);
    const std::vector<std::string> want = {
        "30 began 101,52", "31 ended 101,52",         "31 key 6",      "31 began 5,5",
        "31 moved 6,6",    "31 cancelled 7,7",        "32 background", "32 foreground",
        "32 shot a.png",   "32 stop on scene change",
    };
    EXPECT_EQ(stage.log, want);
    // The last wait starts at frame 32 and lasts 60 frames. It leaves no line in the log, so the
    // returned frame is what proves it.
    EXPECT_EQ(end, 92);
    EXPECT_TRUE(player.error().empty());
}

// 0.0667 s is 4.002 frames, rounded to 4. The drag begins at frame 0, moves on frames 1 to 4 and
// ends on frame 5, where the next tap may already begin.
TEST(ScriptPlayer, DragMovesOncePerFrameAlongThePath) {
    RecordingStage stage;
    // Path of length 40 (30 right, then 10 up) in 4 frames: 10 units a frame.
    hosts::Player player(parseOk("drag 0,0 30,0 30,10 in 0.0667\ntap 1,1"), stage, 1);
    EXPECT_EQ(stage.play(player), 7);
    const std::vector<std::string> want = {"0 began 0,0",  "1 moved 10,0",  "2 moved 20,0",
                                           "3 moved 30,0", "4 moved 30,10", "5 ended 30,10",
                                           "5 began 1,1",  "6 ended 1,1"};
    EXPECT_EQ(stage.log, want);
}

// No time at all would be zero frames, but at least one move is made, so the finger gets to the
// last point before it is lifted.
TEST(ScriptPlayer, ShortDragStillMovesOnce) {
    RecordingStage stage;
    hosts::Player player(parseOk("drag 0,0 8,8 in 0"), stage, 1);
    stage.play(player);
    const std::vector<std::string> want = {"0 began 0,0", "1 moved 8,8", "2 ended 8,8"};
    EXPECT_EQ(stage.log, want);
}

// The errors here depend on the scene or the disk, so the parser lets these scripts through and
// the player has to report them. The line and file it names come from the command itself, which is
// how a tap in an included file is still reported as a.txt:2.
TEST(ScriptPlayer, RuntimeErrorsNameTheLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\ntap @gone.png", "script:2: no shown node shows 'gone.png'"},
        {"tap @ok.png#2", "script:1: fewer than 2 shown nodes show 'ok.png'"},
        {"drag @ok.png 1,1 @gone.png", "script:1: no shown node shows 'gone.png'"},
        {"\nshot /nowhere/a.png", "script:2: cannot write '/nowhere/a.png'"},
        {"include a.txt", "a.txt:2: no shown node shows 'gone.png'"},
        {"wait 1\ninclude a.txt\ntap @ok.png", "a.txt:2: no shown node shows 'gone.png'"},
    };
    for (const auto& c : cases) {
        RecordingStage stage;
        stage.pictures["ok.png"] = {1, 1};
        // Makes the shot case fail; the other scripts write nothing, so it does not touch them.
        stage.writable = false;
        std::vector<Command> commands;
        hosts::ScriptError parseError;
        ASSERT_TRUE(hosts::parseScript(c.script, "", commands, parseError,
                                       [](const std::string&, std::string& text) {
                                           // The same text for any path, enough because the
                                           // scripts include a single file.
                                           text = "wait 0.5\ntap @gone.png\n";
                                           return true;
                                       }));
        hosts::Player player(std::move(commands), stage, 1);
        stage.play(player);
        EXPECT_EQ(player.error(), c.error) << c.script;
        EXPECT_FALSE(player.runFrame(stage.frame + 1)) << "a failed player stays failed";
        // A drag finds all its points before the finger goes down. Without that, the drag whose
        // last picture is gone would have begun at @ok.png and left a touch with no end.
        for (const auto& line : stage.log)
            EXPECT_EQ(line.find("began"), std::string::npos) << "no touch of a failed command";
    }
}

// Two generators with the same seed must give the same events, and one with another seed different
// ones. The first list is then checked command by command.
TEST(Monkey, SameSeedSameEventsOnTheBoard) {
    std::mt19937 a(7), b(7), c(8);
    auto first = hosts::monkeyCommands(300, a, 4);
    auto again = hosts::monkeyCommands(300, b, 4);
    auto other = hosts::monkeyCommands(300, c, 4);
    // Flattens the fields a monkey sets into text, so that two lists compare with one string
    // comparison.
    auto text = [](const std::vector<Command>& cmds) {
        std::ostringstream s;
        for (const auto& cmd : cmds) {
            s << static_cast<int>(cmd.kind) << ' ' << cmd.seconds << ' ' << cmd.count;
            for (const auto& p : cmd.points) s << ' ' << p.offset.x << ',' << p.offset.y;
            s << '\n';
        }
        return s.str();
    };
    EXPECT_EQ(text(first), text(again));
    EXPECT_NE(text(first), text(other));

    std::map<CommandKind, int> kinds;
    for (const auto& cmd : first) {
        // The number passed in above: each generated command carries the line of its monkey, so an
        // error during random play still points into the script.
        EXPECT_EQ(cmd.line, 4);
        ++kinds[cmd.kind];
        for (const auto& p : cmd.points) {
            EXPECT_TRUE(p.isFixed());
            // The far edges are excluded: a point at exactly the width or height is off the board.
            EXPECT_TRUE(p.offset.x >= 0 && p.offset.x < hosts::kBoardWidth);
            EXPECT_TRUE(p.offset.y >= 0 && p.offset.y < hosts::kBoardHeight);
        }
        if (cmd.kind == CommandKind::Wait) {
            EXPECT_GE(cmd.seconds, 0.4);
        }
        if (cmd.kind == CommandKind::Key) {
            EXPECT_EQ(cmd.count, hosts::kBackKeyCode);
        }
    }
    // Every kind of event turns up in 300, taps most of all.
    EXPECT_GT(kinds[CommandKind::Tap], kinds[CommandKind::Drag]);
    // The seed is fixed, so these comparisons do not vary from run to run, though a change in how
    // the monkey draws its events can upset them.
    EXPECT_GT(kinds[CommandKind::Drag], kinds[CommandKind::Key]);
    EXPECT_GT(kinds[CommandKind::Key], 0);
    // Each trip to the background is paired with a return, so the game is not left there at the
    // end of the list.
    EXPECT_EQ(kinds[CommandKind::Background], kinds[CommandKind::Foreground]);
    EXPECT_GT(kinds[CommandKind::Background], 0);
}

// The monkey's events are played between the commands around it, not after the rest of the script.
TEST(Monkey, PlaysInThePlaceOfItsLine) {
    RecordingStage stage;
    hosts::Player player(parseOk("key 1\nmonkey 5\nkey 2"), stage, 3);
    stage.play(player);
    // Two keys and at least one line for each of the five events.
    ASSERT_GE(stage.log.size(), 7u);
    EXPECT_EQ(stage.log.front(), "0 key 1");
    // Cuts off the frame number, which depends on how long the random events took.
    EXPECT_EQ(stage.log.back().substr(stage.log.back().find(' ')), " key 2");
}

// A scene of placeholder sprites (missing pictures are 100 x 100).
class ScenePointTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = engine::Scene::create();
        // The fixture's own reference, given back in TearDown, keeps the scene alive for the whole
        // test.
        scene_->retain();
    }
    void TearDown() override {
        scene_->release();
        // The director is one shared instance, so it is reset lest one test's state reach the
        // next.
        engine::Director::instance().reset();
    }
    // Returns the sprite, so a test can go on to hide, scale or tag it in place.
    engine::Sprite* add(engine::Node* parent, const char* picture, engine::Vec2 at, int z = 0) {
        auto* s = engine::Sprite::create(picture);
        s->setPosition(at);
        parent->addChild(s, z);
        return s;
    }
    std::optional<engine::Vec2> at(const char* token) {
        // The token has to be a well-formed point, as the parse result is dereferenced without a
        // check.
        return hosts::resolvePoint(*hosts::parsePoint(token), scene_);
    }
    engine::Scene* scene_ = nullptr;
};

// Of the seven b.png sprites and holders added here, those hidden, under a hidden parent or scaled
// to nothing take no number. The three left are counted by z order, not by when they were added:
// -1 at (100, 100), the group's at 1, then 5 at (700, 100).
TEST_F(ScenePointTest, FindsTheKthShownNodeInDrawingOrder) {
    add(scene_, "b.png", {700, 100}, 5);   // drawn last among the b's
    add(scene_, "b.png", {100, 100}, -1);  // drawn first
    auto* hidden = add(scene_, "b.png", {300, 300});
    hidden->setVisible(false);
    auto* parentHidden = add(scene_, "other.png", {0, 0});
    parentHidden->setVisible(false);
    add(parentHidden, "b.png", {5, 5});
    add(scene_, "b.png", {400, 400})->setScale(0);  // empty world box
    auto* group = engine::Node::create();
    group->setPosition(200, 0);
    group->setScale(2);
    scene_->addChild(group, 1);
    add(group, "b.png", {100, 50});  // world box centred on (200+100*2, 100)

    EXPECT_EQ(at("@b.png"), engine::Vec2(100, 100));
    EXPECT_EQ(at("@b.png#2"), engine::Vec2(400, 100));
    // The offset is added after the node is found: (700, 100) and (-10, 5) give (690, 105).
    EXPECT_EQ(at("@b.png#3+-10,5"), engine::Vec2(690, 105));
    EXPECT_FALSE(at("@b.png#4"));
    EXPECT_FALSE(at("@nothing.png"));
    EXPECT_EQ(at("12,34"), engine::Vec2(12, 34));
    // The list counts from 0, so [1] is the node that scripts call #2. Its 100 x 100 picture is
    // doubled by the group and centred on (400, 100), which puts the corner at (300, 0).
    EXPECT_EQ(hosts::worldBox(*hosts::shownNodesShowing(scene_, "b.png")[1]),
              engine::Rect(300, 0, 200, 200));
}

// The sprite with z -2 is added second but must be listed first.
TEST_F(ScenePointTest, DumpListsTheTreeInDrawingOrder) {
    add(scene_, "top.png", {10, 20}, 3)->setTag(7);
    add(scene_, "under.png", {0, 0}, -2)->setOpacity(250);
    std::string json = hosts::dumpScene(scene_, 1.25);
    EXPECT_EQ(json.rfind("{\"t\":1.25,\"scene\":", 0), 0u) << json;
    auto under = json.find("\"picture\":\"under.png\"");
    auto top = json.find("\"picture\":\"top.png\"");
    ASSERT_NE(under, std::string::npos);
    ASSERT_NE(top, std::string::npos);
    EXPECT_LT(under, top);
    // The box is in world coordinates around the sprite's centre: 50 to the left of x 10 is -40,
    // and 50 below y 20 is -30.
    EXPECT_NE(json.find("\"tag\":7,\"position\":{\"x\":10,\"y\":20},"
                        "\"world_box\":{\"x\":-40,\"y\":-30,\"w\":100,\"h\":100}"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"opacity\":250"), std::string::npos);
    // Matches the end of the class name, which leaves open what stands in front of it, such as a
    // namespace.
    EXPECT_NE(json.find("Sprite\",\"picture\":\"top.png\""), std::string::npos) << json;
    // Without a scene the dump is still a complete JSON object, with null in the scene's place.
    EXPECT_EQ(hosts::dumpScene(nullptr, 0), "{\"t\":0,\"scene\":null}\n");
}

}  // namespace
