#pragma once

class BaseRequest;

// Where the client's requests go. Every sender of the client (the stores, the loading screen, the
// platform layer, every screen) sends through the installed sink instead of reaching for the
// connection: the client's wiring installs the connection manager, tests install a sink that records
// what was sent.
//
//     UserRoomListRequest request;
//     RequestSink::send(request);
//
// Drawing thread only.
class RequestSink
{
public:
    virtual ~RequestSink() = default;

    // Sends one request; true when it went out. The request stays the caller's.
    virtual bool sendRequest(BaseRequest& request) = 0;

    // The installed sink, not owned; null until one is installed.
    static RequestSink* installed();
    static void install(RequestSink* sink);
    // Sends through the installed sink; false (and a warning naming the message id) when none is.
    static bool send(BaseRequest& request);
};
