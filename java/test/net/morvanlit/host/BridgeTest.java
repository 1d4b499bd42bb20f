package net.morvanlit.host;

import java.util.Arrays;
import java.util.List;

/** Drives the native bridge checks and compares what reached the host with what the game sent. */
public class BridgeTest {
    // The same texts as the native side's, written here in UTF-16 escapes: a moon, a clef and Hangul.
    static final String MEMBER = "member-\uD83C\uDF19-\uBAA8\uB974\uBC18-\uD834\uDD1E";
    static final String TITLE = "\uC54C\uB9BC \uD83C\uDF19";
    static final String MESSAGE = "a\u0000b \uD834\uDD1E end";
    static final String OK = "\uD655\uC778";

    /** Runs the native checks on the calling thread or on a thread the native side starts; "" when all hold. */
    static native String nativeRunChecks(boolean onNativeThread);
    /** Calls host methods that throw; "" when each call came back with its default and no exception pending. */
    static native String nativeRunFailingHost();

    private static int failures = 0;

    private static void expect(boolean condition, String what) {
        if (!condition) {
            failures++;
            System.out.println("FAIL: " + what);
        }
    }

    /** Arguments: the bridge test library. */
    public static int run(String[] args) {
        System.load(args[0]);
        HostActivity.memberId = MEMBER;
        List<String> expectedCalls = Arrays.asList(
                "JniGetPackageName", "JniGetMemberID", "JniAndroidInit",
                "JniShowAlertDialog|" + TITLE + "|" + MESSAGE + "|" + OK + "||7",
                "JniShowAdBanner|true", "JniShowAndroidMarket|net.morvanlit.game");
        for (boolean onNativeThread : new boolean[] {false, true}) {
            String where = onNativeThread ? "native thread" : "Java thread";
            String problems = nativeRunChecks(onNativeThread);
            expect(problems.isEmpty(), where + ": " + problems);
            List<String> calls = HostActivity.takeCalls();
            expect(calls.equals(expectedCalls), where + ": host saw " + calls);
        }

        HostActivity.failing = true;
        String problems = nativeRunFailingHost();
        HostActivity.failing = false;
        expect(problems.isEmpty(), "failing host: " + problems);
        expect(HostActivity.takeCalls().equals(Arrays.asList("JniGetVersion", "JniAndroidInit", "JniAppExit")),
                "failing host: the calls were made");

        System.out.println(failures == 0 ? "bridge test passed" : failures + " bridge checks failed");
        return failures;
    }
}
