/*
 * Reads the hall records field by field in wire order; their id parameter is ignored.
 */
#include "net/HallRecords.h"

#include "net/WireFields.h"

using namespace wirefields;

bool PackageHallType::ReadBuffer(CBuf* buf, int)
{
    return readFields(buf, figure1, figure2, figure3, text1, figure4, figure5, figure6, text2);
}

bool PackageHallRoomPlayer::ReadBuffer(CBuf* buf, int)
{
    return readFields(buf, userId, byte1, portrait, byte2);
}

bool PackageHallRoom::ReadBuffer(CBuf* buf, int)
{
    // Cleared first, so a failed read leaves no players from an earlier one.
    players.clear();
    return readFields(buf, roomId, flag) && readList8(buf, players);
}
