// The crash-report loader against our stand-in libraries. Each run is a
// process of its own (the probe), since the loader runs once per process and
// the dynamic loader reads its search path at start-up.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace {

// Runs the probe with LD_LIBRARY_PATH naming the variant's folder (which
// holds a "libcrashlytics.so", or nothing) and collects what it prints.
ChildRun runProbe(const std::string& variant, const std::vector<std::string>& steps) {
    std::vector<std::string> args{OMBRISK_CRASH_PROBE};
    args.insert(args.end(), steps.begin(), steps.end());
    return runProgram(args, {"LD_LIBRARY_PATH=" OMBRISK_CRASHLIB_DIR "/" + variant}, false);
}

// One script for every variant: a log before the loader's pass, then every
// operation with full and with empty texts.
const std::vector<std::string> kSteps{
    "log|too early", "tick",    "user|kid-7||kid@example.org", "user||Mira|", "set|level|12",
    "set|level|",    "set||12", "log|opened level 12",         "log|",
};

// What the probe prints when no operation reaches the library, which may
// have been asked to initialise.
std::string nothingReaches(bool initializeCalled) {
    return std::string(
               "instances 1\n"
               "> log|too early\n"
               "> tick\n") +
           (initializeCalled ? "initialize\n" : "") +
           "> user|kid-7||kid@example.org\n"
           "> user||Mira|\n"
           "> set|level|12\n"
           "> set|level|\n"
           "> set||12\n"
           "> log|opened level 12\n"
           "> log|\n";
}

TEST(CrashlyticsSdk, ForwardsNonEmptyTextsInOrderWithTheSessionHandle) {
    const ChildRun run = runProbe("full", kSteps);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output,
              "instances 1\n"
              "> log|too early\n"
              "> tick\n"
              "initialize\n"
              "> user|kid-7||kid@example.org\n"
              "set_user_identifier [kid-7]\n"
              "set_user_email [kid@example.org]\n"
              "> user||Mira|\n"
              "set_user_name [Mira]\n"
              "> set|level|12\n"
              "set [level] [12]\n"
              "> set|level|\n"
              "> set||12\n"
              "> log|opened level 12\n"
              "log [opened level 12]\n"
              "> log|\n"
              "dispose\n");
}

struct BrokenLibrary {
    const char* variant;
    bool initializeCalled;
};

void PrintTo(const BrokenLibrary& library, std::ostream* os) {
    *os << library.variant;
}

class CrashlyticsSdkBroken : public testing::TestWithParam<BrokenLibrary> {};

// Initialisation runs only once all seven entry points are found; with any
// of them, the library or the session handle missing nothing else is called.
TEST_P(CrashlyticsSdkBroken, MakesEveryOperationDoNothing) {
    const ChildRun run = runProbe(GetParam().variant, kSteps);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, nothingReaches(GetParam().initializeCalled));
}

// "absent" is a folder without any library.
INSTANTIATE_TEST_SUITE_P(Variants, CrashlyticsSdkBroken,
                         testing::Values(BrokenLibrary{"no_email", false},
                                         BrokenLibrary{"no_initialize", false},
                                         BrokenLibrary{"none", false},
                                         BrokenLibrary{"absent", false},
                                         BrokenLibrary{"null_handle", true}),
                         [](const auto& info) { return std::string(info.param.variant); });

}  // namespace
