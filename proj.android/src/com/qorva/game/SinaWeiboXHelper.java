package com.qorva.game;

/**
 * The Java half of the game's social network kit. The native game calls the
 * static request methods below through JNI (by these names and signatures);
 * the app's {@link Kit}, installed with {@link #setKit}, does the work with
 * the network's SDK and reports through the native result methods.
 *
 * Without a kit a login is reported as failed and a request as an error, so
 * the game never waits for an answer that cannot come.
 *
 * The native results must be called on the game's thread (the GL thread on
 * Android: post them with GLSurfaceView.queueEvent).
 */
public final class SinaWeiboXHelper {
    /** What the app's SDK glue does for the game. */
    public interface Kit {
        /**
         * Signs in; reports {@link #loginSuccessfully} and then the user
         * information as request 1, or a failure or a cancel.
         */
        void login();

        void logout();

        void getFriendsList();

        void getFollowersList();

        void shareMessage(String text);

        void shareMessageAndImage(String text, String imagePath);
    }

    /** The requests' numbers, as the game counts them. */
    public static final int REQUEST_USER_INFO = 1;
    public static final int REQUEST_FRIENDS = 2;
    public static final int REQUEST_FOLLOWERS = 3;
    public static final int REQUEST_SHARE = 4;
    public static final int REQUEST_SHARE_IMAGE = 5;

    private static volatile Kit sKit;

    private SinaWeiboXHelper() {}

    public static void setKit(Kit kit) {
        sKit = kit;
    }

    public static Kit getKit() {
        return sKit;
    }

    // --- called by the game -------------------------------------------------------

    public static void login() {
        Kit kit = sKit;
        if (kit == null) {
            loginFailed("no social kit installed");
            return;
        }
        kit.login();
    }

    public static void logout() {
        Kit kit = sKit;
        if (kit == null) {
            logoutSuccessfully();
            return;
        }
        kit.logout();
    }

    public static void getFriendsList() {
        Kit kit = sKit;
        if (kit == null) {
            requestError(REQUEST_FRIENDS, "no social kit installed");
            return;
        }
        kit.getFriendsList();
    }

    public static void getFollowersList() {
        Kit kit = sKit;
        if (kit == null) {
            requestError(REQUEST_FOLLOWERS, "no social kit installed");
            return;
        }
        kit.getFollowersList();
    }

    public static void shareMessage(String text) {
        Kit kit = sKit;
        if (kit == null) {
            requestError(REQUEST_SHARE, "no social kit installed");
            return;
        }
        kit.shareMessage(text);
    }

    public static void shareMessageAndImage(String text, String imagePath) {
        Kit kit = sKit;
        if (kit == null) {
            requestError(REQUEST_SHARE_IMAGE, "no social kit installed");
            return;
        }
        kit.shareMessageAndImage(text, imagePath);
    }

    // --- results, into the game ------------------------------------------------------

    public static native void loginSuccessfully();

    public static native void loginFailed(String reason);

    public static native void cancelLogin();

    public static native void accessTokenError(String reason);

    public static native void logoutSuccessfully();

    /**
     * A request's success. For the user information, {@code entries} holds
     * keys and values in turn ("SocialData_SocialName", the name, ...).
     */
    public static native void requestSuccessfully(int request, int kind, String[] entries);

    public static native void requestError(int request, String reason);
}
