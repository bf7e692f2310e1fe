package enginetest;

/** Stands in for the app's Java side: records what native code hands it. */
public final class Recorder {
    public static int pings;
    public static boolean lastFlag;
    public static String lastText;

    private Recorder() {}

    public static void ping() {
        pings++;
    }

    public static void setFlag(boolean flag) {
        lastFlag = flag;
    }

    public static void take(String text) {
        lastText = text;
    }

    public static String greeting() {
        return "hello from Java";
    }

    public static String lastTextBack() {
        return lastText;
    }

    public static String nothing() {
        return null;
    }

    public static void fail() {
        throw new IllegalStateException("thrown on purpose");
    }

    public static String failWithString() {
        throw new IllegalStateException("thrown on purpose");
    }
}
