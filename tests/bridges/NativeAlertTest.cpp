// The native alert against the Java stand-in of the alert class in a real
// JVM: the texts it hands over, and dismissals reported from a Java thread.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "BridgesJvm.h"
#include "bridges/NativeAlert.h"

namespace {

constexpr const char* kAlert = "com/ombrisk/engine/NativeAlert";

using ButtonType = NativeAlert::ButtonType;

struct Dismissal {
    std::string who;
    int tag;
    ButtonType type;
    std::thread::id thread;
};

TEST(NativeAlert, JavaSideTestsPassInAJvmUnderCheckJni) {
    if (bridges_test::inJvmChild()) GTEST_SKIP() << "this is the JVM child";
    bridges_test::expectCleanRunInJvmChild("NativeAlertJvm.*");
}

class NativeAlertJvm : public bridges_test::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const std::string library = gameLibraryPath();
        jstring path = javaString(library.c_str());
        callVoid("com/velzora/sdk/NativeAds", "bindLibrary", "(Ljava/lang/String;)V", path);
        env->DeleteLocalRef(path);
        takeShown();
    }

    void setNextId(const char* id) {
        jstring s = javaString(id);
        callVoid(kAlert, "setNextId", "(Ljava/lang/String;)V", s);
        env->DeleteLocalRef(s);
    }

    std::string takeShown() { return callString(kAlert, "takeShown", "()Ljava/lang/String;"); }

    // The Java side reports a dismissal from a thread of its own.
    void dismiss(const char* id, int buttonIndex) {
        jstring s = javaString(id);
        callVoid(kAlert, "dismissOnUiThread", "(Ljava/lang/String;I)V", s, jint{buttonIndex});
        env->DeleteLocalRef(s);
    }

    // A callback that records its dismissals as who.
    NativeAlert::Callback recorder(const std::string& who) {
        return [this, who](int tag, ButtonType type) {
            dismissals.push_back({who, tag, type, std::this_thread::get_id()});
        };
    }

    void showRecorded(const char* id, const std::string& who, int tag) {
        setNextId(id);
        NativeAlert::showWithCallback("Title", "Message", "Yes", "No", "Later", tag, recorder(who));
    }

    std::vector<Dismissal> dismissals;
};

TEST_F(NativeAlertJvm, HandsTheTextsToJavaInOrder) {
    NativeAlert::showWithCallback("Quit?", "The room stays as it is.", "Yes", "No", "Maybe", 3,
                                  nullptr);
    NativeAlert::show("Saved", "The photo is in your gallery.", "OK");
    NativeAlert::show("", "", "");
    EXPECT_EQ(takeShown(),
              "Quit?|The room stays as it is.|Yes|No|Maybe\n"
              "Saved|The photo is in your gallery.|OK||\n"
              "||||");
}

// This thread never returns to Java, so a reference leaked per alert would
// soon pass the JVM's local capacity and make -Xcheck:jni warn.
TEST_F(NativeAlertJvm, ManyAlertsReleaseTheirLocalReferences) {
    for (int i = 0; i < 40; ++i) {
        showRecorded("again", "again", i);
        dismiss("again", -1);
    }
    EXPECT_EQ(dismissals.size(), 40u);
    takeShown();
}

TEST_F(NativeAlertJvm, DismissalMapsTheButtonIndexOnTheJavaThread) {
    struct Case {
        int index;
        ButtonType type;
    };
    const Case cases[] = {
        {-1, ButtonType::Positive}, {-2, ButtonType::Negative}, {-3, ButtonType::Other},
        {0, ButtonType::Other},     {2, ButtonType::Other},     {1, ButtonType::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        dismissals.clear();
        showRecorded("alert-7", "alert", 42);
        dismiss("alert-7", c.index);
        ASSERT_EQ(dismissals.size(), 1u);
        EXPECT_EQ(dismissals[0].tag, 42);
        EXPECT_EQ(dismissals[0].type, c.type);
        EXPECT_NE(dismissals[0].thread, std::this_thread::get_id());
    }
}

TEST_F(NativeAlertJvm, OnlyAPendingIdReachesItsOwnCallbackOnce) {
    showRecorded("a", "first", 1);
    showRecorded("b", "second", 2);
    dismiss("unknown", -1);
    dismiss(nullptr, -1);
    EXPECT_TRUE(dismissals.empty());

    dismiss("b", -2);
    dismiss("b", -1);  // repeated
    dismiss("a", -1);
    ASSERT_EQ(dismissals.size(), 2u);
    EXPECT_EQ(dismissals[0].who, "second");
    EXPECT_EQ(dismissals[0].type, ButtonType::Negative);
    EXPECT_EQ(dismissals[1].who, "first");
    EXPECT_EQ(dismissals[1].tag, 1);
}

TEST_F(NativeAlertJvm, ANewAlertUnderAPendingIdReplacesIt) {
    showRecorded("same", "older", 1);
    showRecorded("same", "newer", 2);
    dismiss("same", -1);
    ASSERT_EQ(dismissals.size(), 1u);
    EXPECT_EQ(dismissals[0].who, "newer");
}

TEST_F(NativeAlertJvm, ShowWithoutCallbackLeavesNothingPending) {
    setNextId("plain");
    NativeAlert::show("Hello", "World", "OK");
    showRecorded("other", "other", 0);
    dismiss("plain", -1);
    EXPECT_TRUE(dismissals.empty());
    dismiss("other", -1);
    EXPECT_EQ(dismissals.size(), 1u);
}

// A null id from Java reads as "" and is kept under it.
TEST_F(NativeAlertJvm, NullIdFromJavaIsTheEmptyId) {
    showRecorded(nullptr, "unnamed", 5);
    dismiss("", -1);
    ASSERT_EQ(dismissals.size(), 1u);
    EXPECT_EQ(dismissals[0].who, "unnamed");
}

// The entry leaves the registry before its callback runs, so a callback that
// shows the next alert under the same id keeps that one pending.
TEST_F(NativeAlertJvm, CallbackMayShowTheNextAlertUnderTheSameId) {
    setNextId("step");
    NativeAlert::showWithCallback(
        "Step 1", "", "Next", "", "", 1, [this](int tag, ButtonType type) {
            recorder("step 1")(tag, type);
            // On the Java thread; the Java side hands out "step" again.
            NativeAlert::showWithCallback("Step 2", "", "Done", "", "", 2, recorder("step 2"));
        });
    dismiss("step", -1);
    dismiss("step", -2);
    ASSERT_EQ(dismissals.size(), 2u);
    EXPECT_EQ(dismissals[0].who, "step 1");
    EXPECT_EQ(dismissals[1].who, "step 2");
    EXPECT_EQ(dismissals[1].tag, 2);
    EXPECT_EQ(takeShown(), "Step 1||Next||\nStep 2||Done||");
}

}  // namespace
