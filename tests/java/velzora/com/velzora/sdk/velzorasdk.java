package com.velzora.sdk;

import java.util.ArrayList;
import java.util.List;

/** Stand-in for the Velzora SDK class: records every call it receives. */
public final class velzorasdk {
    private static final List<String> calls = new ArrayList<>();
    private static String bannerHeight = "0";
    private static String bannerWidth = "0";
    private static boolean throwOnNextCall;

    private velzorasdk() {}

    private static synchronized void record(String method) {
        calls.add(method);
        if (throwOnNextCall) {
            throwOnNextCall = false;
            throw new IllegalStateException(method + " failed");
        }
    }

    /** The calls received since the last take, joined by commas. */
    public static synchronized String takeCalls() {
        String taken = String.join(",", calls);
        calls.clear();
        return taken;
    }

    /** What the size methods return next; null is a valid answer. */
    public static synchronized void setBannerSize(String height, String width) {
        bannerHeight = height;
        bannerWidth = width;
    }

    /** The next call records itself and then throws. */
    public static synchronized void throwOnNextCall() {
        throwOnNextCall = true;
    }

    public static void Show_Banner_Top() { record("Show_Banner_Top"); }
    public static void Show_Banner_Bottom() { record("Show_Banner_Bottom"); }
    public static void hide_Banner() { record("hide_Banner"); }
    public static void Show_More_Games() { record("Show_More_Games"); }
    public static void Show_Interstitial_AD() { record("Show_Interstitial_AD"); }
    public static void Show_Box_Landscape_Right() { record("Show_Box_Landscape_Right"); }
    public static void Show_Box_Landscape_Left() { record("Show_Box_Landscape_Left"); }
    public static void Hide_Box() { record("Hide_Box"); }
    public static void Show_Box_portrait_Top() { record("Show_Box_portrait_Top"); }
    public static void Show_Box_portrait_Center() { record("Show_Box_portrait_Center"); }
    public static void Show_Box_portrait_Bottom() { record("Show_Box_portrait_Bottom"); }
    public static void Coppa_Active() { record("Coppa_Active"); }
    public static void Show_Native_ads() { record("Show_Native_ads"); }

    public static synchronized String Get_Banner_Height() {
        record("Get_Banner_Height");
        return bannerHeight;
    }

    public static synchronized String Get_Banner_Width() {
        record("Get_Banner_Width");
        return bannerWidth;
    }
}
