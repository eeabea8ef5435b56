package com.qorva.game.test;

/** The bridge's methods, each of which throws, as a broken app side would. */
public final class ThrowingHelper {
    private ThrowingHelper() {}

    private static RuntimeException broken(String method) {
        return new IllegalStateException(method + " is broken");
    }

    public static String getLocalMacAddress() {
        throw broken("getLocalMacAddress");
    }

    public static String getMyUUID() {
        throw broken("getMyUUID");
    }

    public static String getSystemNumber() {
        throw broken("getSystemNumber");
    }

    public static boolean isOpenNetwork() {
        throw broken("isOpenNetwork");
    }

    public static void playAndroidVideo(String path, boolean first, boolean second) {
        throw broken("playAndroidVideo");
    }

    public static void pauseAndroidVideo() {
        throw broken("pauseAndroidVideo");
    }

    public static void resumeAndroidVideo() {
        throw broken("resumeAndroidVideo");
    }

    public static void showExitAlterDialog() {
        throw broken("showExitAlterDialog");
    }

    public static int androidPayGetPlatform() {
        throw broken("androidPayGetPlatform");
    }

    public static void androidMMSetPlatformIsValide(int card, int available, int index, int count) {
        throw broken("androidMMSetPlatformIsValide");
    }

    public static void androidMMBuyDiamond(int product) {
        throw broken("androidMMBuyDiamond");
    }
}
