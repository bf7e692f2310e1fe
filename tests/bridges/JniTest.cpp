/*
 * Runs engine::Jni through both of its worlds: a process without a Java VM, where lookups and
 * calls must fail quietly, and a child process with a real VM, where they must reach a Java class.
 * The parent process starts the child with a filter for the JniInJvm tests and judges its run as a
 * whole. Inside the child, the tests call Java through Jni and then read the recorder's static
 * fields with plain JNI, so what Jni claims is checked by another route. The recorder's fields and
 * the VM outlive a single test, so counters are compared with a value read just before.
 */
#include <gtest/gtest.h>

#include <thread>

#include "BridgesJvm.h"
#include "TraceCapture.h"
#include "engine/Jni.h"

using engine::Jni;

namespace {

constexpr const char* kRecorder = "enginetest/Recorder";
constexpr const char* kStringResult = "()Ljava/lang/String;";

}  // namespace

// --- with no VM -------------------------------------------------------------

class JniWithoutVm : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the expectations about a null
        // environment are not tried where a VM exists.
        if (Jni::getJavaVM()) GTEST_SKIP() << "this process runs a Java VM";
    }
};

TEST_F(JniWithoutVm, LookupsFailQuietly) {
    EXPECT_EQ(Jni::getEnv(), nullptr);
    // A failed lookup must leave env and classID null, so that a caller who looks at them finds
    // nothing to use or to release.
    engine::JniMethodInfo info;
    EXPECT_FALSE(Jni::getStaticMethodInfo(info, kRecorder, "ping", "()V"));
    EXPECT_EQ(info.env, nullptr);
    EXPECT_EQ(info.classID, nullptr);
    EXPECT_EQ(Jni::jstringToString(nullptr, nullptr), "");
    EXPECT_EQ(Jni::newString(nullptr, "x"), nullptr);
    EXPECT_FALSE(Jni::clearException(nullptr));
}

// A call is traced even when nothing could be run. The bool and string helpers take no signature,
// so the trace also shows the one they build: "(Z)V" and "(Ljava/lang/String;)V".
TEST_F(JniWithoutVm, EveryCallIsTracedAsNotFound) {
    TraceCapture trace;
    // It starts as true, so the later check proves that the failing call wrote false into it.
    bool found = true;
    EXPECT_FALSE(Jni::callStaticVoid("com/x/Main", "showMore", "()V"));
    EXPECT_FALSE(Jni::callStaticVoidBool("com/x/Main", "SaveImageAndroidJNI", true));
    // The inner quotes are escaped twice. The argument is first written as a quoted text, "a
    // \"b\"", and that text is then escaped again as a JSON value, which gives \"a \\\"b\\\"\" in
    // the trace line.
    EXPECT_FALSE(Jni::callStaticVoidString("com/x/Main", "say", "a \"b\""));
    EXPECT_EQ(Jni::callStaticString("com/x/Main", "name", kStringResult, &found), "");
    EXPECT_FALSE(found);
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
    // Without this, a child that ran the test would start a child of its own.
    if (bridges_test::inJvmChild()) GTEST_SKIP() << "this is the child process";
    bridges_test::expectCleanRunInJvmChild("JniInJvm.*");
}

// Runs only in the child process started above (skipped elsewhere); every
// test checks that no Java exception is left pending.
class JniInJvm : public bridges_test::JvmTest {
protected:
    // The VM goes down once, after the last test of the suite. Doing this between tests would
    // leave the next one without a VM, since a process cannot reliably create a second one after
    // destroying the first.
    static void TearDownTestSuite() {
        Jni::destroyJavaVM();
        EXPECT_EQ(Jni::getJavaVM(), nullptr);
    }

    // A static field of the recorder, read with plain JNI calls.
    template <typename Read>
    auto recorded(const char* field, const char* type, Read read) {
        // The class reference is local and is released after the read, so the reader must return a
        // plain value and not something tied to cls. The field ID is no reference and needs no
        // release.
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
            // A length of -1 tells a null Java string from an empty one, whose length is 0; the
            // converted text is "" for both.
            std::pair<int, std::string> text{s ? env->GetStringLength(s) : -1,
                                             Jni::jstringToString(env, s)};
            env->DeleteLocalRef(s);
            return text;
        });
    }
};

TEST_F(JniInJvm, FoundCallsReachJavaWithTheirArguments) {
    int before = pings();
    EXPECT_TRUE(Jni::callStaticVoid(kRecorder, "ping", "()V"));
    EXPECT_EQ(pings(), before + 1);

    // The second and third rounds each change the stored flag, so a call that left the old value
    // in place would be noticed.
    for (bool flag : {true, false, true}) {
        EXPECT_TRUE(Jni::callStaticVoidBool(kRecorder, "setFlag", flag));
        EXPECT_EQ(lastFlag(), flag);
    }

    // Java counts UTF-16 units: the accented text has 4 letters, a space and a surrogate pair, so
    // 7, though it is 10 bytes of UTF-8. The last text needs its explicit length of 10, because a
    // string built from a plain C pointer would stop at the NUL. Both are texts that JNI's
    // modified UTF-8 encodes differently from standard UTF-8.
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
    // Reset so that the next call has to set it again. A Java null and a missing method both give
    // "", and found is what tells them apart.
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
    for (const auto& c : cases) {
        engine::JniMethodInfo info;
        EXPECT_FALSE(Jni::getStaticMethodInfo(info, c.cls, c.method, c.sig)) << c.cls << c.method;
        // In three of the cases the class exists and the lookup fails at the method. Even then no
        // class reference is handed out, so the caller has nothing to release.
        EXPECT_EQ(info.classID, nullptr);
        EXPECT_FALSE(env->ExceptionCheck()) << c.cls << c.method;
        EXPECT_FALSE(Jni::callStaticVoid(c.cls, c.method, c.sig));
        EXPECT_FALSE(env->ExceptionCheck());
    }
    // Lookups still work afterwards.
    EXPECT_TRUE(Jni::callStaticVoid(kRecorder, "ping", "()V"));
}

TEST_F(JniInJvm, ExceptionsThrownByJavaAreCleared) {
    // True means that the method was found and called, not that it returned normally. The
    // exception must be gone afterwards, because most JNI functions may not be called while one is
    // pending.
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
    JNIEnv* threadEnv = nullptr;
    // A JNIEnv belongs to one thread, so the new thread must get another than the fixture's. The
    // join comes before threadEnv is read, and the pointer is then just compared, since its thread
    // has ended.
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
    // The eight calls take different ways out: plain, with an argument, with a text or null as
    // result, throwing, without the class and without the method. One reference leaked on one of
    // these ways would add up to 200. The expectation below sees a pending exception; a leak shows
    // as a warning that the JVM prints.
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
