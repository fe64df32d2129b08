/*
 * Rewinds the frame and reads its header before any body.
 */
#include "net/BaseResponse.h"

#include "net/CBuf.h"

bool BaseResponse::ReadBuffer(CBuf* buf, int id)
{
    return buf != nullptr && buf->SeekRead(0) && m_head.ReadBuffer(buf, id);
}
