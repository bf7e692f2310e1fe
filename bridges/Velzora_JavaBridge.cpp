#include "bridges/Velzora_JavaBridge.h"

#include <atomic>
#include <mutex>
#include <sstream>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Jni.h"
#include "engine/Log.h"
#include "engine/Types.h"

namespace {

// The registered listener (not owned). The mutex is held while the listener
// is called, so remove_Listener on another thread waits for a running call;
// it is recursive because a listener may re-register or remove itself from
// inside its callback.
std::recursive_mutex listenerMutex;
VelzoraListener* listener = nullptr;

// True from the first loaded native ad on. Written on the Java thread of
// that callback, read wherever withAgentListener is called.
std::atomic<bool> native_available{false};

void callSdk(const char* method) {
    engine::Jni::callStaticVoid(Velzora_JavaBridge::kSdkClass, method, "()V");
}

// Reads an int as a formatted stream read of an int does: leading blanks, an
// optional sign, digits up to the first other character; a value out of the
// int range clamps to its bounds, a text with no number at its start is 0.
int parseLeadingInt(const std::string& text) {
    std::istringstream in(text);
    int value = 0;
    in >> value;
    return value;
}

// A failed lookup gives "", and so 0.
int bannerSize(const char* method) {
    return parseLeadingInt(engine::Jni::callStaticString(Velzora_JavaBridge::kSdkClass, method,
                                                         "()Ljava/lang/String;"));
}

// Runs on the engine thread.
void notifyNativeAdIcon() {
    std::lock_guard<std::recursive_mutex> lock(listenerMutex);
    if (listener == nullptr) return;
    const std::string writable = engine::FileUtils::instance().getWritablePath();
    listener->onNativeAdReady(engine::format("%s/nativead_icon.png", writable.c_str()));
}

void postToEngine(std::function<void()> fn) {
    engine::Director::instance().getScheduler().runOnEngineThread(std::move(fn));
}

}  // namespace

void Velzora_JavaBridge::Show_Banner_Top() {
    callSdk("Show_Banner_Top");
}
void Velzora_JavaBridge::Show_Banner_Bottom() {
    callSdk("Show_Banner_Bottom");
}
void Velzora_JavaBridge::Hide_Banner() {
    callSdk("hide_Banner");
}
void Velzora_JavaBridge::Show_MoreGames() {
    callSdk("Show_More_Games");
}
void Velzora_JavaBridge::Show_InterstitialAD() {
    callSdk("Show_Interstitial_AD");
}
void Velzora_JavaBridge::Show_BoxAD_Landscape_Right() {
    callSdk("Show_Box_Landscape_Right");
}
void Velzora_JavaBridge::Show_BoxAD_Landscape_Left() {
    callSdk("Show_Box_Landscape_Left");
}
void Velzora_JavaBridge::Hide_BoxAD() {
    callSdk("Hide_Box");
}
void Velzora_JavaBridge::Show_BoxAD_portrait_Top() {
    callSdk("Show_Box_portrait_Top");
}
void Velzora_JavaBridge::Show_BoxAD_portrait_Center() {
    callSdk("Show_Box_portrait_Center");
}
void Velzora_JavaBridge::Show_BoxAD_portrait_Bottom() {
    callSdk("Show_Box_portrait_Bottom");
}
void Velzora_JavaBridge::Coppa_Active() {
    callSdk("Coppa_Active");
}
void Velzora_JavaBridge::Show_native_ads() {
    callSdk("Show_Native_ads");
}

void Velzora_JavaBridge::Rate_App_Method() {
    engine::Jni::callStaticVoid(kRateClass, "Rate_App_Method", "()V");
}

int Velzora_JavaBridge::Get_Banner_Height() {
    return bannerSize("Get_Banner_Height");
}
int Velzora_JavaBridge::Get_Banner_Width() {
    return bannerSize("Get_Banner_Width");
}

Velzora_JavaBridge* Velzora_JavaBridge::withAgentListener(VelzoraListener* newListener) {
    std::lock_guard<std::recursive_mutex> lock(listenerMutex);
    listener = newListener;
    if (native_available) postToEngine(notifyNativeAdIcon);
    return this;
}

void Velzora_JavaBridge::remove_Listener() {
    std::lock_guard<std::recursive_mutex> lock(listenerMutex);
    listener = nullptr;
}

// The natives run on whatever Java thread the SDK uses. They write the log
// line and raise the flag there and then (both are safe from any thread);
// only the listener's notification goes to the engine thread, at its next
// pass, once per loaded callback.

extern "C" JNIEXPORT void JNICALL Java_com_velzora_sdk_NativeAds_cppNativeAdLoaded(JNIEnv*,
                                                                                   jobject) {
    engine::log("Native Ad Loaded");
    native_available = true;
    postToEngine(notifyNativeAdIcon);
}

extern "C" JNIEXPORT void JNICALL Java_com_velzora_sdk_NativeAds_cppNativeAdError(JNIEnv*,
                                                                                  jobject) {
    engine::log("Native Ad Error");
}

extern "C" JNIEXPORT void JNICALL Java_com_velzora_sdk_NativeAds_engineresume(JNIEnv*, jobject) {
    engine::log("engineresume");
}
