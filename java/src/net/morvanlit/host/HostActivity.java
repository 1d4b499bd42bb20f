package net.morvanlit.host;

import java.util.ArrayList;
import java.util.List;

/**
 * The game's Java host: the static methods the game calls through its bridge, and the native callbacks the
 * game's library exports. On the JDK it stands in for the phone's activity, so every call is recorded and the
 * answers are fields a test can set.
 */
public class HostActivity {
    /** Answer of JniGetPackageName. */
    public static volatile String packageName = "net.morvanlit.game";
    /** Answer of JniGetVersion. */
    public static volatile String version = "1";
    /** Answer of JniGetMemberID. */
    public static volatile String memberId = "";
    /** Answer of JniAndroidInit. */
    public static volatile boolean initialised = true;
    /** When set, every host method throws after it has been recorded (a host that breaks mid-call). */
    public static volatile boolean failing = false;

    private static final List<String> calls = new ArrayList<>();

    /** Returns the calls recorded so far and forgets them. */
    public static synchronized List<String> takeCalls() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }

    private static void record(String... parts) {
        synchronized (HostActivity.class) {
            calls.add(String.join("|", parts));
        }
        if (failing) throw new IllegalStateException("host refused " + parts[0]);
    }

    public static String JniGetPackageName() { record("JniGetPackageName"); return packageName; }
    public static String JniGetVersion() { record("JniGetVersion"); return version; }
    public static String JniGetMemberID() { record("JniGetMemberID"); return memberId; }

    public static void JniShowAlertDialog(String title, String message, String ok, String cancel, int tag) {
        record("JniShowAlertDialog", title, message, ok, cancel, Integer.toString(tag));
    }

    public static void JniAppExit() { record("JniAppExit"); }
    public static void JniAndroid_M_Authority() { record("JniAndroid_M_Authority"); }
    public static boolean JniAndroidInit() { record("JniAndroidInit"); return initialised; }
    public static void JniAdmobInterstitialLoad() { record("JniAdmobInterstitialLoad"); }
    public static void JniShowFullBanner() { record("JniShowFullBanner"); }
    public static void JniVibrate() { record("JniVibrate"); }
    public static void JniShowAndroidMarket(String packageName) { record("JniShowAndroidMarket", packageName); }
    public static void JniShowAndroidMarketLinkUrl(String url) { record("JniShowAndroidMarketLinkUrl", url); }
    public static void JniShowAdBanner(boolean show) { record("JniShowAdBanner", Boolean.toString(show)); }
    public static void JniShowToast(String text) { record("JniShowToast", text); }

    /** The host is ready (after its permission step). */
    public native void NativeJniStart();
    /** The alert with this tag was answered with its positive button. */
    public native void NativeJniAlertDialogDone(int tag);
    /** The alert with this tag was answered with its negative button. */
    public native void NativeJniAlertDialogCancel(int tag);
    /** The device's back button. */
    public native void NativeJniOnBackPressed();

    // On a phone the engine's drawing surface runs the frames. The JDK has none, so a host on the JVM runs the
    // game itself with these three. The game's thread is the one that calls NativeJniCreate: make these and the
    // four callbacks above from it alone.

    /** Starts the game on a headless engine (no window, no sound device, a virtual clock); false on failure. */
    public static native boolean NativeJniCreate(String assetsDir, String dataDir);
    /** Runs frames for this much virtual time; false once the game has ended (or was never created). */
    public static native boolean NativeJniStep(double seconds);
    /** The name of the scene on stage ("IntroScene", "MainScene", "GameScene1"...), or "". */
    public static native String NativeJniRunningSceneName();
}
