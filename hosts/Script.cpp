/*
 * Turns script text into a flat list of commands, or stops at the first bad line with its number
 * and source. parseScript hands the text to a Parser, which splits it into lines, tokenizes each,
 * looks the first word up in commandTable, lets parseArguments fill in a Command and then checks
 * the finger state. An include line reads its file and parses it on the spot by recursion, so its
 * commands land at that place in the same list, while the finger state, include count and byte
 * total carry on across files.
 */
#include "hosts/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

namespace hosts {
namespace {

// Splits a line into tokens at blanks. Double quotes keep blanks inside a
// token and stay in it; a token that starts with '#' begins a comment.
bool tokenize(const std::string& line, std::vector<std::string>& tokens, std::string& error) {
    std::string token;
    bool inToken = false, quoted = false;
    for (char c : line) {
        // A carriage return counts as a blank, so files with CRLF line ends parse the same.
        if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            if (inToken) tokens.push_back(token);
            token.clear();
            inToken = false;
            continue;
        }
        // Only at the start of a token: the '#' in @a.png#2 is part of the point.
        if (!inToken && c == '#') break;
        if (c == '"') quoted = !quoted;
        token += c;
        inToken = true;
    }
    if (quoted) {
        error = "unterminated quote";
        return false;
    }
    if (inToken) tokens.push_back(token);
    return true;
}

// A file name token without its quotes.
std::string unquote(const std::string& token) {
    // The size test keeps a lone quote from being taken as both the opening and the closing one.
    if (token.size() >= 2 && token.front() == '"' && token.back() == '"')
        return token.substr(1, token.size() - 2);
    return token;
}

// The suffix alone does not count: ".png" is refused as a file name, "a.png" is not.
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() > suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::optional<engine::Vec2> parsePair(const std::string& s) {
    // Splits at the first comma, so "1,2,3" leaves "2,3" for y, which parseNumber refuses.
    auto comma = s.find(',');
    if (comma == std::string::npos) return std::nullopt;
    auto x = parseNumber(s.substr(0, comma));
    auto y = parseNumber(s.substr(comma + 1));
    // Beyond the board's sane range a point would come out of float as
    // infinite or meaningless, and a node touched there would keep it.
    auto sane = [](const std::optional<double>& v) { return v && std::fabs(*v) <= kMaxCoordinate; };
    if (!sane(x) || !sane(y)) return std::nullopt;
    return engine::Vec2(static_cast<float>(*x), static_cast<float>(*y));
}

// Which commands the finger must be up or down for, and where it is after.
enum class Finger { Up, Down, Any };
// Any in needs means no check; Any in leaves means the finger stays as it was. A drag is a whole
// gesture, so it both needs and leaves the finger up.
struct Syntax {
    CommandKind kind;
    Finger needs;
    Finger leaves;
};

// "include" is no command of its own: its file's commands take its place.
constexpr const char* kInclude = "include";

// Built once, on the first call. A new command needs a row here and a case in parseArguments.
const std::map<std::string, Syntax>& commandTable() {
    static const std::map<std::string, Syntax> table = {
        {"wait", {CommandKind::Wait, Finger::Any, Finger::Any}},
        {"tap", {CommandKind::Tap, Finger::Up, Finger::Up}},
        {"down", {CommandKind::Down, Finger::Up, Finger::Down}},
        {"move", {CommandKind::Move, Finger::Down, Finger::Down}},
        {"up", {CommandKind::Up, Finger::Down, Finger::Up}},
        {"cancel", {CommandKind::Cancel, Finger::Down, Finger::Up}},
        {"drag", {CommandKind::Drag, Finger::Up, Finger::Up}},
        {"key", {CommandKind::Key, Finger::Any, Finger::Any}},
        {"background", {CommandKind::Background, Finger::Any, Finger::Any}},
        {"foreground", {CommandKind::Foreground, Finger::Any, Finger::Any}},
        {"shot", {CommandKind::Shot, Finger::Any, Finger::Any}},
        {"dump", {CommandKind::Dump, Finger::Any, Finger::Any}},
        {"monkey", {CommandKind::Monkey, Finger::Up, Finger::Up}},
        {"stop-on-scene-change", {CommandKind::StopOnSceneChange, Finger::Any, Finger::Any}},
    };
    return table;
}

// Parses the arguments of one command (args excludes the command word).
// Returns an error message, empty when the line is good.
std::string parseArguments(const std::string& name, const std::vector<std::string>& args,
                           Command& cmd) {
    // Returns an empty string when the count fits, so args[0] may be read only after this has
    // passed. "wait 1 2" gives "unexpected '2' after wait".
    auto exactly = [&](std::size_t n, const char* what) -> std::string {
        if (args.size() < n) return name + " needs " + what;
        if (args.size() > n) return "unexpected '" + args[n] + "' after " + name;
        return {};
    };
    auto seconds = [](const std::string& s, double& out) -> std::string {
        auto v = parseNumber(s);
        if (!v || *v < 0 || *v > kMaxSeconds) return "bad seconds '" + s + "'";
        out = *v;
        return {};
    };
    auto point = [&](const std::string& s) -> std::string {
        auto p = parsePoint(s);
        if (!p) return "bad point '" + s + "'";
        cmd.points.push_back(*p);
        return {};
    };

    std::string err;
    switch (cmd.kind) {
        case CommandKind::Wait:
            if (!(err = exactly(1, "seconds")).empty()) return err;
            return seconds(args[0], cmd.seconds);
        case CommandKind::Tap:
        case CommandKind::Down:
        case CommandKind::Move:
        case CommandKind::Up:
        case CommandKind::Cancel:
            if (!(err = exactly(1, "a point")).empty()) return err;
            return point(args[0]);
        case CommandKind::Drag: {
            // n is the number of leading arguments that are points. In "drag 0,0 10,10 in 2" the
            // "in" is at 2, so n becomes 2 and the path takes 2 seconds.
            std::size_t n = args.size();
            cmd.seconds = kDefaultDragSeconds;
            for (std::size_t i = 0; i < args.size(); ++i) {
                // No valid point reads "in": a fixed one has a comma and a picture starts with
                // '@'.
                if (args[i] != "in") continue;
                if (i + 1 >= args.size()) return "'in' needs seconds";
                // The seconds must be the last argument.
                if (i + 2 < args.size()) return "unexpected '" + args[i + 2] + "' after drag";
                if (!(err = seconds(args[i + 1], cmd.seconds)).empty()) return err;
                n = i;
                break;
            }
            if (n < 2) return "drag needs at least two points";
            for (std::size_t i = 0; i < n; ++i)
                if (!(err = point(args[i])).empty()) return err;
            return {};
        }
        case CommandKind::Key: {
            if (!(err = exactly(1, "'back' or a key code")).empty()) return err;
            if (args[0] == "back") {
                // count holds a key code either way, so "key back" and "key 6" give the same
                // command.
                cmd.count = kBackKeyCode;
                return {};
            }
            auto code = parseInteger(args[0]);
            if (!code || *code < 0 || *code > 0xffff) return "bad key code '" + args[0] + "'";
            cmd.count = *code;
            return {};
        }
        case CommandKind::Background:
        case CommandKind::Foreground:
        case CommandKind::StopOnSceneChange:
            // No count is below 0, so the empty text never reaches a message.
            return exactly(0, "");
        case CommandKind::Shot:
        case CommandKind::Dump: {
            const char* ext = cmd.kind == CommandKind::Shot ? ".png" : ".json";
            if (!(err = exactly(1, cmd.kind == CommandKind::Shot ? "a .png file" : "a .json file"))
                     .empty())
                return err;
            // The quotes go first, or a quoted name would end in '"' and fail the extension test,
            // which is also case-sensitive.
            cmd.file = unquote(args[0]);
            if (!endsWith(cmd.file, ext))
                return name + " needs a " + ext + " file, not '" + args[0] + "'";
            return {};
        }
        case CommandKind::Monkey: {
            if (!(err = exactly(1, "a number of events")).empty()) return err;
            auto n = parseInteger(args[0]);
            if (!n || *n < 0 || *n > kMaxMonkeyEvents)
                return "bad number of events '" + args[0] + "'";
            cmd.count = *n;
            return {};
        }
    }
    // Reached only by a kind that has no case above.
    return "unknown command";
}

}  // namespace

std::string ScriptError::text() const {
    return (source.empty() ? std::string("script") : source) + ":" + std::to_string(line) + ": " +
           message;
}

std::optional<double> parseNumber(const std::string& s) {
    double v = 0;
    const char* end = s.data() + s.size();
    // Fixed format stops at an exponent: "1e3" is read as far as the 'e', ptr falls short of end
    // and the text is refused. from_chars does accept "inf" and "nan", which the isfinite test
    // turns away.
    auto [ptr, ec] = std::from_chars(s.data(), end, v, std::chars_format::fixed);
    if (s.empty() || ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<long> parseInteger(const std::string& s) {
    long v = 0;
    const char* end = s.data() + s.size();
    // Reads base 10 only, so "0x10" stops after the 0 and is refused; a value too big for long
    // sets ec.
    auto [ptr, ec] = std::from_chars(s.data(), end, v);
    if (s.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

// Reads the picture, then the index, then the offset, with i at the first character not yet used.
// "@a.png#2+10,-5" gives picture a.png, index 2 and offset (10, -5); without '#' or '+' the
// defaults of ScriptPoint remain.
std::optional<ScriptPoint> parsePoint(const std::string& token) {
    ScriptPoint p;
    if (token.empty() || token[0] != '@') {
        auto xy = parsePair(token);
        if (!xy) return std::nullopt;
        p.offset = *xy;
        return p;
    }
    std::size_t i = 1;
    // tokenize leaves the quotes in the token, so they are taken off here. A name that itself
    // contains '#' or '+' has to be quoted.
    if (i < token.size() && token[i] == '"') {
        auto close = token.find('"', i + 1);
        if (close == std::string::npos) return std::nullopt;
        p.picture = token.substr(i + 1, close - i - 1);
        i = close + 1;
    } else {
        auto stop = token.find_first_of("#+", i);
        if (stop == std::string::npos) stop = token.size();
        p.picture = token.substr(i, stop - i);
        i = stop;
    }
    // An empty picture would make this a fixed point, as isFixed tests for just that.
    if (p.picture.empty()) return std::nullopt;
    if (i < token.size() && token[i] == '#') {
        auto stop = token.find('+', i);
        if (stop == std::string::npos) stop = token.size();
        auto k = parseInteger(token.substr(i + 1, stop - i - 1));
        // The upper bound also keeps the cast to int in range.
        if (!k || *k < 1 || *k > 1000000) return std::nullopt;
        p.index = static_cast<int>(*k);
        i = stop;
    }
    // Whatever is left must be an offset, so @"a"b fails here.
    if (i < token.size()) {
        if (token[i] != '+') return std::nullopt;
        auto d = parsePair(token.substr(i + 1));
        if (!d) return std::nullopt;
        p.offset = *d;
    }
    return p;
}

bool readScriptText(const std::string& path, std::string& text, std::string& error) {
    text.clear();
    std::ifstream in(path, std::ios::binary);
    char buffer[65536];
    // The <= matters: a file of exactly 1048576 bytes fills the buffer sixteen times and needs one
    // more read to reach the end, without which the eof test below would refuse it. An endless
    // input stops at most one buffer past the limit.
    while (in && text.size() <= kMaxScriptBytes) {
        in.read(buffer, sizeof buffer);
        // The last read usually comes up short and sets the fail bit, yet its gcount bytes belong
        // to the text.
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    if (text.size() > kMaxScriptBytes) {
        error = "the script '" + path + "' is over " + std::to_string(kMaxScriptBytes) + " bytes";
        return false;
    }
    // A file that would not open, or a read that broke off, leaves eof unset. An empty file does
    // reach it and is accepted.
    if (!in.eof()) {
        error = "cannot read the script '" + path + "'";
        return false;
    }
    return true;
}

long secondsToFrames(double seconds) {
    // Halves round away from zero: 0.5 s is 30 frames, 0.01 s is 0.6 and becomes 1, 0.005 s is 0.3
    // and becomes 0.
    return std::lround(seconds * kFramesPerSecond);
}

namespace {

// One script being parsed with the files it includes.
class Parser {
public:
    // Keeps references to all three, so they must outlive the parser.
    Parser(const ScriptReader& read, std::vector<Command>& commands, ScriptError& error)
        : read_(read), commands_(commands), error_(error) {}

    // Parses text, the contents of path (shown as source in errors).
    bool parse(const std::string& text, const std::filesystem::path& path,
               const std::string& source) {
        // The file stays on the chain only while its own lines are parsed, so including it twice
        // in a row is fine but including it from within is a cycle.
        chain_.push_back(identity(path));
        bytes_ += text.size();
        bool ok = parseLines(text, path, source);
        chain_.pop_back();
        return ok;
    }

private:
    // One name for one file, however it is reached: symbolic links and ".." are resolved, so a.txt
    // and sub/../a.txt match when sub is a plain folder. If the file system reports an error, the
    // path is only tidied as text.
    static std::string identity(const std::filesystem::path& path) {
        std::error_code ec;
        auto full = std::filesystem::weakly_canonical(path, ec);
        return (ec ? path.lexically_normal() : full).string();
    }

    bool parseLines(const std::string& text, const std::filesystem::path& path,
                    const std::string& source) {
        std::size_t start = 0;
        // With <=, text that ends in a newline gets one more, empty line, which has no tokens and
        // is skipped. A last line without a newline is parsed like the others.
        for (int line = 1; start <= text.size(); ++line) {
            auto nl = text.find('\n', start);
            if (nl == std::string::npos) nl = text.size();
            std::string raw = text.substr(start, nl - start);
            start = nl + 1;

            // Always returns false, so a failing line can be reported and left in one return.
            auto fail = [&](std::string message) {
                error_ = ScriptError{line, std::move(message), source};
                return false;
            };
            std::vector<std::string> tokens;
            std::string err;
            if (!tokenize(raw, tokens, err)) return fail(err);
            if (tokens.empty()) continue;

            if (tokens[0] == kInclude) {
                if (tokens.size() < 2) return fail("include needs a file");
                if (tokens.size() > 2) return fail("unexpected '" + tokens[2] + "' after include");
                if (include(path, unquote(tokens[1]), err)) continue;
                // An empty err means the included file already filled error_; calling fail would
                // replace its line with this one.
                return err.empty() ? false : fail(err);
            }

            const auto& table = commandTable();
            auto it = table.find(tokens[0]);
            if (it == table.end()) return fail("unknown command '" + tokens[0] + "'");
            const Syntax& syntax = it->second;

            Command cmd;
            cmd.kind = syntax.kind;
            cmd.line = line;
            cmd.source = source;
            std::vector<std::string> args(tokens.begin() + 1, tokens.end());
            // Arguments are checked before the finger, so a line wrong in both ways reports the
            // argument.
            if (!(err = parseArguments(tokens[0], args, cmd)).empty()) return fail(err);

            if (syntax.needs == Finger::Up && fingerDown_)
                return fail(tokens[0] + " while the finger is down");
            if (syntax.needs == Finger::Down && !fingerDown_)
                return fail(tokens[0] + " while the finger is up");
            // Runs after both checks, which need the state from before this command.
            if (syntax.leaves != Finger::Any) fingerDown_ = syntax.leaves == Finger::Down;
            commands_.push_back(std::move(cmd));
        }
        return true;
    }

    // Parses the file an include line of the script at path names. On
    // failure err is the include line's own error, or empty when the error
    // is in the included file (error_ already says where).
    bool include(const std::filesystem::path& path, const std::string& name, std::string& err) {
        auto bad = [&err](std::string message) {
            err = std::move(message);
            return false;
        };
        if (name.empty()) return bad("include needs a file");
        // The chain counts the main script too. Its own include lines see a size of 1, and a file
        // sixteen levels down sees 17 and may include nothing.
        if (static_cast<int>(chain_.size()) > kMaxIncludeDepth)
            return bad("includes nest deeper than " + std::to_string(kMaxIncludeDepth));
        // Counts each attempt over the whole run, not the depth: the 1001st include is refused
        // wherever it stands.
        if (++includes_ > kMaxIncludes)
            return bad("more than " + std::to_string(kMaxIncludes) + " includes");
        // From tests/a.txt, "../b.txt" becomes b.txt. An absolute name replaces the folder
        // altogether.
        const std::filesystem::path file = (path.parent_path() / name).lexically_normal();
        const std::string id = identity(file);
        for (const std::string& open : chain_)
            if (open == id) return bad("include cycle through '" + name + "'");
        std::string text;
        if (!read_(file.string(), text)) return bad("cannot read '" + name + "'");
        // Each file is capped as it is read; so is all a run includes, or a
        // thousand includes of a big file would make commands by the
        // hundred million before anything ran.
        if (text.size() > kMaxScriptTotalBytes - std::min(bytes_, kMaxScriptTotalBytes))
            return bad("the script and its includes are over " +
                       std::to_string(kMaxScriptTotalBytes) + " bytes");
        // The resolved path becomes the source, so errors and commands name the file as it was
        // opened.
        return parse(text, file, file.string());
    }

    const ScriptReader& read_;
    std::vector<Command>& commands_;
    ScriptError& error_;
    std::vector<std::string> chain_;  // the files being parsed, outermost first
    int includes_ = 0;
    std::size_t bytes_ = 0;  // of the script and every file included so far
    // Shared by all files of the run: an included file may put the finger down and the including
    // one lift it.
    bool fingerDown_ = false;
};

}  // namespace

bool readScriptFile(const std::string& path, std::string& text) {
    std::string error;
    // The message is dropped; include words its own, naming the file as the script wrote it.
    return readScriptText(path, text, error);
}

bool parseScript(const std::string& text, const std::string& path, std::vector<Command>& commands,
                 ScriptError& error, const ScriptReader& read) {
    // Clears old results first. After a failure commands still holds those before the bad line, so
    // the return value has to be checked.
    commands.clear();
    error = {};
    Parser parser(read, commands, error);
    // The empty source marks the main script, which ScriptError::text prints as "script".
    return parser.parse(text, path, "");
}

}  // namespace hosts
