package com.ombrisk.engine;

import java.util.ArrayList;
import java.util.List;

/**
 * Stand-in for the native alert class: records the dialogs it is asked to
 * show, hands out the ids the test chooses and reports dismissals from a
 * thread of its own, as the dialog's UI thread would.
 */
public final class NativeAlert {
    private static final List<String> shown = new ArrayList<>();
    private static String nextId = "alert-1";

    private NativeAlert() {}

    public static native void alertDidDismiss(String alertId, int buttonIndex);

    public static synchronized String showNativeAlert(
            String title, String message, String first, String second, String third) {
        shown.add(String.join("|", title, message, first, second, third));
        return nextId;
    }

    /** The id the next dialog gets; null is a valid answer. */
    public static synchronized void setNextId(String id) {
        nextId = id;
    }

    /** The dialogs shown since the last take, one "title|message|b1|b2|b3" a line. */
    public static synchronized String takeShown() {
        String taken = String.join("\n", shown);
        shown.clear();
        return taken;
    }

    /** Reports a dismissal from a new thread and waits for it to end. */
    public static void dismissOnUiThread(String alertId, int buttonIndex)
            throws InterruptedException {
        Thread ui = new Thread(() -> alertDidDismiss(alertId, buttonIndex), "alert-ui");
        ui.start();
        ui.join();
    }
}
