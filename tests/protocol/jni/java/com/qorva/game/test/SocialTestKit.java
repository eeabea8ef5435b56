package com.qorva.game.test;

import com.qorva.game.SinaWeiboXHelper;

/**
 * The social network's kit for the bridge tests: records the game's requests
 * and answers a share at once; the test answers a login with
 * {@link #answerLogin}.
 */
public final class SocialTestKit implements SinaWeiboXHelper.Kit {
    private static final StringBuilder sCalls = new StringBuilder();

    public static void install() {
        sCalls.setLength(0);
        SinaWeiboXHelper.setKit(new SocialTestKit());
    }

    public static void uninstall() {
        SinaWeiboXHelper.setKit(null);
    }

    public static String calls() {
        return sCalls.toString();
    }

    /** The network's answer to the login: signed in with an identity, or a cancel. */
    public static void answerLogin(boolean signedIn) {
        if (!signedIn) {
            SinaWeiboXHelper.cancelLogin();
            return;
        }
        SinaWeiboXHelper.loginSuccessfully();
        SinaWeiboXHelper.requestSuccessfully(SinaWeiboXHelper.REQUEST_USER_INFO, 0, new String[] {
            "SocialData_SocialName", "安卓玩家",
            "SocialData_SocialPID", "7788",
            "SocialData_UserToken", "jni-token-42",
        });
    }

    private static void record(String call) {
        sCalls.append(call).append('\n');
    }

    @Override
    public void login() {
        record("login");
    }

    @Override
    public void logout() {
        record("logout");
        SinaWeiboXHelper.logoutSuccessfully();
    }

    @Override
    public void getFriendsList() {
        record("friends");
    }

    @Override
    public void getFollowersList() {
        record("followers");
    }

    @Override
    public void shareMessage(String text) {
        record("share " + text);
        SinaWeiboXHelper.requestSuccessfully(SinaWeiboXHelper.REQUEST_SHARE, 0, null);
    }

    @Override
    public void shareMessageAndImage(String text, String imagePath) {
        record("share " + text + " " + imagePath);
        SinaWeiboXHelper.requestError(SinaWeiboXHelper.REQUEST_SHARE_IMAGE, "no picture");
    }
}
