/*
 * Reads one list row per call in wire order; the arguments follow the message format, so their
 * order cannot be changed here alone.
 */
#include "net/SocialRecords.h"

#include "net/WireFields.h"

using namespace wirefields;

bool PackageFriend::ReadBuffer(CBuf* buf, int)
{
    return readFields(buf, userId, portrait, nickname, level, levelTitle, charm, extraFigure1, extraFigure2,
                      vipLevel, distance, unusedByte, sex, friendFigure, lastLoginTime);
}

bool PackageUserTop::ReadBuffer(CBuf* buf, int)
{
    // The distance is a double in this row but an int32_t in the friend and beaten-player rows.
    return readFields(buf, rank, userId, portrait, nickname, level, levelTitle, unused1, unused2, vipLevel, sex,
                      unused3, unused4, charm, distance);
}

bool PackageSlave::ReadBuffer(CBuf* buf, int)
{
    // Here userId comes after the nickname, not before the portrait.
    return readFields(buf, unused1, portrait, nickname, userId, level, levelTitle, figure1, figure2, vipLevel,
                      distance, flag, sex, charm, charmWon, text, time, figure3, figure4, byte1, figure5);
}

bool PackageSlaveLog::ReadBuffer(CBuf* buf, int)
{
    return readFields(buf, kind, text1, text2, figure1, figure2);
}
