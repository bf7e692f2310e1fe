// A system alert dialog built by the Java side, with up to three buttons.
//
// The Java class shows the dialog and hands back an alert id; the button that
// closed it comes back through the native alertDidDismiss, on a Java thread.
// The callback given with the dialog runs there, once; a callback that
// touches the scene must post its work to the engine thread itself.
#pragma once

#include <jni.h>

#include <functional>
#include <string>

class NativeAlert {
public:
    static constexpr const char* kAlertClass = "com/ombrisk/engine/NativeAlert";

    // Which kind of button closed the dialog, from the index the Java side
    // reports (Android's positive button is -1, the negative one -2).
    enum class ButtonType : int {
        Positive = 1,   // index -1
        Negative = -1,  // index -2
        Other = 0,      // any other index
    };
    using Callback = std::function<void(int tag, ButtonType type)>;

    // Shows the dialog; with a callback, keeps (tag, callback) under the
    // alert id until the dialog is dismissed. A second alert with the same id
    // replaces the first one's entry.
    static void showWithCallback(std::string title, std::string message, std::string button1,
                                 std::string button2, std::string button3, int tag,
                                 const Callback& callback);
    // A one-button dialog that calls nothing back.
    static void show(std::string title, std::string message, std::string button);
    // Runs the callback of a pending alert with the button's type, after
    // taking the alert out of the registry. An unknown id does nothing.
    static void alertDidDismiss(std::string alertId, int buttonIndex);
};

extern "C" JNIEXPORT void JNICALL Java_com_ombrisk_engine_NativeAlert_alertDidDismiss(
    JNIEnv* env, jobject self, jstring alertId, jint buttonIndex);
