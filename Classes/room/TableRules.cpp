/*
 * Works out the table's numbers from arguments alone: seats, bids, dice, and the geometry and
 * timing of the result animation. Only ShakeCounter keeps state between calls. For bids, turnBid
 * builds the bid to beat, chosenCount and dragFace turn a touch into a choice, the rule tests
 * judge it, and sentCount gives the count to send. For results, flyType yields the number that
 * selects the cases in coinOrigin, coinStart and bagTurn.
 */
#include "room/TableRules.h"

#include <cstdlib>

namespace TableRules {

// The first match wins if an id appears twice; -1 means the user has no seat.
int seatOf(const std::array<int32_t, kSeats>& seatUserIds, int32_t userId)
{
    for (int s = 0; s < kSeats; ++s) {
        if (seatUserIds[s] == userId) {
            return s;
        }
    }
    return -1;
}

int roomPosition(int seat, int ownSeat)
{
    // Rotates the seats so that the own seat lands on kOwnRoomPos. Without an own seat nothing is
    // rotated. Only positions past the last seat are wrapped, which relies on the offset not being
    // negative.
    const int offset = ownSeat >= 0 ? kOwnRoomPos - ownSeat : 0;
    int pos = seat + offset;
    if (pos > kSeats - 1) {
        pos -= kSeats;
    }
    return pos;
}

namespace {
const engine::Point kSelectedMarkPoints[kCountButtons] = {
    { 237, 374 }, { 339, 374 }, { 441, 374 }, { 543, 374 }, { 645, 374 }
};
const engine::Point kFacePickerOffsets[kCountButtons] = {
    { -52, 0 }, { -52, 0 }, { -16, 0 }, { 86, 0 }, { 125, 0 }
};
} // namespace

engine::Point selectedMarkPoint(int button)
{
    // Buttons are numbered from 1, hence the shift; any other number gives a default point.
    return button >= 1 && button <= kCountButtons ? kSelectedMarkPoints[button - 1] : engine::Point();
}

engine::Point facePickerOffset(int button)
{
    return button >= 1 && button <= kCountButtons ? kFacePickerOffsets[button - 1] : engine::Point();
}

bool ShakeCounter::sample(double x, double y, double z)
{
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float fz = static_cast<float>(z);
    // This is the squared length, with no root taken, so both thresholds are in squared units.
    const float magnitude = fx * fx + fy * fy + fz * fz;
    if (magnitude < kCalmBelow) {
        // A shake is reported on the first calm sample after enough strong ones, not during the
        // movement. A calm sample that comes too early keeps the count, so strong samples add up
        // across pauses. Samples between the two thresholds change nothing.
        if (m_count >= kStrongNeeded) {
            m_count = 0;
            return true;
        }
        return false;
    }
    if (magnitude > kStrongAbove) {
        ++m_count;
    }
    return false;
}

Bid turnBid(int count, int face, bool zhai, int minimum)
{
    Bid bid { count, face, zhai };
    // A count under the minimum is raised to it and the face cleared to 0. With a minimum of 5, a
    // bid of 0 becomes 5 with face 0, and no real face is then lower than or equal to the last
    // one.
    if (bid.count < minimum) {
        bid.count = minimum;
        bid.face = 0;
    }
    return bid;
}

int countLabel(const Bid& last, int button)
{
    // Equals sentCount of chosenCount for the same button. After a bid of 5 with face 3, button 1
    // shows 5; after 5 with face 1 it shows 6.
    return last.count + (last.face == 1 ? 1 : 0) + button - 1;
}

int chosenCount(const Bid& last, int button)
{
    // Leaves out the extra one after a bid on face 1; sentCount adds it, so adding it here would
    // count it twice.
    return button + last.count - 1;
}

int sentCount(const Bid& last, int chosen)
{
    return chosen + (last.face == 1 ? 1 : 0);
}

int dragFace(int button, float dx)
{
    // Buttons from 3 up have their faces starting 300 to the left. Each face is 75 wide: on button
    // 1 a drag of 160 gives 160 / 75 = 2, so face 3; on button 3 a drag of -160 gives 140 / 75 =
    // 1, so face 2. A drag of at most 50 either way picks nothing.
    const int offset = button >= 3 ? 300 : 0;
    if (std::abs(static_cast<int>(dx)) <= 50) {
        return 0;
    }
    const int k = static_cast<int>(dx + static_cast<float>(offset)) / 75;
    if (k < 0 || k > kFaces - 1) {
        return 0;
    }
    return k + 1;
}

bool dragRefused(const Bid& last, int chosen, int face)
{
    // At an unchanged count the face must rise, except for face 1. After 5 with face 4, choosing 5
    // with face 3 is refused and 5 with face 5 is not.
    return chosen == last.count && face != 1 && face <= last.face;
}

bool zhaiForced(const Bid& last, int minimum, int chosen, int face)
{
    // After 5 with face 4, not zhai, and a minimum of 4: 5 with face 3 forces it, while 5 with
    // face 5 or 6 with face 3 leaves the choice open.
    return face == 1 || (chosen == last.count && face <= last.face) || last.zhai || chosen == minimum;
}

bool zhaiLockedOnRelease(const Bid& last, int minimum, int chosen)
{
    // Only the parts of zhaiForced that do not depend on the face.
    return chosen == minimum || last.zhai;
}

std::string facePicture(int face)
{
    return "ui/room_dice" + std::to_string(face) + ".png";
}

FaceLook faceLook(const Bid& last, int minimum, int chosen, int face)
{
    FaceLook look;
    // After a zhai bid each face carries the badge, and the paint repeats the test of dragRefused.
    // Otherwise the badge marks the faces for which zhaiForced would hold, and paint is set only
    // when there is no last face.
    if (last.zhai) {
        look.badge = true;
        const bool forbidden = chosen == last.count && face != 1 && face <= last.face;
        look.paint = forbidden ? FaceLook::Paint::Forbidden : FaceLook::Paint::Allowed;
        return look;
    }
    look.badge = face == 1 || chosen == minimum || (chosen == last.count && face <= last.face);
    if (look.badge && last.face == 0) {
        look.paint = FaceLook::Paint::Allowed;
    }
    return look;
}

int soberPercent(int32_t current, int32_t maximum)
{
    // Also keeps the division below from dividing by zero. A current value of 30 out of 200 gives
    // 170 * 100 / 200 = 85; a current value above the maximum gives a negative result.
    if (maximum <= 0) {
        return 0;
    }
    // 64 bits: the difference of two 32-bit values times 100 stays exact.
    const int64_t sober = static_cast<int64_t>(maximum) - current;
    return static_cast<int>(sober * 100 / maximum);
}

bool dieCounts(int die, int face, bool zhai)
{
    // A 1 stands for any face unless the bid is zhai: dice 1, 3, 3, 5 hold three matches for face
    // 3, but two under zhai.
    return die == face || (!zhai && die == 1);
}

int countMatching(const std::vector<uint8_t>& dice, int face, bool zhai)
{
    int matching = 0;
    // Dice beyond kDicePerPlayer are ignored, and a shorter list is read only to its end.
    const size_t drawn = dice.size() < static_cast<size_t>(kDicePerPlayer) ? dice.size() : kDicePerPlayer;
    for (size_t i = 0; i < drawn; ++i) {
        if (dieCounts(dice[i], face, zhai)) {
            ++matching;
        }
    }
    return matching;
}

ResultOffsets resultOffsets(int roomPos)
{
    static const ResultOffsets kOffsets[kSeats] = {
        { { 120, 60 }, { 50, 50 }, { 200, 70 }, { 50, 50 } },
        { { -50, 80 }, { 50, 75 }, { 50, -50 }, { 50, 50 } },
        { { -60, 90 }, { 50, 50 }, { -100, 70 }, { 50, 50 } },
        { { 60, 120 }, { 60, 25 }, { 60, 190 }, { 50, 50 } },
    };
    if (roomPos < 0 || roomPos >= kSeats) {
        return {};
    }
    return kOffsets[roomPos];
}

int flyType(int winnerPos, int loserPos, int current)
{
    if (winnerPos < 0 || winnerPos >= kSeats || loserPos < 0 || loserPos >= kSeats || winnerPos == loserPos) {
        return current;
    }
    // Per loser, the three winners in position order skipping the loser's own.
    const int winnerIndex = winnerPos < loserPos ? winnerPos : winnerPos - 1;
    // Numbers each pair of different seats from 1 to 12. Loser 2 and winner 3 give index 2, so 2 *
    // 3 + 2 + 1 = 9. Positions that form no pair keep the current value.
    return loserPos * 3 + winnerIndex + 1;
}

engine::Point coinOrigin(int flyType, const engine::Point& loserAnchor)
{
    return { loserAnchor.x + 55, loserAnchor.y + 50 + (flyType == 11 ? 150.0f : 0.0f) };
}

engine::Point coinStart(int flyType, int index, const engine::Point& origin, float rx, float ry)
{
    const float x0 = origin.x;
    const float y0 = origin.y;
    // Types 2, 6, 7 and 11 split the coins by this flag, indexes up to 2 going to one side and the
    // rest to the other. The other types scatter in a single direction, scaled by rx and ry: type
    // 1 with both at 0.5 starts 55 right of and 50 above the origin.
    const bool early = index <= 2;
    switch (flyType) {
    case 1:
    case 12:
        return { x0 + 110 * rx, y0 + 100 * ry };
    case 2:
        return { x0 + 55 * rx, early ? y0 + 100 * ry : y0 - 100 * ry };
    case 3:
    case 5:
        return { x0 + 110 * rx, y0 - 100 * ry };
    case 4:
    case 9:
        return { x0 - 110 * rx, y0 - 100 * ry };
    case 6:
    case 11:
        return { early ? x0 - 55 * rx : x0 + 55 * rx, y0 - 150 * ry };
    case 7:
        return { x0 - 55 * rx, early ? y0 + 100 * ry : y0 - 100 * ry };
    case 8:
    case 10:
        return { x0 - 110 * rx, y0 + 100 * ry };
    default:
        return origin;
    }
}

BagTurn bagTurn(int flyType)
{
    // Grouped like coinStart, except that 6 and 11 need separate turns here.
    switch (flyType) {
    case 1:
    case 12:
        return { -110, { -50, -15 } };
    case 2:
        return { -90, { -50, 0 } };
    case 3:
    case 5:
        return { -55, { -45, 25 } };
    case 4:
    case 9:
        return { 60, { 50, 25 } };
    case 6:
        return { 10, { 5, 60 } };
    case 7:
        return { 90, { 50, 5 } };
    case 8:
    case 10:
        return { 115, { 50, -20 } };
    case 11:
        return { 195, { -10, -60 } };
    default:
        return {};
    }
}

std::string bagPicture(int star, int starLevel)
{
    if (star != 1) {
        return "Animation/qiankundai/daizi" + std::to_string(star) + ".png";
    }
    // For star 1 the level picks the picture in steps, so level 7 uses picture 6; levels outside 3
    // to 10 keep picture 1. Other stars ignore the level.
    int picture = 1;
    if (starLevel >= 3 && starLevel <= 5) {
        picture = 3;
    } else if (starLevel >= 6 && starLevel <= 8) {
        picture = 6;
    } else if (starLevel == 9 || starLevel == 10) {
        picture = 9;
    }
    return "Animation/qiankundai/daizi1_" + std::to_string(picture) + ".png";
}

std::vector<TimelineRow> resultTimeline(const TimelineInput& in)
{
    const auto wait = [](float seconds) { return TimelineRow { ResultStep::Wait, seconds }; };
    const auto step = [](ResultStep s) { return TimelineRow { s, 0 }; };
    // The rows and their order are the same for every result; a part that does not apply gets a
    // wait of 0 instead of being left out. The first wait grows with the count: 2 results and 5
    // matching dice give 0.6 + 2.0 + 0.5 = 3.1 seconds.
    return {
        step(ResultStep::Grab),
        step(ResultStep::CountDice),
        wait(0.3f * static_cast<float>(in.results) + 0.4f * static_cast<float>(in.matching) + 0.5f),
        step(ResultStep::WinAndLose),
        step(ResultStep::ResultMusic),
        wait(2),
        step(ResultStep::ZuijiuCard),
        wait(in.zuijiu ? 1.0f : 0.0f),
        step(ResultStep::Drink),
        wait(in.jiunu ? 2.0f : 0.0f),
        wait(in.zuijiu ? 1.0f : 0.0f),
        step(ResultStep::Jiunu),
        wait(in.jiunu ? 6.0f : 0.0f),
        step(ResultStep::UpdatePlayers),
        wait(in.zuijiu ? 1.5f : 0.5f),
        step(ResultStep::XijinCard),
        wait(in.xijin ? 1.0f : 0.0f),
        step(ResultStep::CoinBag),
        wait(in.xijin ? 0.5f : 0.0f),
        step(ResultStep::CoinFlight),
        wait(3),
        wait(in.charmGained ? 1.5f : 0.0f),
        step(ResultStep::Charm),
    };
}

float timelineLength(const TimelineInput& input)
{
    float total = 0;
    // Steps carry 0 seconds, so only waits add up. With 2 results, 5 matching dice and no flags
    // that is 3.1 + 2 + 0.5 + 3 = 8.6.
    for (const TimelineRow& row : resultTimeline(input)) {
        total += row.seconds;
    }
    return total;
}

} // namespace TableRules
