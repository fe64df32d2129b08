/*
 * Carries the application's platform calls into static methods of one Java class and converts
 * texts between UTF-8 and Java strings. attach stores the VM and a global class reference, which
 * later calls share; without them a call returns false or 0. A call takes the thread's
 * environment, looks up the method, converts its arguments, calls Java and ends in finishCall,
 * which clears whatever was thrown. A true result means the Java method returned normally, not
 * that what it was asked to do succeeded.
 */
#include "framework/JniPlatformBridge.h"

#include "engine/Log.h"
#include "framework/JavaText.h"

namespace {

// Deletes a local reference when the call is done with it.
class LocalRef
{
public:
    // Takes over the reference, which may be null. On a native thread attached to the VM no return
    // to Java frees local references, so without this class they would pile up until the thread
    // detaches.
    LocalRef(JNIEnv* env, jobject object) : m_env(env), m_object(object) {}
    ~LocalRef()
    {
        if (m_object != nullptr) {
            m_env->DeleteLocalRef(m_object);
        }
    }
    // A copy would delete the same reference a second time.
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    jobject get() const { return m_object; }

private:
    JNIEnv* m_env;
    jobject m_object;
};

} // namespace

JniPlatformBridge& JniPlatformBridge::shared()
{
    static JniPlatformBridge bridge;
    return bridge;
}

// Attaching again first releases the earlier class reference, so it does not leak. A false result
// still leaves m_vm set; findMethod then refuses calls because m_class is null.
bool JniPlatformBridge::attach(JavaVM* vm)
{
    detach();
    // currentEnv reads m_vm, so the VM has to be stored before the environment is asked for.
    m_vm = vm;
    JNIEnv* env = currentEnv();
    if (env == nullptr) {
        return false;
    }
    jclass local = env->FindClass(kClassPath);
    if (local == nullptr) {
        // A failed FindClass leaves an exception pending, and most JNI calls are not allowed until
        // it is cleared.
        env->ExceptionClear();
        ENGINE_WARN("java bridge: the Java class is missing; calls into the Java part are skipped");
        return false;
    }
    // A local reference ends with the current native call and belongs to one thread, so the class
    // is kept through a global one.
    m_class = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return m_class != nullptr;
}

// The class reference is deleted while m_vm is still set, because currentEnv needs it. Both fields
// end up null, so a second detach does nothing.
void JniPlatformBridge::detach()
{
    if (m_class != nullptr) {
        if (JNIEnv* env = currentEnv()) {
            env->DeleteGlobalRef(m_class);
        }
    }
    m_class = nullptr;
    m_vm = nullptr;
}

// A JNIEnv belongs to one thread, so it is fetched for each call and not stored. States other than
// attached or detached, such as an unsupported JNI version, give null.
JNIEnv* JniPlatformBridge::currentEnv() const
{
    if (m_vm == nullptr) {
        return nullptr;
    }
    void* env = nullptr;
    const jint state = m_vm->GetEnv(&env, JNI_VERSION_1_4);
    if (state == JNI_OK) {
        return static_cast<JNIEnv*>(env);
    }
    if (state == JNI_EDETACHED && m_vm->AttachCurrentThreadAsDaemon(&env, nullptr) == JNI_OK) {
        return static_cast<JNIEnv*>(env);
    }
    return nullptr;
}

jmethodID JniPlatformBridge::findMethod(JNIEnv* env, const char* name, const char* signature) const
{
    // Testing env here lets the callers pass on currentEnv's result unchecked; a null method is
    // their one sign to stop.
    if (env == nullptr || m_class == nullptr) {
        return nullptr;
    }
    jmethodID method = env->GetStaticMethodID(m_class, name, signature);
    if (method == nullptr) {
        env->ExceptionClear();
        ENGINE_WARN("java bridge: no static method %s%s; skipped", name, signature);
    }
    return method;
}

// Has to run straight after the Java call, before further JNI work that a pending exception would
// make invalid.
bool JniPlatformBridge::finishCall(JNIEnv* env, const char* name)
{
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        ENGINE_WARN("java bridge: %s threw; cleared", name);
        return false;
    }
    return true;
}

std::string JniPlatformBridge::toUtf8(JNIEnv* env, jstring text)
{
    if (env == nullptr || text == nullptr) {
        return std::string();
    }
    const jsize length = env->GetStringLength(text);
    // These are plain UTF-16 units; GetStringUTFChars would give modified UTF-8, which writes a
    // character above U+FFFF as two three-byte surrogates. The array need not end in zero, so the
    // length goes along with it.
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (chars == nullptr) {
        env->ExceptionClear();
        return std::string();
    }
    static_assert(sizeof(jchar) == sizeof(char16_t), "jchar holds one UTF-16 unit");
    std::string out = JavaText::toUtf8(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length));
    env->ReleaseStringChars(text, chars);
    return out;
}

std::vector<std::string> JniPlatformBridge::toUtf8List(JNIEnv* env, jobjectArray texts)
{
    std::vector<std::string> out;
    if (env == nullptr || texts == nullptr) {
        return out;
    }
    const jsize count = env->GetArrayLength(texts);
    out.reserve(static_cast<size_t>(count));
    for (jsize i = 0; i < count; ++i) {
        // The element's reference is deleted at the end of each turn, so a long array does not
        // fill the local reference table.
        LocalRef element(env, env->GetObjectArrayElement(texts, i));
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            // The texts read before the failure are still returned.
            break;
        }
        out.push_back(toUtf8(env, static_cast<jstring>(element.get())));
    }
    return out;
}

jstring JniPlatformBridge::toJava(JNIEnv* env, const std::string& text)
{
    if (env == nullptr) {
        return nullptr;
    }
    const std::u16string units = JavaText::toUtf16(text);
    // The count is in UTF-16 units, not bytes or characters: an emoji of four UTF-8 bytes becomes
    // two units.
    jstring out = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (out == nullptr) {
        env->ExceptionClear();
    }
    return out;
}

bool JniPlatformBridge::callNoArgs(const char* name)
{
    JNIEnv* env = currentEnv();
    jmethodID method = findMethod(env, name, "()V");
    if (method == nullptr) {
        return false;
    }
    env->CallStaticVoidMethod(m_class, method);
    return finishCall(env, name);
}

bool JniPlatformBridge::callText(const char* name, const std::string& text)
{
    JNIEnv* env = currentEnv();
    jmethodID method = findMethod(env, name, "(Ljava/lang/String;)V");
    if (method == nullptr) {
        return false;
    }
    LocalRef arg(env, toJava(env, text));
    if (arg.get() == nullptr) {
        return false;
    }
    env->CallStaticVoidMethod(m_class, method, arg.get());
    return finishCall(env, name);
}

// Java methods are looked up by these literals at run time, so they must match the Java names
// letter for letter, odd spellings included. A mismatch still compiles, and the call then returns
// false.
bool JniPlatformBridge::getLocation() { return callNoArgs("getLocation"); }
bool JniPlatformBridge::downlaodNewVersionGame(const std::string& url) { return callText("downlaodNewVersionGame", url); }
bool JniPlatformBridge::haveEvaluation(const std::string& url) { return callText("haveEvaluation", url); }
bool JniPlatformBridge::showWebView() { return callNoArgs("showWebView"); }
bool JniPlatformBridge::removeWebView() { return callNoArgs("removeWebView"); }
bool JniPlatformBridge::sendMsg() { return callNoArgs("sendMsg"); }
bool JniPlatformBridge::openCamera() { return callNoArgs("openCamera"); }
bool JniPlatformBridge::openPhotos() { return callNoArgs("openPhotos"); }
bool JniPlatformBridge::feedback() { return callNoArgs("feedback"); }
bool JniPlatformBridge::setPayChannelName(const std::string& name) { return callText("setPayChannelName", name); }
bool JniPlatformBridge::setPublishChannelName(const std::string& name) { return callText("setPublishChannelName", name); }

bool JniPlatformBridge::commonPayParam(double price, const std::string& itemId, const std::string& itemText,
    const std::string& itemDetail)
{
    const char* name = "commonPayParam";
    JNIEnv* env = currentEnv();
    jmethodID method = findMethod(env, name, "(DLjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    if (method == nullptr) {
        return false;
    }
    LocalRef id(env, toJava(env, itemId));
    LocalRef text(env, toJava(env, itemText));
    LocalRef detail(env, toJava(env, itemDetail));
    // If one text could not be made, the destructors still release the others.
    if (id.get() == nullptr || text.get() == nullptr || detail.get() == nullptr) {
        return false;
    }
    // The call is variadic, so the compiler does not check it against the signature: D takes the
    // jdouble, then the three strings follow in this order.
    env->CallStaticVoidMethod(m_class, method, static_cast<jdouble>(price), id.get(), text.get(), detail.get());
    return finishCall(env, name);
}

bool JniPlatformBridge::showMessageBox(const std::string& title, const std::string& text, int buttons)
{
    const char* name = "showMessageBox";
    JNIEnv* env = currentEnv();
    jmethodID method = findMethod(env, name, "(Ljava/lang/String;Ljava/lang/String;I)V");
    if (method == nullptr) {
        return false;
    }
    LocalRef titleText(env, toJava(env, title));
    LocalRef bodyText(env, toJava(env, text));
    if (titleText.get() == nullptr || bodyText.get() == nullptr) {
        return false;
    }
    env->CallStaticVoidMethod(m_class, method, titleText.get(), bodyText.get(), static_cast<jint>(buttons));
    return finishCall(env, name);
}

bool JniPlatformBridge::setPayOrder(const std::string& order) { return callText("setPayOrder", order); }
bool JniPlatformBridge::platformLogin() { return callNoArgs("platformLogin"); }
bool JniPlatformBridge::platformSwitchAccount() { return callNoArgs("platformSwitchAccount"); }
bool JniPlatformBridge::platformRefreshToken(const std::string& token) { return callText("platformRefreshToken", token); }
bool JniPlatformBridge::chengMiGame() { return callNoArgs("chengMiGame"); }

bool JniPlatformBridge::happyToShare(int kind)
{
    const char* name = "happyToShare";
    JNIEnv* env = currentEnv();
    jmethodID method = findMethod(env, name, "(I)V");
    if (method == nullptr) {
        return false;
    }
    env->CallStaticVoidMethod(m_class, method, static_cast<jint>(kind));
    return finishCall(env, name);
}

bool JniPlatformBridge::showTip(const std::string& tip) { return callText("showTip", tip); }

// A result of 0 also covers a method that is missing or that threw.
int JniPlatformBridge::isWeiXinInstalled()
{
    const char* name = "isWeiXinInstalled";
    JNIEnv* env = currentEnv();
    jmethodID method = findMethod(env, name, "()I");
    if (method == nullptr) {
        return 0;
    }
    const jint installed = env->CallStaticIntMethod(m_class, method);
    // The returned number means nothing after an exception, so finishCall decides whether it is
    // used.
    return finishCall(env, name) ? static_cast<int>(installed) : 0;
}

bool JniPlatformBridge::userRegiste() { return callNoArgs("userRegiste"); }
