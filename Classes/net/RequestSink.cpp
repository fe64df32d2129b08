/*
 * Keeps one sink pointer for all senders and forwards requests to it; after installing null,
 * requests are dropped with a warning again.
 */
#include "net/RequestSink.h"

#include "engine/Log.h"
#include "net/BaseRequest.h"

namespace {
RequestSink* g_sink = nullptr;
}

RequestSink* RequestSink::installed()
{
    return g_sink;
}

void RequestSink::install(RequestSink* sink)
{
    // The pointer is not owned, so a sink must be replaced here before it is destroyed.
    g_sink = sink;
}

bool RequestSink::send(BaseRequest& request)
{
    if (g_sink == nullptr) {
        ENGINE_WARN("requests: no sink installed; request %d dropped", request.GetPackageTypeID());
        return false;
    }
    return g_sink->sendRequest(request);
}
