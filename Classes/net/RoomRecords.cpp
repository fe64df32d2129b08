/*
 * Reads the seat and game records in wire order, so the arguments may only be reordered together
 * with the message format.
 */
#include "net/RoomRecords.h"

#include "net/WireFields.h"

using namespace wirefields;

bool PackagePlaceState::ReadBuffer(CBuf* buf, int)
{
    return readFields(buf, seat, userId);
}

bool PackagePlayerState::ReadBuffer(CBuf* buf, int)
{
    return readFields(buf, userId, state);
}

bool PackageGameStart::ReadBuffer(CBuf* buf, int)
{
    // If the fixed fields fail, the list read is skipped; clearing first keeps old dice out of a
    // reused record.
    dice.clear();
    return readFields(buf, userId, coins, byte1) && readList32(buf, dice);
}

bool PackageOpenDice::ReadBuffer(CBuf* buf, int)
{
    dice.clear();
    return readField(buf, userId) && readList32(buf, dice);
}

bool PackageOpenPlayer::ReadBuffer(CBuf* buf, int)
{
    usedCards.clear();
    return readFields(buf, userId, coins, figure1, figure2, figure3, drunkenness, maxDrunkenness, figure4, level,
                      charm, figure5, text1, text2)
        && readList32(buf, usedCards);
}
