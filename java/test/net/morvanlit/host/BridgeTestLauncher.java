package net.morvanlit.host;

import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.Arrays;

/**
 * Starts a JVM test inside a class loader of its own, as an app's classes live on a phone: native threads then
 * cannot find the host class by the system class loader, and the bridge must use the loader it cached.
 * Arguments: the host jar, the test jar, the test class (its static {@code int run(String[])} gives the number of
 * failures), then the test's own arguments.
 */
public class BridgeTestLauncher {
    public static void main(String[] args) throws Exception {
        URL[] jars = {new File(args[0]).toURI().toURL(), new File(args[1]).toURI().toURL()};
        String[] testArgs = Arrays.copyOfRange(args, 3, args.length);
        try (URLClassLoader app = new URLClassLoader(jars, ClassLoader.getPlatformClassLoader())) {
            Class<?> test = app.loadClass(args[2]);
            Object failures = test.getMethod("run", String[].class).invoke(null, (Object) testArgs);
            System.exit((Integer) failures == 0 ? 0 : 1);
        }
    }
}
