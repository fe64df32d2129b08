#pragma once

#include "net/PackageHead.h"

class CBuf;

// Base of every request. A request is built on the sender's stack, filled, and handed to
// ConnManager::send, which writes it into a frame; the request stays the caller's.
//
// A request class writes its whole frame in WriteBuffer:
//     return WriteHead(buf) && buf->WriteInt(m_userId) && buf->WriteString(m_name) && FinishFrame(buf);
// The base's own WriteBuffer writes a frame with an empty body.
class BaseRequest
{
public:
    explicit BaseRequest(int messageId);
    virtual ~BaseRequest() = default;

    // Writes header and body into an empty buffer, then patches the length and the checksum. False when
    // a field cannot be written or the frame is longer than a frame's length field can say.
    virtual bool WriteBuffer(CBuf* buf);

    int GetPackageTypeID() const { return m_head.messageId; }

    static constexpr int kMaxFrameLength = 0xFFFF;

protected:
    bool WriteHead(CBuf* buf);
    bool FinishFrame(CBuf* buf);

    PackageHead m_head;
};
