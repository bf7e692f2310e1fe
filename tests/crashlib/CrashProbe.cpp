// Drives CrashlyticsSdk in a process of its own, so that the dynamic loader
// looks for "libcrashlytics.so" where the test points LD_LIBRARY_PATH, and
// so that the program's exit (which disposes of the session) is part of the
// run. It first asks for the instance from several threads at once and
// prints how many distinct instances they got, then runs its arguments as
// steps, echoing each as "> STEP" before it runs:
//   tick                  one engine frame
//   user|ID|NAME|EMAIL    registerUser
//   set|KEY|VALUE         set
//   log|MESSAGE           log
// The test library prints what reaches it in between.
#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bridges/CrashlyticsSdk.h"
#include "engine/Director.h"

namespace {

std::vector<std::string> splitFields(const std::string& step) {
    std::vector<std::string> fields(1);
    for (char c : step) {
        if (c == '|') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

bool runStep(const std::string& step) {
    std::printf("> %s\n", step.c_str());
    std::fflush(stdout);
    const std::vector<std::string> f = splitFields(step);
    CrashlyticsSdk& sdk = CrashlyticsSdk::getInstance();
    if (f[0] == "tick" && f.size() == 1) {
        engine::Director::instance().mainLoopTick(1.f / 60.f);
    } else if (f[0] == "user" && f.size() == 4) {
        sdk.registerUser(f[1], f[2], f[3]);
    } else if (f[0] == "set" && f.size() == 3) {
        sdk.set(f[1], f[2]);
    } else if (f[0] == "log" && f.size() == 2) {
        sdk.log(f[1]);
    } else {
        std::fprintf(stderr, "unknown step: %s\n", step.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<CrashlyticsSdk*> seen(8);
    std::vector<std::thread> threads;
    for (auto& slot : seen)
        threads.emplace_back([&slot] { slot = &CrashlyticsSdk::getInstance(); });
    for (auto& t : threads) t.join();
    std::printf("instances %zu\n", std::set<CrashlyticsSdk*>(seen.begin(), seen.end()).size());

    for (int i = 1; i < argc; ++i) {
        if (!runStep(argv[i])) return 2;
    }
    std::fflush(stdout);
    return 0;
}
