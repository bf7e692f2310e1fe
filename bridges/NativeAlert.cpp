#include "bridges/NativeAlert.h"

#include <array>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

#include "engine/Jni.h"

namespace {

// Pending alerts by id. Written on the showing thread and taken out on the
// Java thread that reports the dismissal, so every access holds the mutex;
// callbacks run outside it.
std::mutex alertMutex;
std::unordered_map<std::string, std::pair<int, NativeAlert::Callback>> alertRegistry(10);

NativeAlert::ButtonType typeOfButton(int buttonIndex) {
    switch (buttonIndex) {
        case -1:
            return NativeAlert::ButtonType::Positive;
        case -2:
            return NativeAlert::ButtonType::Negative;
        default:
            return NativeAlert::ButtonType::Other;
    }
}

// Calls the Java side's showNativeAlert and returns the alert id it hands
// back (a null id reads as ""); nothing when the class or method is missing
// or the call throws, since then no dialog is up.
std::optional<std::string> callShowNativeAlert(const std::array<const std::string*, 5>& texts) {
    engine::JniMethodInfo info;
    if (!engine::Jni::getStaticMethodInfo(
            info, NativeAlert::kAlertClass, "showNativeAlert",
            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
            "Ljava/lang/String;)Ljava/lang/String;")) {
        return std::nullopt;
    }
    JNIEnv* env = info.env;
    std::array<jstring, 5> args{};
    bool madeAll = true;  // a string that cannot be made (no memory) is null
    for (std::size_t i = 0; i < args.size() && madeAll; ++i) {
        args[i] = engine::Jni::newString(env, *texts[i]);
        madeAll = args[i] != nullptr;
    }
    std::optional<std::string> alertId;
    if (madeAll) {
        auto result = static_cast<jstring>(env->CallStaticObjectMethod(
            info.classID, info.methodID, args[0], args[1], args[2], args[3], args[4]));
        if (!engine::Jni::clearException(env)) alertId = engine::Jni::jstringToString(env, result);
        engine::Jni::releaseLocal(env, result);
    }
    for (jstring arg : args) engine::Jni::releaseLocal(env, arg);
    engine::Jni::releaseLocal(env, info.classID);
    return alertId;
}

}  // namespace

void NativeAlert::showWithCallback(std::string title, std::string message, std::string button1,
                                   std::string button2, std::string button3, int tag,
                                   const Callback& callback) {
    std::optional<std::string> alertId =
        callShowNativeAlert({&title, &message, &button1, &button2, &button3});
    if (!alertId || !callback) return;
    std::lock_guard<std::mutex> lock(alertMutex);
    alertRegistry[*alertId] = {tag, callback};
}

void NativeAlert::show(std::string title, std::string message, std::string button) {
    showWithCallback(std::move(title), std::move(message), std::move(button), "", "", 0, nullptr);
}

void NativeAlert::alertDidDismiss(std::string alertId, int buttonIndex) {
    std::pair<int, Callback> entry;
    {
        std::lock_guard<std::mutex> lock(alertMutex);
        auto it = alertRegistry.find(alertId);
        if (it == alertRegistry.end()) return;
        entry = std::move(it->second);
        alertRegistry.erase(it);
    }
    // Out of the registry first: the callback may show a new alert with the
    // same id, which then stays pending.
    entry.second(entry.first, typeOfButton(buttonIndex));
}

extern "C" JNIEXPORT void JNICALL Java_com_ombrisk_engine_NativeAlert_alertDidDismiss(
    JNIEnv* env, jobject, jstring alertId, jint buttonIndex) {
    NativeAlert::alertDidDismiss(engine::Jni::jstringToString(env, alertId), buttonIndex);
}
