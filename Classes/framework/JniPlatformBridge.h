#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "framework/PlatformBridge.h"

// The device's bridge: each call looks up the static method of the Java class by name and signature
// and calls it; a method that cannot be found (or that throws) is skipped, its pending exception
// cleared, and every local reference made for the call is deleted. Texts cross as UTF-16 with their
// lengths.
//
// The class is looked up once, when the library is loaded (attach), through the loading thread's class
// loader, which knows the application's classes; later calls come from the drawing thread, whose own
// loader may not. A thread that is not attached to the VM is attached as a daemon.
class JniPlatformBridge : public PlatformBridge
{
public:
    static constexpr const char* kClassPath = "com/tavrill/lorvantequibble/jni/PlatformBridge";

    static JniPlatformBridge& shared();

    // Keeps the VM and a global reference to the Java class. False when the class cannot be found:
    // every call is then skipped.
    bool attach(JavaVM* vm);
    // Drops the class reference and the VM (a VM going away, tests).
    void detach();
    JavaVM* getVM() const { return m_vm; }
    bool hasClass() const { return m_class != nullptr; }
    // The Java class (a global reference), or null.
    jclass javaClass() const { return m_class; }

    // ---- conversions for the natives (null texts read as empty; arrays keep their order, a null
    // element reads as an empty text)
    static std::string toUtf8(JNIEnv* env, jstring text);
    static std::vector<std::string> toUtf8List(JNIEnv* env, jobjectArray texts);
    // A new local reference, or null (with no exception left pending) when it cannot be made.
    static jstring toJava(JNIEnv* env, const std::string& text);

    bool getLocation() override;
    bool downlaodNewVersionGame(const std::string& url) override;
    bool haveEvaluation(const std::string& url) override;
    bool showWebView() override;
    bool removeWebView() override;
    bool sendMsg() override;
    bool openCamera() override;
    bool openPhotos() override;
    bool feedback() override;
    bool setPayChannelName(const std::string& name) override;
    bool setPublishChannelName(const std::string& name) override;
    bool commonPayParam(double price, const std::string& itemId, const std::string& itemText,
        const std::string& itemDetail) override;
    bool showMessageBox(const std::string& title, const std::string& text, int buttons) override;
    bool setPayOrder(const std::string& order) override;
    bool platformLogin() override;
    bool platformSwitchAccount() override;
    bool platformRefreshToken(const std::string& token) override;
    bool chengMiGame() override;
    bool happyToShare(int kind) override;
    bool showTip(const std::string& tip) override;
    int isWeiXinInstalled() override;
    bool userRegiste() override;

private:
    JNIEnv* currentEnv() const;
    // The method, or null (exception cleared) when the class lacks it.
    jmethodID findMethod(JNIEnv* env, const char* name, const char* signature) const;
    // True when the call returned without an exception (one thrown is cleared).
    static bool finishCall(JNIEnv* env, const char* name);
    bool callNoArgs(const char* name);
    bool callText(const char* name, const std::string& text);

    JavaVM* m_vm = nullptr;
    jclass m_class = nullptr;
};
