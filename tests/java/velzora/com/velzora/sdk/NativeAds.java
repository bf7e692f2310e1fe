package com.velzora.sdk;

import java.util.ArrayList;
import java.util.List;

/**
 * Stand-in for the SDK's native-ad class: calls the game's three natives
 * from threads of its own, as the SDK does when ads load or fail.
 */
public final class NativeAds {
    private static final List<Thread> callers = new ArrayList<>();

    private NativeAds() {}

    public static native void cppNativeAdLoaded();
    public static native void cppNativeAdError();
    public static native void engineresume();

    /** Binds the natives to the game library at the given path. */
    public static void bindLibrary(String path) {
        System.load(path);
    }

    /**
     * Starts the given number of threads, released together, that each call
     * cppNativeAdLoaded, cppNativeAdError and engineresume the given number
     * of times; returns at once.
     */
    public static synchronized void startCallers(int threads, int rounds) {
        Thread[] started = new Thread[threads];
        Object gate = new Object();
        boolean[] open = {false};
        for (int i = 0; i < threads; i++) {
            started[i] = new Thread(() -> {
                synchronized (gate) {
                    while (!open[0]) {
                        try {
                            gate.wait();
                        } catch (InterruptedException e) {
                            return;
                        }
                    }
                }
                for (int r = 0; r < rounds; r++) {
                    cppNativeAdLoaded();
                    cppNativeAdError();
                    engineresume();
                }
            }, "native-ads-" + i);
            started[i].start();
            callers.add(started[i]);
        }
        synchronized (gate) {
            open[0] = true;
            gate.notifyAll();
        }
    }

    /** True once every started caller has finished. */
    public static synchronized boolean callersDone() {
        for (Thread t : callers) {
            if (t.isAlive()) return false;
        }
        return true;
    }
}
