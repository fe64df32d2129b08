/*
 * Builds a request frame in three steps: WriteHead puts the header into an empty buffer, a
 * subclass appends its body, and FinishFrame patches length and checksum.
 */
#include "net/BaseRequest.h"

#include "net/CBuf.h"

BaseRequest::BaseRequest(int messageId)
{
    m_head.messageId = static_cast<int16_t>(messageId);
}

bool BaseRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && FinishFrame(buf);
}

bool BaseRequest::WriteHead(CBuf* buf)
{
    if (buf == nullptr || buf->GetDataLen() != 0) {
        return false;
    }
    // A copy is zeroed, so m_head stays unchanged; both fields are placeholders until FinishFrame.
    PackageHead head = m_head;
    head.length = 0;
    head.checksum = 0;
    return head.WriteBuffer(buf);
}

bool BaseRequest::FinishFrame(CBuf* buf)
{
    if (buf == nullptr || buf->GetDataLen() < PackageHead::kSize || buf->GetDataLen() > kMaxFrameLength) {
        return false;
    }
    // The length goes in first: the checksum covers everything from the message id on, after it.
    return buf->WriteShort(buf->GetDataLen(), PackageHead::kLengthOffset)
        && buf->WriteShort(buf->GetDataCaleLen(), PackageHead::kChecksumOffset);
}
