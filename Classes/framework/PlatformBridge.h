#pragma once

#include <string>

// The calls the client makes into the application's Java part: one operation per static method of the
// Java class com/tavrill/lorvantequibble/jni/PlatformBridge, with the same names and arguments. The
// device implements them over JNI; the desktop host has its own.
//
// Every call returns whether the Java part received it: a method the Java part does not have is
// skipped (false), never an error. isWeiXinInstalled answers 0 when it cannot ask. Drawing thread only.
class PlatformBridge
{
public:
    virtual ~PlatformBridge() = default;

    // The answer comes back through the native setLocation.
    virtual bool getLocation() = 0;
    virtual bool downlaodNewVersionGame(const std::string& url) = 0;
    virtual bool haveEvaluation(const std::string& url) = 0;
    virtual bool showWebView() = 0;
    virtual bool removeWebView() = 0;
    virtual bool sendMsg() = 0;
    virtual bool openCamera() = 0;
    virtual bool openPhotos() = 0;
    virtual bool feedback() = 0;
    virtual bool setPayChannelName(const std::string& name) = 0;
    virtual bool setPublishChannelName(const std::string& name) = 0;
    virtual bool commonPayParam(double price, const std::string& itemId, const std::string& itemText,
        const std::string& itemDetail) = 0;
    virtual bool showMessageBox(const std::string& title, const std::string& text, int buttons) = 0;
    virtual bool setPayOrder(const std::string& order) = 0;
    virtual bool platformLogin() = 0;
    virtual bool platformSwitchAccount() = 0;
    virtual bool platformRefreshToken(const std::string& token) = 0;
    virtual bool chengMiGame() = 0;
    virtual bool happyToShare(int kind) = 0;
    virtual bool showTip(const std::string& tip) = 0;
    // 1 means installed.
    virtual int isWeiXinInstalled() = 0;
    virtual bool userRegiste() = 0;
};
