package com.qorva.game.test;

import com.qorva.game.CardGameJniHelper;
import java.util.ArrayList;
import java.util.List;

/**
 * Plays the Android app for the bridge tests: answers the game's calls with
 * values the test sets, writes down every call it receives, and reports back
 * through the helper's native callbacks as the app would.
 */
public final class BridgeTestHost implements CardGameJniHelper.Host {
    public static String macAddress = "";
    public static String uuid = "";
    public static String systemNumber = "";
    public static boolean networkOpen = true;
    public static int payPlatform = 0;

    private static final List<String> calls = new ArrayList<>();

    private BridgeTestHost() {}

    public static void install() {
        reset();
        CardGameJniHelper.setHost(new BridgeTestHost());
    }

    public static void uninstall() {
        CardGameJniHelper.setHost(null);
    }

    public static void reset() {
        macAddress = "";
        uuid = "";
        systemNumber = "";
        networkOpen = true;
        payPlatform = 0;
        synchronized (calls) {
            calls.clear();
        }
    }

    /** Every call received so far, one per line, in order. */
    public static String calls() {
        synchronized (calls) {
            return String.join("\n", calls);
        }
    }

    // --- what the app reports -----------------------------------------------------

    public static void finishVideo(int result, float seconds) {
        CardGameJniHelper.videoPlayFinishedCallback(result, seconds);
    }

    public static void answerExitDialog(int confirm) {
        CardGameJniHelper.exitAlterDialogCallback(confirm);
    }

    public static void finishPayment(int result) {
        CardGameJniHelper.MMStorePayOrderFinishCallback(result);
    }

    // --- what the activity and its GL view report ------------------------------------

    public static void surfaceReady(int width, int height) {
        CardGameJniHelper.surfaceReady(width, height);
    }

    public static void drawFrame(float seconds) {
        CardGameJniHelper.drawFrame(seconds);
    }

    public static void pause() {
        CardGameJniHelper.activityPaused();
    }

    public static void resume() {
        CardGameJniHelper.activityResumed();
    }

    // --- CardGameJniHelper.Host -------------------------------------------------------

    private static void note(String call) {
        synchronized (calls) {
            calls.add(call);
        }
    }

    @Override
    public String getLocalMacAddress() {
        note("getLocalMacAddress");
        return macAddress;
    }

    @Override
    public String getMyUUID() {
        note("getMyUUID");
        return uuid;
    }

    @Override
    public String getSystemNumber() {
        note("getSystemNumber");
        return systemNumber;
    }

    @Override
    public boolean isOpenNetwork() {
        note("isOpenNetwork");
        return networkOpen;
    }

    @Override
    public void playAndroidVideo(String path, boolean first, boolean second) {
        note("playAndroidVideo " + path + " " + first + " " + second);
    }

    @Override
    public void pauseAndroidVideo() {
        note("pauseAndroidVideo");
    }

    @Override
    public void resumeAndroidVideo() {
        note("resumeAndroidVideo");
    }

    @Override
    public void showExitAlterDialog() {
        note("showExitAlterDialog");
    }

    @Override
    public int androidPayGetPlatform() {
        note("androidPayGetPlatform");
        return payPlatform;
    }

    @Override
    public void androidMMSetPlatformIsValide(int card, int available, int index, int count) {
        note("androidMMSetPlatformIsValide " + card + " " + available + " " + index + " " + count);
    }

    @Override
    public void androidMMBuyDiamond(int product) {
        note("androidMMBuyDiamond " + product);
    }
}
