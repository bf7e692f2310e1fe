// A real JVM for the bridge tests, with the Java stand-ins on its class path
// and -Xcheck:jni on. A process holds one JVM, and under AddressSanitizer
// the JVM needs SIGSEGV left to it, so the JVM tests run in a child process
// of the test program (the fixture below skips them anywhere else); the
// parent test fails on any JNI warning or fatal error the JVM printed.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdlib>
#include <string>

#include "ChildProcess.h"
#include "engine/Jni.h"

namespace bridges_test {

inline bool inJvmChild() {
    return std::getenv("OMBRISK_JVM_CHILD") != nullptr;
}

// Runs the tests that filter selects in a child with a JVM and expects them
// to pass without a word of complaint from -Xcheck:jni.
inline void expectCleanRunInJvmChild(const std::string& filter) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The JVM handles SIGSEGV itself and never frees much of what it holds.
    const std::string asanOptions = "ASAN_OPTIONS=" + std::string(asan ? asan : "") +
                                    (asan ? ":" : "") +
                                    "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
    const ChildRun child = runProgram({selfPath(), "--gtest_filter=" + filter},
                                      {"OMBRISK_JVM_CHILD=1", asanOptions}, true);
    EXPECT_EQ(child.status, 0) << child.output;
    EXPECT_EQ(child.output.find("WARNING"), std::string::npos) << child.output;
    EXPECT_EQ(child.output.find("FATAL ERROR"), std::string::npos) << child.output;
    EXPECT_EQ(child.output.find("[  SKIPPED ]"), std::string::npos) << child.output;
    EXPECT_NE(child.output.find("[  PASSED  ]"), std::string::npos) << child.output;
}

// The JNI environment of the test's thread, in a JVM started once per
// process.
class JvmTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (inJvmChild()) started = engine::Jni::startJavaVM(OMBRISK_TEST_CLASSES, true);
    }

    void SetUp() override {
        if (!inJvmChild()) GTEST_SKIP() << "runs in the JVM child process of its suite's test";
        ASSERT_TRUE(started) << "no Java VM";
        env = engine::Jni::getEnv();
        ASSERT_NE(env, nullptr);
    }

    void TearDown() override {
        if (env != nullptr) {
            EXPECT_FALSE(env->ExceptionCheck()) << "a Java exception is pending";
        }
    }

    // Static methods of the stand-ins; the test fails if one is missing or
    // throws. Every local reference is released.
    template <class... Args>
    void callVoid(const char* classPath, const char* method, const char* signature, Args... args) {
        engine::JniMethodInfo info;
        if (!lookUp(info, classPath, method, signature)) return;
        env->CallStaticVoidMethod(info.classID, info.methodID, args...);
        finish(info, method);
    }
    template <class... Args>
    bool callBool(const char* classPath, const char* method, const char* signature, Args... args) {
        engine::JniMethodInfo info;
        if (!lookUp(info, classPath, method, signature)) return false;
        const bool result = env->CallStaticBooleanMethod(info.classID, info.methodID, args...);
        finish(info, method);
        return result;
    }
    template <class... Args>
    int callInt(const char* classPath, const char* method, const char* signature, Args... args) {
        engine::JniMethodInfo info;
        if (!lookUp(info, classPath, method, signature)) return 0;
        const int result = env->CallStaticIntMethod(info.classID, info.methodID, args...);
        finish(info, method);
        return result;
    }
    template <class... Args>
    std::string callString(const char* classPath, const char* method, const char* signature,
                           Args... args) {
        engine::JniMethodInfo info;
        if (!lookUp(info, classPath, method, signature)) return {};
        jobject object = env->CallStaticObjectMethod(info.classID, info.methodID, args...);
        std::string text;
        if (finish(info, method))
            text = engine::Jni::jstringToString(env, static_cast<jstring>(object));
        env->DeleteLocalRef(object);
        return text;
    }

    // A Java string for a stand-in's argument (null stays null); release
    // with env->DeleteLocalRef.
    jstring javaString(const char* text) { return text ? env->NewStringUTF(text) : nullptr; }

    // The path of the game library, for System.load.
    static std::string gameLibraryPath() {
        Dl_info info{};
        dladdr(reinterpret_cast<void*>(&engine::Jni::getEnv), &info);
        return info.dli_fname ? info.dli_fname : "";
    }

    JNIEnv* env = nullptr;

private:
    bool lookUp(engine::JniMethodInfo& info, const char* classPath, const char* method,
                const char* signature) {
        if (engine::Jni::getStaticMethodInfo(info, classPath, method, signature)) return true;
        ADD_FAILURE() << "no " << classPath << "." << method << signature;
        return false;
    }
    // False if the call threw.
    bool finish(const engine::JniMethodInfo& info, const char* method) {
        const bool threw = env->ExceptionCheck();
        if (threw) {
            env->ExceptionDescribe();
            env->ExceptionClear();
            ADD_FAILURE() << method << " threw";
        }
        env->DeleteLocalRef(info.classID);
        return !threw;
    }

    static inline bool started = false;
};

}  // namespace bridges_test
