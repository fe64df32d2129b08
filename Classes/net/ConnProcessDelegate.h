#pragma once

class BaseResponse;

// The receiver of what ConnManager drains, always on the drawing thread: each response in arrival order
// (the delegate owns it from then on and releases it or passes it on), then the loss of the
// connection, after every frame that arrived before it.
class ConnProcessDelegate
{
public:
    virtual void onConnClose() = 0;
    virtual void responseProcess(BaseResponse* response, int id) = 0;

protected:
    ~ConnProcessDelegate() = default;
};
