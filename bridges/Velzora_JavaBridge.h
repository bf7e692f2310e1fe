// The bridge to the Velzora ad and cross-promotion SDK on the app's Java side.
//
// Every show and hide operation calls one static void method of the SDK
// class "com/velzora/sdk/velzorasdk" on the caller's thread (the rate request
// goes to the engine's activity class instead); a missing class or method
// makes it do nothing. The SDK's NativeAds class calls the three natives below
// from its own threads; a loaded native ad reaches the registered listener
// on the engine thread only, as the path of its icon file.
#pragma once

#include <jni.h>

#include <string>

// Native code that wants native ads.
class VelzoraListener {
public:
    // The full path of the native ad's icon file in the writable folder.
    virtual void onNativeAdReady(std::string iconPath) = 0;
    virtual ~VelzoraListener() = default;
};

class Velzora_JavaBridge {
public:
    static constexpr const char* kSdkClass = "com/velzora/sdk/velzorasdk";
    static constexpr const char* kRateClass = "com/ombrisk/engine/EngineActivity";

    static void Show_Banner_Top();
    static void Show_Banner_Bottom();
    static void Hide_Banner();
    static void Show_MoreGames();
    static void Show_InterstitialAD();
    static void Show_BoxAD_Landscape_Right();
    static void Show_BoxAD_Landscape_Left();
    static void Hide_BoxAD();
    static void Show_BoxAD_portrait_Top();
    static void Show_BoxAD_portrait_Center();
    static void Show_BoxAD_portrait_Bottom();
    static void Coppa_Active();
    static void Rate_App_Method();
    static void Show_native_ads();

    // The banner's size as the SDK reports it (a text holding a number);
    // 0 when the SDK cannot be asked or the text starts with no number.
    static int Get_Banner_Height();
    static int Get_Banner_Width();

    // Registers the listener, replacing an earlier one, and returns this
    // bridge for chaining. If a native ad has already loaded, the listener
    // hears of it at the engine thread's next pass.
    Velzora_JavaBridge* withAgentListener(VelzoraListener* newListener);
    // Unregisters the listener. Once it returns, the old listener is not
    // being called and will not be called again, so it may be deleted.
    static void remove_Listener();
};

extern "C" {
JNIEXPORT void JNICALL Java_com_velzora_sdk_NativeAds_cppNativeAdLoaded(JNIEnv* env, jobject self);
JNIEXPORT void JNICALL Java_com_velzora_sdk_NativeAds_cppNativeAdError(JNIEnv* env, jobject self);
JNIEXPORT void JNICALL Java_com_velzora_sdk_NativeAds_engineresume(JNIEnv* env, jobject self);
}
