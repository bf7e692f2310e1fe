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

    // Strings are UTF-8 on this side and UTF-16 on Java's, converted in full
    // (characters outside the BMP and NUL included; invalid bytes become
    // U+FFFD). A null string reads as "". A new string is a local reference.
    static std::string jstringToString(JNIEnv* env, jstring s);
    static jstring newString(JNIEnv* env, const std::string& s);

    // Convenience calls used by the game: look up, call, release every
    // local reference, clear any exception the call threw. They return
    // whether the method was found (and so called). The trace's args field
    // renders the argument: "" for none, "true"/"false", or the string as a
    // JSON literal with its quotes.
    static bool callStaticVoid(const char* classPath, const char* method, const char* signature);
    static bool callStaticVoidBool(const char* classPath, const char* method, bool arg);
    static bool callStaticVoidString(const char* classPath, const char* method,
                                     const std::string& arg);
    static std::string callStaticString(const char* classPath, const char* method,
                                        const char* signature, bool* found = nullptr);

    // Starts a JVM in this process with the given class path (the headless
    // runner's --java-classpath), with -Xrs so that SIGINT and SIGTERM stay
    // the host's. libjvm is loaded with the dynamic loader from $JAVA_HOME,
    // else from the JDK of the `java` on PATH, else from the JDK the build
    // found. A process can hold one VM: if one runs already, it is kept and
    // true returned. Under AddressSanitizer the process needs
    // ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0.
    static bool startJavaVM(const std::string& classPath, bool checkJni = false);
    // Shuts down a VM this helper started (one handed to setJavaVM is only
    // forgotten). The process cannot start another afterwards.
    static void destroyJavaVM();
};

}  // namespace engine
