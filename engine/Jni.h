// JNI helper: the bridge from native code to the app's Java side.
//
// The helper keeps the process's Java VM. With no VM every call does
// nothing and every lookup fails quietly. A lookup attaches the calling
// thread when needed, finds the class by its path ("com/x/Y") and a static
// method by name and signature; after a failed lookup any pending Java
// exception is cleared, so a missing method never poisons the next call.
// Every call is traced as {"ev":"java_call", class, method, sig, args, found}.
#pragma once

#include <jni.h>

#include <string>

namespace engine {

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;  // a local reference; release with releaseLocal()
    jmethodID methodID = nullptr;
};

class Jni {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment (attaching it if needed), or null.
    static JNIEnv* getEnv();

    static bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* method,
                                    const char* signature);
    static void releaseLocal(JNIEnv* env, jobject ref);
    // Clears a pending Java exception; true if there was one.
    static bool clearException(JNIEnv* env);

    // A null string reads as "".
    static std::string jstringToString(JNIEnv* env, jstring s);
    static jstring newString(JNIEnv* env, const std::string& s);

    // Convenience calls used by the game: look up, call, release, clear.
    // args is a human-readable rendering of the arguments for the trace.
    static bool callStaticVoid(const char* classPath, const char* method, const char* signature);
    static bool callStaticVoidBool(const char* classPath, const char* method, bool arg);
    static bool callStaticVoidString(const char* classPath, const char* method, const std::string& arg);
    static std::string callStaticString(const char* classPath, const char* method,
                                        const char* signature, bool* found = nullptr);

    // Starts a JVM in this process with the given class path (the headless
    // runner's --java-classpath); loads libjvm with the dynamic loader.
    static bool startJavaVM(const std::string& classPath, bool checkJni = false);
    static void destroyJavaVM();
};

}  // namespace engine
