#pragma once

#include <string>

// What the dispatcher hands to the platform layer: confirmed store orders, the store's key text, the
// store token of a store login, and closing the web view at a session end. The names are the platform
// layer's own, so that it can serve as this directly.
class DispatchPlatform
{
public:
    virtual ~DispatchPlatform() = default;

    // The server's answer about an order sent for confirmation (result 1 confirms it).
    virtual void setPaidOrder(const std::string& order, int result) = 0;
    // The store's key text; a secret, kept by the platform layer only.
    virtual void setGooglePurchasePublicKey(const std::string& key) = 0;
    // The publishing channel's name.
    virtual std::string getChannelType() = 0;
    // A fresh store token after a store login; a secret.
    virtual void platfornRefreshToken(const std::string& token) = 0;
    virtual void removeWebView() = 0;
};
