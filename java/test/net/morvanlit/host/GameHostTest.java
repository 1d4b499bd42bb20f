package net.morvanlit.host;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

/**
 * Runs the game's own library on the JVM with this host, through the launch up to its retry-or-quit alert: no
 * game service is listening, so every launch request fails. Checks what reached the host, texts included, and
 * that the start callback, both alert answers and the back key reach the game.
 */
public class GameHostTest {
    static final String FAIL_ALERT = String.join("|", "JniShowAlertDialog", "오류",
            "내 정보를 가져오는데 실패 하였습니다.\n인터넷 연결을 확인해 주세요.\n재시도 하시겠습니까?", "재시도", "종료", "0");
    // Hangul and a 4-byte character: the game must get this path as UTF-8, not the JVM's modified UTF-8.
    static final String DATA_DIR_NAME = "저장 🌙";
    // Long enough for the intro's logo and picture, after which it asks for the permission step.
    static final double REVEAL_SECONDS = 3.5;
    static final double A_MOMENT = 0.1;

    private static int failures = 0;

    private static void expect(boolean condition, String what) {
        if (!condition) {
            failures++;
            System.out.println("FAIL: " + what);
        }
    }

    private static void expectCalls(String when, String... expected) {
        List<String> calls = HostActivity.takeCalls();
        expect(calls.equals(Arrays.asList(expected)), when + ": host saw " + calls);
    }

    /** Arguments: the game's library, the game's Resources directory. */
    public static int run(String[] args) throws IOException {
        Path scratch = Files.createTempDirectory("morvanlit-jvm");
        try {
            play(args[0], args[1], scratch.resolve(DATA_DIR_NAME));
        } finally {
            try (Stream<Path> paths = Files.walk(scratch)) {
                paths.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
            }
        }
        System.out.println(failures == 0 ? "game host test passed" : failures + " game host checks failed");
        return failures;
    }

    private static void play(String library, String assetsDir, Path dataDir) {
        System.load(library);
        HostActivity host = new HostActivity();

        expect(HostActivity.NativeJniCreate(assetsDir, dataDir.toString()), "the game did not start");
        expect(Files.isRegularFile(dataDir.resolve("userdefault.sqlite")),
                "the saved settings are not in " + dataDir + ": the data directory did not arrive intact");
        expect(!HostActivity.NativeJniCreate(assetsDir, dataDir.toString()), "a second engine was created");

        expect(HostActivity.NativeJniStep(REVEAL_SECONDS), "the game ended during the intro");
        expect(HostActivity.NativeJniRunningSceneName().equals("IntroScene"),
                "on stage after the reveal: " + HostActivity.NativeJniRunningSceneName());
        expectCalls("after the reveal", "JniAndroid_M_Authority");

        host.NativeJniStart();
        HostActivity.NativeJniStep(A_MOMENT);
        expectCalls("after the start callback", "JniAndroidInit", FAIL_ALERT);

        // The launch keeps the main menu's screen code, so the back key asks the host to close the app.
        host.NativeJniOnBackPressed();
        expectCalls("after the back key", "JniAppExit");
        expect(HostActivity.NativeJniStep(A_MOMENT), "the game ended by itself on the back key");

        host.NativeJniAlertDialogDone(0);
        HostActivity.NativeJniStep(A_MOMENT);
        expectCalls("after retry", "JniAndroidInit", FAIL_ALERT);
        expect(HostActivity.NativeJniRunningSceneName().equals("IntroScene"), "the intro left on a failed retry");

        host.NativeJniAlertDialogCancel(0);
        expect(!HostActivity.NativeJniStep(A_MOMENT), "the game still runs after quit");
        expectCalls("after quit");
    }
}
