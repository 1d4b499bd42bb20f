package net.morvanlit.host;

import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;

/**
 * Starts BridgeTest inside a class loader of its own, as an app's classes live on a phone: native threads then
 * cannot find the host class by the system class loader, and the bridge must use the loader it cached.
 * Arguments: the host jar, the test jar, the native library.
 */
public class BridgeTestLauncher {
    public static void main(String[] args) throws Exception {
        URL[] jars = {new File(args[0]).toURI().toURL(), new File(args[1]).toURI().toURL()};
        try (URLClassLoader app = new URLClassLoader(jars, ClassLoader.getPlatformClassLoader())) {
            Class<?> test = app.loadClass("net.morvanlit.host.BridgeTest");
            Object failures = test.getMethod("run", String.class).invoke(null, args[2]);
            System.exit((Integer) failures == 0 ? 0 : 1);
        }
    }
}
