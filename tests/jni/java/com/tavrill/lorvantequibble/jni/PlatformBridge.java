package com.tavrill.lorvantequibble.jni;

import java.util.ArrayList;
import java.util.List;

// The test's stand-in for the application's Java class: it records every static call the client makes
// (one line each: the method name, then its arguments after ':' separated by ','), and calls the
// client's natives on the test's request.
public class PlatformBridge {
    private static final List<String> calls = new ArrayList<>();
    public static int weiXinInstalled = 1;

    private static synchronized void record(String line) { calls.add(line); }

    // The calls recorded since the last take.
    public static synchronized String[] takeCalls() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    // ---- the static methods the client calls
    public static void getLocation() { record("getLocation"); }
    public static void downlaodNewVersionGame(String url) { record("downlaodNewVersionGame:" + url); }
    public static void haveEvaluation(String url) { record("haveEvaluation:" + url); }
    public static void showWebView() { record("showWebView"); }
    public static void removeWebView() { record("removeWebView"); }
    public static void sendMsg() { record("sendMsg"); }
    public static void openCamera() { record("openCamera"); }
    public static void openPhotos() { record("openPhotos"); }
    public static void feedback() { record("feedback"); }
    public static void setPayChannelName(String name) { record("setPayChannelName:" + name); }
    public static void setPublishChannelName(String name) { record("setPublishChannelName:" + name); }
    public static void commonPayParam(double price, String id, String text, String detail) {
        record("commonPayParam:" + price + "," + id + "," + text + "," + detail);
    }
    public static void showMessageBox(String title, String text, int buttons) {
        record("showMessageBox:" + title + "," + text + "," + buttons);
    }
    public static void setPayOrder(String order) { record("setPayOrder:" + order); }
    public static void platformLogin() { record("platformLogin"); }
    public static void platformSwitchAccount() { record("platformSwitchAccount"); }
    public static void platformRefreshToken(String token) { record("platformRefreshToken:" + token); }
    public static void chengMiGame() { record("chengMiGame"); }
    public static void happyToShare(int kind) { record("happyToShare:" + kind); }
    public static void showTip(String tip) {
        record("showTip:" + tip);
        if (tip.equals("throw")) {
            throw new IllegalStateException("the tip cannot be shown");
        }
    }
    public static int isWeiXinInstalled() { record("isWeiXinInstalled"); return weiXinInstalled; }
    public static void userRegiste() { record("userRegiste"); }

    // ---- the client's natives
    public static native void onGetImageData();
    public static native void onCancelGetImage();
    public static native void onSendMsgCallBack(int result);
    public static native void MessageBoxOkCallBack();
    public static native void MessageBoxCancelBack();
    public static native void onNetWorkChanged(int status);
    public static native String getBigPortraitPicPath();
    public static native void setLocation(double latitude, double longitude);
    public static native void paidCallBack(String result);
    public static native void restartGame();
    public static native void platformLoginCallBack(String text);
    public static native void initDeviceParame(String model);
    public static native void onShareStateCallBack(int state);
    public static native void onRemoveWebViewCallBack();
    public static native void sendFeedBackContent(String[] texts);

    // Calls one native with the test's arguments; returns what it returned (or "").
    public static String invoke(String name) {
        switch (name) {
        case "onGetImageData": onGetImageData(); break;
        case "onCancelGetImage": onCancelGetImage(); break;
        case "onSendMsgCallBack": onSendMsgCallBack(3); break;
        case "MessageBoxOkCallBack": MessageBoxOkCallBack(); break;
        case "MessageBoxCancelBack": MessageBoxCancelBack(); break;
        case "onNetWorkChanged": onNetWorkChanged(0); break;
        case "getBigPortraitPicPath": return getBigPortraitPicPath();
        case "setLocation": setLocation(31.25, 121.5); break;
        case "setLocationNoFix": setLocation(0.0000005, -0.0000005); break;
        case "paidCallBack": paidCallBack("receipt=\u00e9&sig=a=="); break;
        case "restartGame": restartGame(); break;
        case "platformLoginCallBack": platformLoginCallBack("uid=7&nick=\u5f20\u4e09\ud83c\udfb2"); break;
        case "initDeviceParame": initDeviceParame("Pixel 3"); break;
        case "onShareStateCallBack": onShareStateCallBack(0); break;
        case "onRemoveWebViewCallBack": onRemoveWebViewCallBack(); break;
        case "sendFeedBackContent": sendFeedBackContent(new String[] { "mail@x.org", null, "\u4e0a\u4f20" }); break;
        default: throw new IllegalArgumentException(name);
        }
        return "";
    }

    // Calls initDeviceParame from a thread of its own and waits for it.
    public static void initDeviceParameFromOtherThread(String model) throws InterruptedException {
        Thread thread = new Thread(() -> initDeviceParame(model), "bridge-test-thread");
        thread.start();
        thread.join();
    }
}
