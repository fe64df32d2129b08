/*
 * Writes and reads the frame header in one fixed field order, stopping at the first field that
 * fails.
 */
#include "net/PackageHead.h"

#include "net/CBuf.h"

bool PackageHead::WriteBuffer(CBuf* buf)
{
    return buf != nullptr && buf->WriteShort(magic) && buf->WriteShort(length) && buf->WriteShort(checksum)
        && buf->WriteShort(messageId) && buf->WriteInt(word1) && buf->WriteInt(word2) && buf->WriteInt(word3);
}

bool PackageHead::ReadBuffer(CBuf* buf, int /*id*/)
{
    if (buf == nullptr) {
        return false;
    }
    // Locals take the values first, so a header cut short returns false with the members
    // unchanged.
    int16_t m = 0, len = 0, sum = 0, id = 0;
    int32_t w1 = 0, w2 = 0, w3 = 0;
    if (!(buf->ReadShort(m) && buf->ReadShort(len) && buf->ReadShort(sum) && buf->ReadShort(id)
          && buf->ReadInt(w1) && buf->ReadInt(w2) && buf->ReadInt(w3))) {
        return false;
    }
    magic = static_cast<uint16_t>(m);
    // The cast restores lengths above 32767: 40000 is read as -25536 and stored as 40000.
    length = static_cast<uint16_t>(len);
    checksum = static_cast<uint16_t>(sum);
    messageId = id;
    word1 = w1;
    word2 = w2;
    word3 = w3;
    return true;
}
