#pragma once

// Shared by the link tests: a probe response with a small body, a delegate that records what the
// drain hands over, and the key and body helpers.

#include <string>
#include <vector>

#include "net/BaseResponse.h"
#include "net/CBuf.h"
#include "net/ConnManager.h"
#include "net/ConnProcessDelegate.h"
#include "support/TestGameServer.h"

namespace netprobe {

// Ids no message of the client uses.
constexpr int kProbeId = 901;
constexpr int kUnknownId = 999;

const TestGameServer::Key kInitialKey = { 23, 181, 7, 94, 210, 61, 138, 245 };

// Body: i32 value, string text.
class ProbeResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse() { return new ProbeResponse(); }
    bool ReadBuffer(CBuf* buf, int id) override
    {
        return BaseResponse::ReadBuffer(buf, id) && buf->ReadInt(value) && buf->ReadString(text);
    }
    int32_t value = 0;
    std::string text;
};

inline TestGameServer::Bytes probeBody(int32_t value, const std::string& text)
{
    TestGameServer::Bytes body;
    TestGameServer::putI32(body, value);
    TestGameServer::putString(body, text);
    return body;
}

// Registers the probe for its id while it lives, so that no test leaves an id of its own in the
// process-wide factory table.
class ProbeRegistration
{
public:
    ProbeRegistration() { ConnManager::RegistClass(kProbeId, &ProbeResponse::GetCurrentResponse); }
    ~ProbeRegistration() { ConnManager::UnregistClass(kProbeId); }
    ProbeRegistration(const ProbeRegistration&) = delete;
    ProbeRegistration& operator=(const ProbeRegistration&) = delete;
};

// Records "id:value:text" per response and "close" per loss, in the order the drain reports them.
class Recorder : public ConnProcessDelegate
{
public:
    void onConnClose() override { events.push_back("close"); }
    void responseProcess(BaseResponse* response, int id) override
    {
        auto* probe = static_cast<ProbeResponse*>(response);
        events.push_back(std::to_string(id) + ":" + std::to_string(probe->value) + ":" + probe->text);
        response->release();
    }
    std::vector<std::string> events;
};

} // namespace netprobe
