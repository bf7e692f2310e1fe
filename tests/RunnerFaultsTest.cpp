// The runner against a hostile machine: folders it cannot use, scripts that
// never end, a trace on a full disk, stop signals, links planted where it
// writes. It always ends with a message and a status, never an abort.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "ChildProcess.h"
#include "RunnerHarness.h"

namespace {

using runnertest::RunResult;
using runnertest::runRunner;

TEST(RunnerFaults, UnusableWritableFolderExitsWithOne) {
    struct Case {
        const char* name;
        std::string (*folder)(const TempFolder& dir);  // prepares it, gives the option's value
    };
    const Case cases[] = {
        {"name too long", [](const TempFolder& dir) { return dir.path() + std::string(300, 'w'); }},
        {"a file", [](const TempFolder& dir) { return dir.write("plain", "x"); }},
        {"under a file", [](const TempFolder& dir) { return dir.write("plain", "x") + "/sub"; }},
        {"not writable",
         [](const TempFolder& dir) {
             const std::string folder = dir.path() + "locked";
             ::mkdir(folder.c_str(), 0500);
             return folder;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "not writable" && ::geteuid() == 0) continue;  // root writes
        TempFolder dir;
        const std::string folder = c.folder(dir);
        RunResult run = runRunner(dir, {"--headless", "--writable", folder, "--frames", "1"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "ombrisk: cannot use '" + folder + "' as the writable folder\n");
    }
}

TEST(RunnerFaults, ScriptOverItsSizeCapIsRefusedWithTwo) {
    TempFolder dir;
    const std::string big = dir.write("big.txt", std::string(1 << 20, '\n') + "wait 1\n");
    for (const std::string& script : {std::string("/dev/zero"), big}) {
        RunResult run = runRunner(dir, {"--headless", "--script", script});
        EXPECT_EQ(run.status, 2) << script;
        EXPECT_EQ(run.err, "ombrisk: the script '" + script + "' is over 1048576 bytes\n");
        EXPECT_TRUE(run.trace.empty());
    }
}

TEST(RunnerFaults, TraceThatCannotBeWrittenEndsTheRunWithOne) {
    // /dev/full opens, and every write to it fails as on a full disk.
    const std::vector<std::string> lengths[] = {{}, {"--frames", "30"}, {"--level", "1"}};
    for (const auto& length : lengths) {
        std::vector<std::string> args = {OMBRISK_RUNNER, "--headless", "--trace", "/dev/full"};
        args.insert(args.end(), length.begin(), length.end());
        ChildRun run = runProgram(args, {}, true);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("ombrisk: cannot write the trace '/dev/full'\n"),
                  std::string::npos)
            << run.output;
    }
}

// The runner's own temporary folders in dir (its TMPDIR).
std::vector<std::string> runnerFolders(const TempFolder& dir) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("ombrisk-", 0) == 0) found.push_back(name);
    }
    return found;
}

TEST(RunnerFaults, StopSignalsRemoveTheTemporaryWritableFolder) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        TempFolder dir;
        std::vector<std::string> args = {OMBRISK_RUNNER, "--headless", "--seconds", "1000000"};
        std::vector<std::string> env = {"TMPDIR=" + dir.path()};
        for (char** e = environ; *e != nullptr; ++e)
            if (std::string(*e).rfind("TMPDIR=", 0) != 0) env.push_back(*e);
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        for (auto& e : env) envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);

        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()), 0);
        // Once the folder is there the game is launched or about to be.
        for (int i = 0; i < 1000 && runnerFolders(dir).empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(runnerFolders(dir).size(), 1u);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::kill(pid, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_TRUE(runnerFolders(dir).empty());
    }
}

}  // namespace
