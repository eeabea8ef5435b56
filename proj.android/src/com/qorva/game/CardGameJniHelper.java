package com.qorva.game;

/**
 * The Java half of the game's platform bridge. The native game calls the
 * static methods below through JNI (by these names and signatures) and hears
 * back through the three native callbacks; the activity and its GL view
 * report the app's lifecycle through four more natives.
 *
 * The device work itself (network and identity queries, the full-screen video
 * player, the exit dialog, the carrier payment) is done by the app's {@link Host},
 * which the activity installs with {@link #setHost}. Without a host every call
 * answers empty, false or 0 and starts nothing, so the native side never
 * meets an exception from here.
 *
 * The native callbacks must be called on the game's thread (the GL thread on
 * Android: post them with GLSurfaceView.queueEvent).
 */
public final class CardGameJniHelper {
    /** What the app does for the game. */
    public interface Host {
        String getLocalMacAddress();

        String getMyUUID();

        /** "phone type=system version". */
        String getSystemNumber();

        boolean isOpenNetwork();

        /**
         * Plays a full-screen video; its end is reported through
         * {@link CardGameJniHelper#videoPlayFinishedCallback}.
         */
        void playAndroidVideo(String path, boolean first, boolean second);

        void pauseAndroidVideo();

        void resumeAndroidVideo();

        /** The answer goes to {@link CardGameJniHelper#exitAlterDialogCallback}. */
        void showExitAlterDialog();

        /** 1 China Mobile, 2 China Unicom, 3 China Telecom. */
        int androidPayGetPlatform();

        void androidMMSetPlatformIsValide(int card, int available, int index, int count);

        /** The result goes to {@link CardGameJniHelper#MMStorePayOrderFinishCallback}. */
        void androidMMBuyDiamond(int product);
    }

    private static volatile Host sHost;

    private CardGameJniHelper() {}

    public static void setHost(Host host) {
        sHost = host;
    }

    public static Host getHost() {
        return sHost;
    }

    // --- called by the game ------------------------------------------------------

    public static String getLocalMacAddress() {
        Host host = sHost;
        return host == null ? "" : orEmpty(host.getLocalMacAddress());
    }

    public static String getMyUUID() {
        Host host = sHost;
        return host == null ? "" : orEmpty(host.getMyUUID());
    }

    public static String getSystemNumber() {
        Host host = sHost;
        return host == null ? "" : orEmpty(host.getSystemNumber());
    }

    public static boolean isOpenNetwork() {
        Host host = sHost;
        return host != null && host.isOpenNetwork();
    }

    public static void playAndroidVideo(String path, boolean first, boolean second) {
        Host host = sHost;
        if (host != null) {
            host.playAndroidVideo(path, first, second);
        }
    }

    public static void pauseAndroidVideo() {
        Host host = sHost;
        if (host != null) {
            host.pauseAndroidVideo();
        }
    }

    public static void resumeAndroidVideo() {
        Host host = sHost;
        if (host != null) {
            host.resumeAndroidVideo();
        }
    }

    public static void showExitAlterDialog() {
        Host host = sHost;
        if (host != null) {
            host.showExitAlterDialog();
        }
    }

    public static int androidPayGetPlatform() {
        Host host = sHost;
        return host == null ? 0 : host.androidPayGetPlatform();
    }

    public static void androidMMSetPlatformIsValide(int card, int available, int index, int count) {
        Host host = sHost;
        if (host != null) {
            host.androidMMSetPlatformIsValide(card, available, index, count);
        }
    }

    public static void androidMMBuyDiamond(int product) {
        Host host = sHost;
        if (host != null) {
            host.androidMMBuyDiamond(product);
        }
    }

    // --- reports to the game (native) --------------------------------------------------

    /** result 0: played to the end; 2: cancelled by the player at {@code seconds}. */
    public static native void videoPlayFinishedCallback(int result, float seconds);

    /** Non-zero: the player confirmed leaving. */
    public static native void exitAlterDialogCallback(int confirm);

    /** Below 1: the payment went through; otherwise it failed. */
    public static native void MMStorePayOrderFinishCallback(int result);

    // --- the app's lifecycle (native) ----------------------------------------------------

    /**
     * The GL surface is ready at this size in pixels (GLSurfaceView.Renderer's
     * onSurfaceChanged). The first report launches the game; later ones only
     * resize it.
     */
    public static native void surfaceReady(int width, int height);

    /** One frame (onDrawFrame), {@code seconds} after the one before. */
    public static native void drawFrame(float seconds);

    /** The activity went to the background (onPause). */
    public static native void activityPaused();

    /** The activity came back (onResume); ignored unless it was paused. */
    public static native void activityResumed();

    private static String orEmpty(String text) {
        return text == null ? "" : text;
    }
}
