/*
 * Finds or starts a Java VM and makes static Java calls on it from native threads. The VM pointer
 * is shared by the whole process; getEnv turns it into an environment for the calling thread, and
 * getStaticMethodInfo uses that to resolve a class and method. The convenience calls go through
 * callStatic, which does the lookup, writes the trace, runs a small lambda holding the actual JNI
 * call and then cleans up. Strings are converted here to and from UTF-16, because JNI's own UTF
 * functions use a modified UTF-8. A VM has to be set or started first.
 */
#include "engine/Jni.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/Trace.h"

namespace engine {

namespace {

std::atomic<JavaVM*> javaVM{nullptr};
// Tells destroyJavaVM whether the VM is ours to shut down or only to forget.
bool vmStartedHere = false;

// Detaches, when the thread ends, a thread that getEnv attached: the VM
// waits for attached threads before it can shut down.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        // The comparison skips the detach once javaVM has been cleared or replaced, so a thread
        // that ends late does not call into a VM the helper has let go of.
        if (vm && vm == javaVM.load()) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment attachment;

// --- strings: UTF-8 on our side, UTF-16 on Java's ----------------------

constexpr char32_t kReplacement = 0xFFFD;

// The code point starting at s[i] (advancing i); invalid bytes read as U+FFFD.
char32_t decodeUtf8(const std::string& s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    // The number of continuation bytes the lead byte announces; -1 marks a continuation byte (0x80
    // to 0xBF) with no lead before it.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0 || c >= 0xF8) return kReplacement;
    // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or
    // three continuation bytes.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so it is decoded afresh next time: E2 41 gives
        // U+FFFD and then "A".
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, surrogates and values past the Unicode range. C0 80 decodes to 0,
    // below the two-byte minimum of 0x80, so it reads as U+FFFD.
    bool bad = cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
    return bad ? kReplacement : cp;
}

// Expects a code point that is no surrogate and at most 0x10FFFF, as toUtf8 ensures. U+20AC takes
// the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u16string toUtf16(const std::string& s) {
    std::u16string out;
    // No increment here: decodeUtf8 moves i on by at least one byte, even for invalid input, so
    // the loop ends.
    for (size_t i = 0; i < s.size();) {
        char32_t cp = decodeUtf8(s, i);
        if (cp >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600; its top ten bits (0x3D) give D83D and its low ten
            // (0x200) give DE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string toUtf8(const std::u16string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] <= 0xDFFF) {
            // The ++i consumes the low surrogate too, so the pair yields one code point.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[++i] - 0xDC00);
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;  // an unpaired surrogate
        }
        appendUtf8(out, cp);
    }
    return out;
}

// --- finding libjvm -----------------------------------------------------

std::string javaHomeOfPathJava() {
    const char* path = std::getenv("PATH");
    if (!path) return "";
    std::string dirs = path;
    // After the last entry start becomes size + 1, which ends the loop.
    for (size_t start = 0; start <= dirs.size();) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string java = dirs.substr(start, end - start) + "/java";
        start = end + 1;
        char real[PATH_MAX];
        // realpath follows symbolic links, since the java on PATH is often a link from a shared
        // bin folder into the real JDK.
        if (::access(java.c_str(), X_OK) != 0 || !::realpath(java.c_str(), real)) continue;
        std::string resolved = real;  // <home>/bin/java
        const std::string tail = "/bin/java";
        // "/opt/jdk/bin/java" gives "/opt/jdk". The strict comparison keeps a bare "/bin/java"
        // from giving an empty home; the search then goes on along PATH.
        if (resolved.size() > tail.size() &&
            resolved.compare(resolved.size() - tail.size(), tail.size(), tail) == 0) {
            return resolved.substr(0, resolved.size() - tail.size());
        }
    }
    return "";
}

void* openLibJvm() {
    std::vector<std::string> homes;
    if (const char* home = std::getenv("JAVA_HOME"); home && *home) homes.push_back(home);
    homes.push_back(javaHomeOfPathJava());
#ifdef OMBRISK_JAVA_HOME
    homes.push_back(OMBRISK_JAVA_HOME);
#endif
    for (const std::string& home : homes) {
        if (home.empty()) continue;
        std::string lib = home + "/lib/server/libjvm.so";
        // A home without a loadable libjvm is not fatal: the next candidate is tried.
        if (void* handle = ::dlopen(lib.c_str(), RTLD_NOW | RTLD_GLOBAL)) return handle;
    }
    return ::dlopen("libjvm.so", RTLD_NOW | RTLD_GLOBAL);  // the loader's own search
}

// --- calls ----------------------------------------------------------------

void traceCall(const char* classPath, const char* method, const char* signature,
               const std::string& args, bool found) {
    Trace::instance().emit("java_call", {{"class", classPath},
                                         {"method", method},
                                         {"sig", signature},
                                         {"args", args},
                                         {"found", found}});
}

// Looks the method up, traces the call, and if found runs call(info), then
// clears any exception it left and releases the class reference.
template <typename Call>
bool callStatic(const char* classPath, const char* method, const char* signature,
                const std::string& args, Call call) {
    JniMethodInfo info;
    bool found = Jni::getStaticMethodInfo(info, classPath, method, signature);
    // Traced before the early return, so failed lookups are recorded too, and before the call, so
    // this event precedes whatever the Java method causes to be traced.
    traceCall(classPath, method, signature, args, found);
    if (!found) return false;
    call(info);
    // The Java side may have written the store's file from this thread.
    KeyValueStore::instance().noteJavaCall();
    Jni::clearException(info.env);
    Jni::releaseLocal(info.env, info.classID);
    return true;
}

}  // namespace

void Jni::setJavaVM(JavaVM* vm) {
    javaVM = vm;
    vmStartedHere = false;
}

JavaVM* Jni::getJavaVM() {
    return javaVM;
}

JNIEnv* Jni::getEnv() {
    JavaVM* vm = javaVM;
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    // A thread that is already attached returns without touching attachment, so the helper later
    // detaches only threads it attached itself.
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) return nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    attachment.vm = vm;
    return env;
}

bool Jni::getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* method,
                              const char* signature) {
    // Reset first and filled only at the end, so a failed lookup leaves null fields and no
    // reference to release.
    info = JniMethodInfo{};
    JNIEnv* env = getEnv();
    if (!env || !classPath || !method || !signature) return false;

    jclass cls = env->FindClass(classPath);
    // clearException stands first so that it runs even when cls is null; a pending exception would
    // make the next JNI calls invalid.
    if (clearException(env) || !cls) {
        releaseLocal(env, cls);
        return false;
    }
    jmethodID id = env->GetStaticMethodID(cls, method, signature);
    if (clearException(env) || !id) {
        releaseLocal(env, cls);
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = id;
    return true;
}

// Local references on a natively attached thread are not freed by a return to Java, so they pile
// up until the thread detaches unless released here.
void Jni::releaseLocal(JNIEnv* env, jobject ref) {
    if (env && ref) env->DeleteLocalRef(ref);
}

bool Jni::clearException(JNIEnv* env) {
    if (!env || !env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

std::string Jni::jstringToString(JNIEnv* env, jstring s) {
    if (!env || !s) return "";
    // The length counts UTF-16 units, not characters; a character outside the BMP takes two.
    std::u16string chars(static_cast<size_t>(env->GetStringLength(s)), u'\0');
    static_assert(sizeof(jchar) == sizeof(char16_t));
    env->GetStringRegion(s, 0, static_cast<jsize>(chars.size()),
                         reinterpret_cast<jchar*>(chars.data()));
    return toUtf8(chars);
}

jstring Jni::newString(JNIEnv* env, const std::string& s) {
    if (!env) return nullptr;
    std::u16string chars = toUtf16(s);
    jstring result = env->NewString(reinterpret_cast<const jchar*>(chars.data()),
                                    static_cast<jsize>(chars.size()));
    if (clearException(env)) return nullptr;  // out of memory
    return result;
}

// No arguments are passed on, so the signature must be that of a method taking none and returning
// void.
bool Jni::callStaticVoid(const char* classPath, const char* method, const char* signature) {
    return callStatic(classPath, method, signature, "", [](JniMethodInfo& info) {
        info.env->CallStaticVoidMethod(info.classID, info.methodID);
    });
}

bool Jni::callStaticVoidBool(const char* classPath, const char* method, bool arg) {
    return callStatic(
        classPath, method, "(Z)V", arg ? "true" : "false", [arg](JniMethodInfo& info) {
            info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jboolean>(arg));
        });
}

bool Jni::callStaticVoidString(const char* classPath, const char* method, const std::string& arg) {
    return callStatic(classPath, method, "(Ljava/lang/String;)V", Trace::quote(arg),
                      [&arg](JniMethodInfo& info) {
                          // If the string cannot be created, s is null and the Java method is
                          // still called, with null.
                          jstring s = newString(info.env, arg);
                          info.env->CallStaticVoidMethod(info.classID, info.methodID, s);
                          clearException(info.env);
                          releaseLocal(info.env, s);
                      });
}

std::string Jni::callStaticString(const char* classPath, const char* method, const char* signature,
                                  bool* found) {
    std::string result;
    bool called = callStatic(classPath, method, signature, "", [&result](JniMethodInfo& info) {
        jobject s = info.env->CallStaticObjectMethod(info.classID, info.methodID);
        // After an exception the returned reference is not used and result stays "". The cast is
        // unchecked, so the signature must return a String. Since a null or empty string also
        // reads as "", found tells only whether the method existed.
        if (!clearException(info.env)) result = jstringToString(info.env, static_cast<jstring>(s));
        releaseLocal(info.env, s);
    });
    if (found) *found = called;
    return result;
}

bool Jni::startJavaVM(const std::string& classPath, bool checkJni) {
    if (javaVM) return true;  // a process holds one VM at most
    void* libjvm = openLibJvm();
    if (!libjvm) return false;  // kept loaded for the life of the process
    using CreateFn = jint (*)(JavaVM**, void**, void*);
    using CreatedFn = jint (*)(JavaVM**, jsize, jsize*);
    auto create = reinterpret_cast<CreateFn>(::dlsym(libjvm, "JNI_CreateJavaVM"));
    auto created = reinterpret_cast<CreatedFn>(::dlsym(libjvm, "JNI_GetCreatedJavaVMs"));
    if (!create) return false;

    // A VM made earlier by other code in this process is taken over as it is.
    JavaVM* vm = nullptr;
    jsize count = 0;
    if (created && created(&vm, 1, &count) == JNI_OK && count > 0) {
        // Goes through setJavaVM so that destroyJavaVM will not shut this VM down; classPath and
        // checkJni have no effect on it.
        setJavaVM(vm);
        return true;
    }

    std::vector<std::string> texts = {"-Djava.class.path=" + classPath,
                                      "-Xrs"};  // leave SIGINT and SIGTERM to the host
    if (checkJni) texts.push_back("-Xcheck:jni");
    std::vector<JavaVMOption> options;
    // The options point into the strings in texts, so texts must be complete before this loop and
    // stay unchanged until the VM is created.
    for (std::string& text : texts) options.push_back(JavaVMOption{text.data(), nullptr});
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    // An option the VM does not know makes creation fail instead of being dropped silently.
    args.ignoreUnrecognized = JNI_FALSE;

    JNIEnv* env = nullptr;
    if (create(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return false;
    // Published only after creation succeeded, so a failed start leaves the helper without a VM
    // and getEnv returning null.
    javaVM = vm;
    vmStartedHere = true;
    return true;
}

void Jni::destroyJavaVM() {
    // Taking the pointer out in one step makes a second call find null and do nothing, and from
    // here on new lookups fail quietly.
    JavaVM* vm = javaVM.exchange(nullptr);
    if (vm && vmStartedHere) vm->DestroyJavaVM();
    vmStartedHere = false;
}

}  // namespace engine
