/*
 * Reads the three letter records straight into their members; the argument order of each
 * readFields call is the wire order, so reordering arguments misreads the record.
 */
#include "net/LetterRecords.h"

#include "net/WireFields.h"

using namespace wirefields;

bool PackageNoReadLetter::ReadBuffer(CBuf* buf, int)
{
    return readFields(buf, partnerId, vipFlag, partnerName, portrait, time, content, letterType, unreadCount);
}

bool PackageReadLetter::ReadBuffer(CBuf* buf, int)
{
    return readFields(buf, content, time);
}

bool PackageLetterAddFriend::ReadBuffer(CBuf* buf, int)
{
    return readFields(buf, playerId, partnerName, portrait, time, content, letterType);
}
