package com.tavrill.lorvantequibble.jni;

// The test's stand-in for the application's entry class: the renderer and the activity call these
// natives on the device; here the test has this class call each of them in turn.
public class GameEntry {
    public static native void onSurfaceCreated(int width, int height);
    public static native void onEnterBackground();
    public static native void onEnterForeground();
    public static native void setDeviceLanguage(String tag);
    public static native void setScreenDensity(int dpi);

    // What the device does at start: the language and density from the activity, then the surface.
    public static void start(String languageTag, int dpi, int width, int height) {
        setDeviceLanguage(languageTag);
        setScreenDensity(dpi);
        onSurfaceCreated(width, height);
    }

    public static void background() { onEnterBackground(); }
    public static void foreground() { onEnterForeground(); }
}
