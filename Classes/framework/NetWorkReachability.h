#pragma once

class NetWorkReachabilityDelegate;

// The network status the screens read: 1 (a network) from creation; 0 would mean none. The platform
// layer reports network changes to the view manager directly, so nothing in the client changes the
// status.
class NetWorkReachability
{
public:
    static constexpr int kNoNetwork = 0;
    static constexpr int kNetwork = 1;

    static NetWorkReachability* SharedInstance();

    int getNetWorkStatus() const { return m_status; }
    bool isReachable() const { return m_status != kNoNetwork; }

    // The view manager; not owned.
    void setDelegate(NetWorkReachabilityDelegate* delegate) { m_delegate = delegate; }
    NetWorkReachabilityDelegate* getDelegate() const { return m_delegate; }

private:
    NetWorkReachability();

    int m_status = kNetwork;
    NetWorkReachabilityDelegate* m_delegate = nullptr;
};
