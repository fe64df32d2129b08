/*
 * Answers the client's platform calls on a desktop by writing each one down instead of carrying it
 * out. The methods turn their arguments into text and pass them with their own name to take(),
 * which appends one line to the list and reports success. Order and token texts are replaced by a
 * fixed placeholder before they get that far.
 */
#include "DesktopPlatformBridge.h"

#include <cstdio>

#include "engine/Log.h"

namespace {

const char* const kHidden = "<hidden>";

std::string number(double value)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
}

} // namespace

// Builds lines such as "happyToShare: 2", or the bare name when there are no arguments. The result
// is true in every case, so the methods can return it directly and the caller sees the call as
// accepted.
bool DesktopPlatformBridge::take(const std::string& name, const std::vector<std::string>& args)
{
    std::string line = name;
    for (size_t i = 0; i < args.size(); ++i) {
        line += (i == 0 ? ": " : ", ") + args[i];
    }
    m_calls.push_back(line);
    return true;
}

bool DesktopPlatformBridge::getLocation() { return take("getLocation"); }
bool DesktopPlatformBridge::downlaodNewVersionGame(const std::string& url) { return take("downlaodNewVersionGame", { url }); }
bool DesktopPlatformBridge::haveEvaluation(const std::string& url) { return take("haveEvaluation", { url }); }
bool DesktopPlatformBridge::showWebView() { return take("showWebView"); }
bool DesktopPlatformBridge::removeWebView() { return take("removeWebView"); }
bool DesktopPlatformBridge::sendMsg() { return take("sendMsg"); }
bool DesktopPlatformBridge::openCamera() { return take("openCamera"); }
bool DesktopPlatformBridge::openPhotos() { return take("openPhotos"); }
bool DesktopPlatformBridge::feedback() { return take("feedback"); }
bool DesktopPlatformBridge::setPayChannelName(const std::string& name) { return take("setPayChannelName", { name }); }
bool DesktopPlatformBridge::setPublishChannelName(const std::string& name) { return take("setPublishChannelName", { name }); }

bool DesktopPlatformBridge::commonPayParam(double price, const std::string& itemId, const std::string& itemText,
    const std::string& itemDetail)
{
    return take("commonPayParam", { number(price), itemId, itemText, itemDetail });
}

bool DesktopPlatformBridge::showMessageBox(const std::string& title, const std::string& text, int buttons)
{
    ENGINE_LOG("message box: %s: %s", title.c_str(), text.c_str());
    return take("showMessageBox", { title, text, std::to_string(buttons) });
}

// The parameter has no name because its text is not used: the list shows that an order was set,
// but not which.
bool DesktopPlatformBridge::setPayOrder(const std::string&) { return take("setPayOrder", { kHidden }); }
bool DesktopPlatformBridge::platformLogin() { return take("platformLogin"); }
bool DesktopPlatformBridge::platformSwitchAccount() { return take("platformSwitchAccount"); }
bool DesktopPlatformBridge::platformRefreshToken(const std::string&) { return take("platformRefreshToken", { kHidden }); }
bool DesktopPlatformBridge::chengMiGame() { return take("chengMiGame"); }
bool DesktopPlatformBridge::happyToShare(int kind) { return take("happyToShare", { std::to_string(kind) }); }
bool DesktopPlatformBridge::showTip(const std::string& tip) { return take("showTip", { tip }); }

// The query is recorded like the other calls, but its answer is the 0 returned here and not
// take()'s result.
int DesktopPlatformBridge::isWeiXinInstalled()
{
    take("isWeiXinInstalled");
    return 0;
}

bool DesktopPlatformBridge::userRegiste() { return take("userRegiste"); }
