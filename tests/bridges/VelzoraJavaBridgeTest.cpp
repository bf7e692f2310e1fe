// The ad SDK bridge: against the Java stand-ins of the SDK, its NativeAds
// class and the engine's activity in a real JVM, and its native-ad
// notifications on the engine thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "BridgesJvm.h"
#include "TestSupport.h"
#include "bridges/Velzora_JavaBridge.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Trace.h"
#include "testing/TempFolder.h"

namespace {

constexpr const char* kSdk = "com/velzora/sdk/velzorasdk";
constexpr const char* kNativeAds = "com/velzora/sdk/NativeAds";
constexpr const char* kActivity = "com/ombrisk/engine/EngineActivity";

void frame() {
    engine::Director::instance().mainLoopTick(1.f / 60.f);
}

std::string iconPath() {
    return engine::FileUtils::instance().getWritablePath() + "/nativead_icon.png";
}

// The icon path names the writable folder; without one set, the engine
// would make a temporary folder that nothing removes.
class WritableFolder {
public:
    WritableFolder() { engine::FileUtils::instance().setWritablePath(folder_.path()); }
    ~WritableFolder() { engine::FileUtils::instance().setWritablePath(""); }
    WritableFolder(const WritableFolder&) = delete;
    WritableFolder& operator=(const WritableFolder&) = delete;

private:
    TempFolder folder_;
};

struct Delivery {
    std::string path;
    std::thread::id thread;
};

class RecordingListener : public VelzoraListener {
public:
    void onNativeAdReady(std::string path) override {
        deliveries.push_back({std::move(path), std::this_thread::get_id()});
        if (removeItself) Velzora_JavaBridge::remove_Listener();
    }
    std::vector<Delivery> deliveries;
    bool removeItself = false;
};

// Native-ad state lives for the whole process, so this walks through its
// life in order: before any load, loads, an error, a second listener,
// removal. The natives are called here on the engine thread itself; the
// JVM test below calls them from Java threads.
class VelzoraJavaBridgeTest : public enginetest::EngineTest {
protected:
    // The texts of the debug log lines written so far.
    std::vector<std::string> logTexts() const {
        const std::string key = "\"text\":\"";
        std::vector<std::string> texts;
        for (const std::string& line : traceOf("log")) {
            const std::size_t start = line.find(key) + key.size();
            texts.push_back(line.substr(start, line.rfind('"') - start));
        }
        return texts;
    }

    WritableFolder writable;
};

TEST_F(VelzoraJavaBridgeTest, NativeAdReachesTheRegisteredListenerAtTheNextPass) {
    Velzora_JavaBridge bridge;
    RecordingListener first, second;

    EXPECT_EQ(bridge.withAgentListener(&first), &bridge);
    tick();
    EXPECT_TRUE(first.deliveries.empty()) << "no ad has loaded yet";

    Java_com_velzora_sdk_NativeAds_cppNativeAdLoaded(nullptr, nullptr);
    EXPECT_TRUE(first.deliveries.empty()) << "delivered only on the engine thread's pass";
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Native Ad Loaded"})) << "logged at once";
    // The flag is up at once: registering again before that pass posts a
    // notification of its own.
    bridge.withAgentListener(&first);
    // The game relaunches before the pass: what was posted for the engine
    // thread waits for the new run instead of being lost.
    director().reset();
    tick();
    ASSERT_EQ(first.deliveries.size(), 2u);
    EXPECT_EQ(first.deliveries[0].path, iconPath());
    EXPECT_NE(first.deliveries[0].path.find("//nativead_icon.png"), std::string::npos)
        << "the separator is added after the writable path's own";

    Java_com_velzora_sdk_NativeAds_cppNativeAdLoaded(nullptr, nullptr);
    Java_com_velzora_sdk_NativeAds_cppNativeAdLoaded(nullptr, nullptr);
    Java_com_velzora_sdk_NativeAds_cppNativeAdError(nullptr, nullptr);
    Java_com_velzora_sdk_NativeAds_engineresume(nullptr, nullptr);
    EXPECT_EQ(logTexts(),
              (std::vector<std::string>{"Native Ad Loaded", "Native Ad Loaded", "Native Ad Loaded",
                                        "Native Ad Error", "engineresume"}));
    tick();
    EXPECT_EQ(first.deliveries.size(), 4u) << "one delivery per load, none for an error";

    // After a load (and an error), a new listener hears of it at once and
    // replaces the first.
    bridge.withAgentListener(&second);
    tick();
    EXPECT_EQ(second.deliveries.size(), 1u);
    EXPECT_EQ(first.deliveries.size(), 4u);

    // A notification posted before the removal delivers nothing.
    Java_com_velzora_sdk_NativeAds_cppNativeAdLoaded(nullptr, nullptr);
    Velzora_JavaBridge::remove_Listener();
    tick();
    EXPECT_EQ(second.deliveries.size(), 1u);

    // A listener may remove itself from its callback.
    RecordingListener once;
    once.removeItself = true;
    bridge.withAgentListener(&once);  // posts one notification
    Java_com_velzora_sdk_NativeAds_cppNativeAdLoaded(nullptr, nullptr);
    tick();
    EXPECT_EQ(once.deliveries.size(), 1u);
}

TEST(VelzoraJavaBridge, JavaSideTestsPassInAJvmUnderCheckJni) {
    if (bridges_test::inJvmChild()) GTEST_SKIP() << "this is the JVM child";
    bridges_test::expectCleanRunInJvmChild("VelzoraJavaBridgeJvm.*");
}

class VelzoraJavaBridgeJvm : public bridges_test::JvmTest {
protected:
    // What the SDK and the activity stand-ins received since the last take.
    std::string takeJavaCalls() {
        std::string calls = callString(kSdk, "takeCalls", "()Ljava/lang/String;");
        const int rates = callInt(kActivity, "takeRateRequests", "()I");
        for (int i = 0; i < rates; ++i) calls += calls.empty() ? "rate" : ",rate";
        return calls;
    }

    void setBannerSize(const char* height, const char* width) {
        jstring h = javaString(height), w = javaString(width);
        callVoid(kSdk, "setBannerSize", "(Ljava/lang/String;Ljava/lang/String;)V", h, w);
        env->DeleteLocalRef(h);
        env->DeleteLocalRef(w);
    }

    WritableFolder writable;
};

TEST_F(VelzoraJavaBridgeJvm, EveryOperationReachesExactlyItsJavaMethod) {
    struct Case {
        void (*operation)();
        const char* received;
    };
    const Case cases[] = {
        {Velzora_JavaBridge::Show_Banner_Top, "Show_Banner_Top"},
        {Velzora_JavaBridge::Show_Banner_Bottom, "Show_Banner_Bottom"},
        {Velzora_JavaBridge::Hide_Banner, "hide_Banner"},
        {Velzora_JavaBridge::Show_MoreGames, "Show_More_Games"},
        {Velzora_JavaBridge::Show_InterstitialAD, "Show_Interstitial_AD"},
        {Velzora_JavaBridge::Show_BoxAD_Landscape_Right, "Show_Box_Landscape_Right"},
        {Velzora_JavaBridge::Show_BoxAD_Landscape_Left, "Show_Box_Landscape_Left"},
        {Velzora_JavaBridge::Hide_BoxAD, "Hide_Box"},
        {Velzora_JavaBridge::Show_BoxAD_portrait_Top, "Show_Box_portrait_Top"},
        {Velzora_JavaBridge::Show_BoxAD_portrait_Center, "Show_Box_portrait_Center"},
        {Velzora_JavaBridge::Show_BoxAD_portrait_Bottom, "Show_Box_portrait_Bottom"},
        {Velzora_JavaBridge::Coppa_Active, "Coppa_Active"},
        {Velzora_JavaBridge::Rate_App_Method, "rate"},
        {Velzora_JavaBridge::Show_native_ads, "Show_Native_ads"},
    };
    takeJavaCalls();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.received);
        // Many calls in a row: a leaked local reference per call would
        // overflow the thread's local capacity and make the JVM warn.
        std::string expected;
        for (int i = 0; i < 40; ++i) {
            c.operation();
            expected += (i ? "," : "") + std::string(c.received);
        }
        EXPECT_EQ(takeJavaCalls(), expected);
    }
}

TEST_F(VelzoraJavaBridgeJvm, SizeQueriesReadTheLeadingNumberOfTheJavaText) {
    struct Case {
        const char* text;  // null: Java returns a null string
        int size;
    };
    const Case cases[] = {
        {"50", 50},
        {"  50px", 50},
        {"\t\n7", 7},
        {"50abc", 50},
        {"-3", -3},
        {"+8", 8},
        {"0x1F", 0},
        {"", 0},
        {nullptr, 0},
        {"abc", 0},
        {"   ", 0},
        {"-", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999", INT_MIN},
    };
    takeJavaCalls();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? '"' + std::string(c.text) + '"' : "null");
        setBannerSize(c.text, c.text);
        EXPECT_EQ(Velzora_JavaBridge::Get_Banner_Height(), c.size);
        EXPECT_EQ(Velzora_JavaBridge::Get_Banner_Width(), c.size);
        EXPECT_EQ(takeJavaCalls(), "Get_Banner_Height,Get_Banner_Width");
    }
}

TEST_F(VelzoraJavaBridgeJvm, JavaExceptionsAreClearedAfterTheCall) {
    setBannerSize("50", "320");
    callVoid(kSdk, "throwOnNextCall", "()V");
    Velzora_JavaBridge::Show_Banner_Top();
    EXPECT_FALSE(env->ExceptionCheck());
    callVoid(kSdk, "throwOnNextCall", "()V");
    EXPECT_EQ(Velzora_JavaBridge::Get_Banner_Height(), 0);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(Velzora_JavaBridge::Get_Banner_Width(), 320);
    EXPECT_EQ(takeJavaCalls(), "Show_Banner_Top,Get_Banner_Height,Get_Banner_Width");
}

TEST_F(VelzoraJavaBridgeJvm, WithoutJavaEveryOperationDoesNothing) {
    setBannerSize("50", "320");
    takeJavaCalls();
    JavaVM* vm = engine::Jni::getJavaVM();
    engine::Jni::setJavaVM(nullptr);
    Velzora_JavaBridge::Show_Banner_Top();
    Velzora_JavaBridge::Rate_App_Method();
    const int height = Velzora_JavaBridge::Get_Banner_Height();
    engine::Jni::setJavaVM(vm);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(takeJavaCalls(), "");
}

// The SDK's threads enter the natives all at once while the engine thread
// runs its frames: each load reaches the listener once, on the engine
// thread, and every log line is written at once, on the Java thread.
TEST_F(VelzoraJavaBridgeJvm, NativesFromManyJavaThreadsReachTheEngineThreadOnce) {
    const std::string library = gameLibraryPath();
    jstring path = javaString(library.c_str());
    callVoid(kNativeAds, "bindLibrary", "(Ljava/lang/String;)V", path);
    env->DeleteLocalRef(path);

    RecordingListener listener;
    Velzora_JavaBridge bridge;
    bridge.withAgentListener(&listener);
    frame();
    listener.deliveries.clear();  // an ad may have loaded earlier in this process

    std::vector<std::thread::id> logThreads;
    int logLines = 0;
    engine::Trace::instance().setSink([&](const std::string& line) {
        if (line.find("\"ev\":\"log\"") == std::string::npos) return;
        const bool ours = line.find("Native Ad Loaded") != std::string::npos ||
                          line.find("Native Ad Error") != std::string::npos ||
                          line.find("engineresume") != std::string::npos;
        if (!ours) return;
        ++logLines;
        logThreads.push_back(std::this_thread::get_id());
    });

    constexpr int kThreads = 8, kRounds = 50, kLoads = kThreads * kRounds;
    callVoid(kNativeAds, "startCallers", "(II)V", jint{kThreads}, jint{kRounds});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool callersDone = false;
    while (!callersDone && std::chrono::steady_clock::now() < deadline) {
        callersDone = callBool(kNativeAds, "callersDone", "()Z");
        frame();
    }
    ASSERT_TRUE(callersDone);
    frame();  // what the last callers posted
    frame();
    engine::Trace::instance().setSink(nullptr);
    Velzora_JavaBridge::remove_Listener();

    ASSERT_EQ(listener.deliveries.size(), static_cast<std::size_t>(kLoads));
    const std::thread::id engineThread = std::this_thread::get_id();
    EXPECT_TRUE(std::all_of(
        listener.deliveries.begin(), listener.deliveries.end(),
        [&](const Delivery& d) { return d.thread == engineThread && d.path == iconPath(); }));
    EXPECT_EQ(logLines, 3 * kLoads);
    EXPECT_TRUE(std::none_of(logThreads.begin(), logThreads.end(),
                             [&](std::thread::id t) { return t == engineThread; }));
}

}  // namespace
