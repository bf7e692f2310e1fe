/*
 * Exercises the Jni helpers twice: in a process without a Java VM, where lookups must fail without
 * side effects, and against a real JVM in a child process. The parent test re-executes this binary
 * through runSelf with a marker in the environment and a filter for the JniInJvm suite, then
 * judges the child by its exit status and captured output. In the child, the suite starts one VM,
 * shares it between its tests and destroys it at the end. What Java received is read back from
 * static fields of the recorder class with plain JNI calls, so the helpers are not checked only
 * against themselves.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "TraceCapture.h"
#include "engine/Jni.h"

// POSIX leaves the declaration of environ to the program.
extern char** environ;

using engine::Jni;

namespace {

constexpr const char* kRecorder = "enginetest/Recorder";
constexpr const char* kStringResult = "()Ljava/lang/String;";

// The JVM tests run in a child process of this binary: a process can hold
// one JVM only, the JVM needs AddressSanitizer to leave SIGSEGV to it, and
// -Xcheck:jni writes its warnings to standard output, which the parent reads.
bool inJvmChild() {
    // Only the presence of the variable counts; its value is ignored.
    return std::getenv("OMBRISK_JVM_CHILD") != nullptr;
}

// status stays -1 when the child could not be started or waited for. Otherwise it is the exit
// code, or 128 plus the signal number: a child killed by SIGSEGV (11) gives 139.
struct ChildResult {
    int status = -1;
    std::string output;  // standard output and error together
};

// Runs this binary again with the given test filter and gathers all it prints. The environment and
// arguments are built before fork, because a child forked from a process that may have threads
// should make only async-signal-safe calls until execve.
ChildResult runSelf(const std::string& filter, const std::vector<std::string>& extraEnv) {
    char self[PATH_MAX];
    // readlink does not terminate the string, so one byte is kept free for the terminator.
    ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return {};
    self[length] = '\0';

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());  // later entries win
    // These pointers lead into the strings of env, so env must not grow or change from here on.
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string filterArg = "--gtest_filter=" + filter;
    char* argv[] = {self, filterArg.data(), nullptr};

    int fds[2];
    if (::pipe(fds) != 0) return {};
    pid_t pid = ::fork();
    // Both streams go to the same pipe, which keeps their output in one text. If execve fails,
    // _exit ends the copy with 127 without running the parent's exit handlers or flushing its
    // copied stdio buffers.
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::dup2(fds[1], STDERR_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execve(self, argv, envp.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    ChildResult result;
    char buf[4096];
    ssize_t n;
    // End of file arrives only when every write end is closed, hence the close of the parent's own
    // copy above. The pipe is drained before waitpid: a child blocked on a full pipe would never
    // exit, and the parent would wait for ever.
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0)
        result.output.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    // After a failed fork pid is -1; the loop above has then met end of file at once and the
    // status stays -1.
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid) {
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return result;
}

std::string asanOptionsForTheJvm() {
    const char* current = std::getenv("ASAN_OPTIONS");
    // Existing options come first, and ASan lets a later option override an earlier one in the
    // string. With "a=1" set, the text goes "ASAN_OPTIONS=a=1:handle_segv=0:..."; with nothing set
    // there is no leading colon.
    std::string options = current ? std::string(current) + ":" : "";
    // The JVM handles SIGSEGV itself (null checks, safepoints) and never
    // frees much of what it allocates.
    return "ASAN_OPTIONS=" + options + "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

}  // namespace

// --- with no VM -------------------------------------------------------------

class JniWithoutVm : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running.
        if (Jni::getJavaVM()) GTEST_SKIP() << "this process runs a Java VM";
    }
};

TEST_F(JniWithoutVm, LookupsFailQuietly) {
    EXPECT_EQ(Jni::getEnv(), nullptr);
    engine::JniMethodInfo info;
    EXPECT_FALSE(Jni::getStaticMethodInfo(info, kRecorder, "ping", "()V"));
    // A failed lookup must leave the info empty, so that a caller cannot pick up a half-filled
    // one.
    EXPECT_EQ(info.env, nullptr);
    EXPECT_EQ(info.classID, nullptr);
    EXPECT_EQ(Jni::jstringToString(nullptr, nullptr), "");
    EXPECT_EQ(Jni::newString(nullptr, "x"), nullptr);
    EXPECT_FALSE(Jni::clearException(nullptr));
}

TEST_F(JniWithoutVm, EveryCallIsTracedAsNotFound) {
    TraceCapture trace;
    // Starts as true, so the false expected below must have been written by the call.
    bool found = true;
    EXPECT_FALSE(Jni::callStaticVoid("com/x/Main", "showMore", "()V"));
    EXPECT_FALSE(Jni::callStaticVoidBool("com/x/Main", "SaveImageAndroidJNI", true));
    EXPECT_FALSE(Jni::callStaticVoidString("com/x/Main", "say", "a \"b\""));
    EXPECT_EQ(Jni::callStaticString("com/x/Main", "name", kStringResult, &found), "");
    EXPECT_FALSE(found);
    // A string argument is quoted twice in the trace: first as a literal, then as JSON text. So a
    // "b" becomes "a \"b\"" and then "\"a \\\"b\\\"\"".
    const char* head = R"({"t":0.000,"ev":"java_call","class":"com/x/Main",)";
    EXPECT_EQ(
        trace.take(),
        (std::vector<std::string>{
            head + std::string(R"("method":"showMore","sig":"()V","args":"","found":false})"),
            head +
                std::string(
                    R"("method":"SaveImageAndroidJNI","sig":"(Z)V","args":"true","found":false})"),
            head +
                std::string(
                    R"("method":"say","sig":"(Ljava/lang/String;)V","args":"\"a \\\"b\\\"\"","found":false})"),
            head +
                std::string(
                    R"("method":"name","sig":"()Ljava/lang/String;","args":"","found":false})")}));
}

// --- in a JVM ------------------------------------------------------------

TEST(Jni, CallsIntoARealJvmPassUnderCheckJni) {
    // A process that already carries the marker must not start another child.
    if (inJvmChild()) GTEST_SKIP() << "this is the child process";
    ChildResult child = runSelf("JniInJvm.*", {"OMBRISK_JVM_CHILD=1", asanOptionsForTheJvm()});
    EXPECT_EQ(child.status, 0) << child.output;
    EXPECT_EQ(child.output.find("WARNING"), std::string::npos) << child.output;  // -Xcheck:jni
    EXPECT_EQ(child.output.find("FATAL ERROR"), std::string::npos) << child.output;
    // gtest exits with 0 for skipped tests too, so without this check a child that skipped its
    // whole suite would count as a success.
    EXPECT_EQ(child.output.find("[  SKIPPED ]"), std::string::npos) << child.output;
    EXPECT_NE(child.output.find("[  PASSED  ]"), std::string::npos) << child.output;
}

// Runs only in the child process started above (skipped elsewhere); every
// test checks that no Java exception is left pending.
class JniInJvm : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Suite set-up runs in an ordinary process as well, where started stays false and no VM is
        // created.
        if (inJvmChild()) started = Jni::startJavaVM(OMBRISK_TEST_CLASSES, /*checkJni=*/true);
    }
    static void TearDownTestSuite() {
        // Reached even where no VM was started, so destroyJavaVM is also called with nothing to
        // destroy.
        Jni::destroyJavaVM();
        EXPECT_EQ(Jni::getJavaVM(), nullptr);
    }
    void SetUp() override {
        if (!inJvmChild()) GTEST_SKIP() << "runs inside Jni.CallsIntoARealJvmPassUnderCheckJni";
        ASSERT_TRUE(started) << "no Java VM";
        env = Jni::getEnv();
        ASSERT_NE(env, nullptr);
    }
    void TearDown() override {
        // gtest calls TearDown after a skipped or failed SetUp too, and env is still null then.
        if (env) {
            EXPECT_FALSE(env->ExceptionCheck());
        }
    }

    // A static field of the recorder, read with plain JNI calls.
    template <typename Read>
    auto recorded(const char* field, const char* type, Read read) {
        // FindClass returns a local reference. Native code that never returns to Java has to
        // delete it itself, and only after read has used the class.
        jclass cls = env->FindClass(kRecorder);
        jfieldID id = env->GetStaticFieldID(cls, field, type);
        auto value = read(cls, id);
        env->DeleteLocalRef(cls);
        return value;
    }
    int pings() {
        return recorded("pings", "I",
                        [&](jclass c, jfieldID f) { return env->GetStaticIntField(c, f); });
    }
    bool lastFlag() {
        return recorded("lastFlag", "Z", [&](jclass c, jfieldID f) {
            return env->GetStaticBooleanField(c, f) != 0;
        });
    }
    // The recorded text as Java holds it: its UTF-16 length, and as UTF-8.
    std::pair<int, std::string> lastText() {
        return recorded("lastText", "Ljava/lang/String;", [&](jclass c, jfieldID f) {
            auto s = static_cast<jstring>(env->GetStaticObjectField(c, f));
            // A null Java string gives length -1 and an empty one 0; the text alone is "" for
            // both.
            std::pair<int, std::string> text{s ? env->GetStringLength(s) : -1,
                                             Jni::jstringToString(env, s)};
            env->DeleteLocalRef(s);
            return text;
        });
    }

    // Static because gtest builds a new fixture object for each test, while the VM lasts for the
    // whole suite.
    static inline bool started = false;
    JNIEnv* env = nullptr;
};

TEST_F(JniInJvm, FoundCallsReachJavaWithTheirArguments) {
    // The counter lives in the Java class and keeps growing over the suite, so tests compare
    // differences, never absolute values.
    int before = pings();
    EXPECT_TRUE(Jni::callStaticVoid(kRecorder, "ping", "()V"));
    EXPECT_EQ(pings(), before + 1);

    // The value flips each time, so a call that did not reach Java would leave the previous flag
    // behind and be noticed.
    for (bool flag : {true, false, true}) {
        EXPECT_TRUE(Jni::callStaticVoidBool(kRecorder, "setFlag", flag));
        EXPECT_EQ(lastFlag(), flag);
    }

    // Lengths are in UTF-16 units. The third text has 4 letters, a space and a surrogate pair,
    // which makes 7, though it takes 10 bytes in UTF-8. The last needs its explicit size, as a
    // plain literal would end at the NUL. JNI's modified UTF-8 encodes both the NUL and the
    // balloon differently from standard UTF-8, so these rows catch a conversion that mixes the
    // two.
    const struct {
        std::string text;
        int javaLength;
    } texts[] = {
        {"Brastovelline.png", 17},
        {"", 0},
        {"caf\xc3\xa9 \xf0\x9f\x8e\x88", 7},  // an accent and a balloon outside the BMP
        {std::string("nul\0inside", 10), 10},
    };
    for (const auto& t : texts) {
        EXPECT_TRUE(Jni::callStaticVoidString(kRecorder, "take", t.text));
        EXPECT_EQ(lastText(), std::make_pair(t.javaLength, t.text));
        EXPECT_EQ(Jni::callStaticString(kRecorder, "lastTextBack", kStringResult), t.text);
    }
}

TEST_F(JniInJvm, StringResults) {
    bool found = false;
    EXPECT_EQ(Jni::callStaticString(kRecorder, "greeting", kStringResult, &found),
              "hello from Java");
    EXPECT_TRUE(found);
    // Reset so that the true from the first call cannot stand in for the second. A null result
    // still counts as found: the flag tells whether the method exists, not whether it returned a
    // string.
    found = false;
    EXPECT_EQ(Jni::callStaticString(kRecorder, "nothing", kStringResult, &found), "");  // null
    EXPECT_TRUE(found);
    EXPECT_EQ(Jni::jstringToString(env, nullptr), "");
}

TEST_F(JniInJvm, MissingClassOrMethodIsNotFoundAndLeavesNoException) {
    const struct {
        const char* cls;
        const char* method;
        const char* sig;
    } cases[] = {
        {"enginetest/NoSuchClass", "ping", "()V"},
        {kRecorder, "noSuchMethod", "()V"},
        {kRecorder, "ping", "(I)V"},  // the right name with another signature
        {kRecorder, "pings", "()V"},  // a field, not a method
    };
    // In JNI a failed class or method lookup leaves a Java error pending, and few JNI functions
    // may be called until it is cleared. Hence the check after the bare lookup and again after the
    // full call.
    for (const auto& c : cases) {
        engine::JniMethodInfo info;
        EXPECT_FALSE(Jni::getStaticMethodInfo(info, c.cls, c.method, c.sig)) << c.cls << c.method;
        EXPECT_EQ(info.classID, nullptr);
        EXPECT_FALSE(env->ExceptionCheck()) << c.cls << c.method;
        EXPECT_FALSE(Jni::callStaticVoid(c.cls, c.method, c.sig));
        EXPECT_FALSE(env->ExceptionCheck());
    }
    // Lookups still work afterwards.
    EXPECT_TRUE(Jni::callStaticVoid(kRecorder, "ping", "()V"));
}

TEST_F(JniInJvm, ExceptionsThrownByJavaAreCleared) {
    // The method was found and called, so the result is true although it threw.
    EXPECT_TRUE(Jni::callStaticVoid(kRecorder, "fail", "()V"));
    EXPECT_FALSE(env->ExceptionCheck());
    bool found = false;
    EXPECT_EQ(Jni::callStaticString(kRecorder, "failWithString", kStringResult, &found), "");
    EXPECT_TRUE(found);
}

TEST_F(JniInJvm, CallsAreTracedAsFound) {
    TraceCapture trace;
    Jni::callStaticVoidString(kRecorder, "take", "hi");
    Jni::callStaticVoid(kRecorder, "missing", "()V");
    EXPECT_EQ(
        trace.take(),
        (std::vector<std::string>{
            R"({"t":0.000,"ev":"java_call","class":"enginetest/Recorder","method":"take","sig":"(Ljava/lang/String;)V","args":"\"hi\"","found":true})",
            R"({"t":0.000,"ev":"java_call","class":"enginetest/Recorder","method":"missing","sig":"()V","args":"","found":false})"}));
}

TEST_F(JniInJvm, AnotherThreadIsAttachedForItsCalls) {
    int before = pings();
    // A JNIEnv belongs to one thread. This one is only compared after the join, never used for
    // calls from here.
    JNIEnv* threadEnv = nullptr;
    std::thread([&] {
        threadEnv = Jni::getEnv();
        Jni::callStaticVoid(kRecorder, "ping", "()V");
    }).join();
    EXPECT_NE(threadEnv, nullptr);
    EXPECT_NE(threadEnv, env);
    EXPECT_EQ(pings(), before + 1);
}

// -Xcheck:jni warns once more than a few local references are alive in a
// frame; this thread never returns to Java, so every leak would add up.
TEST_F(JniInJvm, RepeatedCallsReleaseTheirLocalReferences) {
    // Each round takes the normal, null-result, throwing and not-found paths. One reference leaked
    // per round would make 200, far above the 16 that JNI guarantees. The warning itself is caught
    // by the parent, which searches the child's output.
    for (int i = 0; i < 200; ++i) {
        Jni::callStaticVoid(kRecorder, "ping", "()V");
        Jni::callStaticVoidBool(kRecorder, "setFlag", true);
        Jni::callStaticVoidString(kRecorder, "take", "text");
        Jni::callStaticString(kRecorder, "greeting", kStringResult);
        Jni::callStaticString(kRecorder, "nothing", kStringResult);
        Jni::callStaticVoid(kRecorder, "fail", "()V");
        Jni::callStaticVoid("enginetest/NoSuchClass", "ping", "()V");
        Jni::callStaticVoid(kRecorder, "noSuchMethod", "()V");
    }
    EXPECT_FALSE(env->ExceptionCheck());
}
