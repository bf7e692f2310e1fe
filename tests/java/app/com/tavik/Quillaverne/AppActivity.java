package com.tavik.Quillaverne;

import java.io.FileWriter;
import java.io.IOException;
import java.io.UncheckedIOException;

/**
 * Stands in for the app's activity: every static method the game calls
 * appends one line (its name and argument) to "java-calls.txt" in the
 * working folder, so a test can read what reached Java.
 */
public final class AppActivity {
    private AppActivity() {}

    private static synchronized void record(String line) {
        try (FileWriter out = new FileWriter("java-calls.txt", true)) {
            out.write(line + "\n");
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }

    public static void cacheInterstitial() {
        record("cacheInterstitial");
    }

    public static void showInterstitial() {
        record("showInterstitial");
    }

    public static void showMore() {
        record("showMore");
    }

    public static void SaveImageAndroidJNI(boolean saved) {
        record("SaveImageAndroidJNI " + saved);
    }
}
