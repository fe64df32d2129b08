/*
 * Reads the two bag records, taking their fields in the order the server sends them.
 */
#include "net/PlayerRecords.h"

#include "net/WireFields.h"

using namespace wirefields;

bool PackageUserPropItem::ReadBuffer(CBuf* buf, int)
{
    return readFields(buf, propId, count);
}

bool PackageUserCardItem::ReadBuffer(CBuf* buf, int)
{
    return readFields(buf, cardTypeId, count, level);
}
