#pragma once

// Told when the device's network changes: status 0 means no network, any other value a network.
class NetWorkReachabilityDelegate
{
public:
    virtual ~NetWorkReachabilityDelegate() = default;
    virtual void onNetWorkDidChange(int status) = 0;
};
