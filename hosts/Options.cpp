/*
 * Holds the usage text and fills an Options from argv through two tables: flags, which are set by
 * being present, and options with a value, each paired with a setter that checks and stores it.
 * The loop takes both "--name value" and "--name=value" and stops at the first bad argument with a
 * message. Fields are written as arguments are read, so after a failure the Options may be partly
 * filled. An option given twice keeps its last value, except that asset folders add up.
 */
#include "hosts/Options.h"

#include <cstdio>
#include <functional>
#include <map>

#include "hosts/Script.h"

namespace hosts {

const char* usage() {
    return "usage: ombrisk [--headless] [options]\n"
           "  --headless            no window, no sound, fixed 1/60 s frames as fast as possible\n"
           "  --assets DIR          asset folder (repeat to search several; default: the\n"
           "                        repository's assets/)\n"
           "  --writable DIR        writable folder (default: a new temporary folder,\n"
           "                        removed at exit)\n"
           "  --script FILE         commands to play (see README)\n"
           "  --trace FILE          JSON Lines trace of the run ('-' for standard output)\n"
           "  --seconds S           stop after S seconds of game time\n"
           "  --frames N            stop after N frames\n"
           "  --seed N              seed of the game's and the monkey's random numbers (default "
           "1)\n"
           "  --level N             open level N (1 to 20) right after launch, as a level tap "
           "does\n"
           "  --java-classpath CP   start a Java VM with this class path\n"
           "  --check-jni           start that VM with -Xcheck:jni\n"
           "  --window WxH          first window size of the desktop runner (default 1024x768)\n"
           "  --help                this text\n";
}

bool parseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
    using Setter = std::function<bool(const std::string&)>;
    // Makes the setter of a text option. It refers to the field of o itself, so it stays valid
    // after this lambda returns. An empty value is refused, since an empty field already means
    // that the option was not given.
    auto text = [](std::string& field) -> Setter {
        return [&field](const std::string& v) {
            field = v;
            return !v.empty();
        };
    };
    const std::map<std::string, Setter> withValue = {
        {"--assets",
         [&o](const std::string& v) {
             o.assets.push_back(v);
             return !v.empty();
         }},
        {"--writable", text(o.writable)},
        {"--script", text(o.script)},
        {"--trace", text(o.trace)},
        {"--java-classpath", text(o.javaClasspath)},
        {"--seconds",
         [&o](const std::string& v) {
             auto s = parseNumber(v);
             if (!s || *s < 0 || *s > kMaxSeconds) return false;
             o.seconds = *s;
             return true;
         }},
        {"--frames",
         [&o](const std::string& v) {
             auto n = parseInteger(v);
             if (!n || *n < 0) return false;
             o.frames = *n;
             return true;
         }},
        {"--seed",
         [&o](const std::string& v) {
             auto n = parseInteger(v);
             // The range lets the cast keep the whole number where unsigned has 32 bits:
             // 4294967295 passes and 4294967296 is refused.
             if (!n || *n < 0 || *n > 0xffffffffL) return false;
             o.seed = static_cast<unsigned>(*n);
             return true;
         }},
        {"--level",
         [&o](const std::string& v) {
             // The game has levels 1 to 20; any other number would open
             // nothing and leave the run on the home screen.
             auto n = parseInteger(v);
             if (!n || *n < 1 || *n > 20) return false;
             o.level = static_cast<int>(*n);
             return true;
         }},
        {"--window",
         [&o](const std::string& v) {
             // Splits at the first 'x', so 1280x720 gives 1280 and 720. Both numbers are checked
             // before either is stored, so a bad height does not leave a new width behind.
             auto x = v.find('x');
             if (x == std::string::npos) return false;
             auto w = parseInteger(v.substr(0, x)), h = parseInteger(v.substr(x + 1));
             if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384) return false;
             o.windowWidth = static_cast<int>(*w);
             o.windowHeight = static_cast<int>(*h);
             return true;
         }},
    };
    const std::map<std::string, bool*> flags = {
        {"--headless", &o.headless}, {"--check-jni", &o.checkJni}, {"--help", &o.help}};

    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        // The first '=' ends the name, so --script=a=b has the value a=b.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        // A flag takes no value: --headless=1 is not matched here, nor in withValue, and ends as
        // an unknown option.
        if (auto f = flags.find(arg); f != flags.end() && !inlineValue) {
            *f->second = true;
            // Parsing goes on after --help as well, so a bad option behind it still fails.
            continue;
        }
        auto s = withValue.find(arg);
        if (s == withValue.end()) {
            error = "unknown option '" + std::string(argv[i]) + "'";
            return false;
        }
        // The test for leading dashes covers only a value in its own argument. A single '-'
        // passes, which lets --trace - work, and --script=--odd is accepted too.
        if (!inlineValue) {
            // A value never starts with "--": that is the next option.
            if (i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0) {
                error = arg + " needs a value";
                return false;
            }
            // Moves i past the value, or the loop would read it as the next option.
            value = argv[++i];
        }
        if (!s->second(value)) {
            error = "bad value '" + value + "' for " + arg;
            return false;
        }
    }
    return true;
}

}  // namespace hosts
