package com.ombrisk.engine;

/** Stand-in for the engine's activity class: counts rate requests. */
public final class EngineActivity {
    private static int rateRequests;

    private EngineActivity() {}

    public static synchronized void Rate_App_Method() {
        rateRequests++;
    }

    /** The rate requests received since the last take. */
    public static synchronized int takeRateRequests() {
        int taken = rateRequests;
        rateRequests = 0;
        return taken;
    }
}
