#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"

// The rules of the dice table that hold whoever draws it: the room and the two tutorial rooms call
// them without a table layer. Seats, readying, the choices the bidding controls offer, the count of
// matching dice, the coin flight's geometry and the length of the result presentation. None of them
// touches the scene graph or a store.
namespace TableRules {

// ---------------------------------------------------------------- seats
constexpr int kSeats = 4;
// The own seat is always drawn at the bottom.
constexpr int kOwnRoomPos = 3;

// The server seat (0..3) of a user in a seat map (seat to user id, -1 for empty), or -1.
int seatOf(const std::array<int32_t, kSeats>& seatUserIds, int32_t userId);
// Where seat s is drawn: (s + 3 - own seat) mod 4, so the own seat is 3 (bottom), 0 left, 1 top,
// 2 right. Without an own seat (-1) every seat keeps its number.
int roomPosition(int seat, int ownSeat);

// ---------------------------------------------------------------- waiting and readying
// A player alone at the table leaves after this many whole seconds.
constexpr int kAloneSeconds = 30;
// The ready prompt counts down from here; the clock sounds from kReadyClockFrom down.
constexpr int kReadyCountDown = 10;
constexpr int kReadyClockFrom = 5;

// Readying by shaking the phone: three or more strong samples (squared magnitude in g above 2.0)
// followed by a calm one (below 1.2) ready the player; samples in between change nothing. The count
// only returns to 0 when a shake readies the player.
class ShakeCounter
{
public:
    static constexpr float kCalmBelow = 1.2f;
    static constexpr float kStrongAbove = 2.0f;
    static constexpr uint32_t kStrongNeeded = 3;

    // True when this sample readies the player.
    bool sample(double x, double y, double z);
    uint32_t count() const { return m_count; }

private:
    uint32_t m_count = 0;
};

// ---------------------------------------------------------------- bidding
constexpr int kCountButtons = 5;
constexpr int kFaces = 6;

struct Bid
{
    int count = 0;
    int face = 0; // 0: no bid yet
    bool zhai = false;
};

// The last bid a turn message leaves on the table: a count below the minimum (the number of players
// at the game's start) means no bid yet, so the count becomes the minimum and the face 0.
Bid turnBid(int count, int face, bool zhai, int minimum);
// The number count button b (1..5) shows: one higher after a bid on face 1.
int countLabel(const Bid& last, int button);
// The count that count button b chooses; the +1 after a bid on face 1 is added when it is sent.
int chosenCount(const Bid& last, int button);
// The count a bid of the chosen count sends.
int sentCount(const Bid& last, int chosen);
// The face a horizontal drag of dx points from count button b reaches, or 0 for none: a dead zone
// of 50 points, then 75 points per face; buttons 3 to 5 count from 300 points to the left.
int dragFace(int button, float dx);
// Whether dragging onto face n is refused: with the last bid's count chosen again, only face 1 and
// faces above the last face may be reached.
bool dragRefused(const Bid& last, int chosen, int face);
// Whether choosing face f with count c forces zhai (ones not wild).
bool zhaiForced(const Bid& last, int minimum, int chosen, int face);
// Whether the zhai toggle is locked on when a count button is released.
bool zhaiLockedOnRelease(const Bid& last, int minimum, int chosen);

// The picture of one die showing a face (1..6), as bids and the count of an open show it.
std::string facePicture(int face);

// What a face button looks like for the current choice.
struct FaceLook
{
    bool badge = false; // the xiaozai badge: choosing it forces zhai
    enum class Paint { Keep, Allowed, Forbidden } paint = Paint::Keep;
};
FaceLook faceLook(const Bid& last, int minimum, int chosen, int face);
// Where the selected-bid mark sits over count button b (1..5), and where the face picker moves for
// it; (0, 0) for any other button.
engine::Point selectedMarkPoint(int button);
engine::Point facePickerOffset(int button);

// ---------------------------------------------------------------- drunkenness
// The fill of a drunkenness bar: the whole percent of the capacity still sober, the integer part of
// (maximum - current) / maximum x 100, worked out in whole numbers (71 of 100 drunk shows 29, never
// 28 from a rounded quotient). 0 without a positive maximum.
int soberPercent(int32_t current, int32_t maximum);

// ---------------------------------------------------------------- the open
// Only this many dice of a player are drawn and counted.
constexpr int kDicePerPlayer = 5;
// Whether a die counts for a bid on a face: that face, and 1 too unless the bid was zhai (a 1 counts
// once on a bid on face 1).
bool dieCounts(int die, int face, bool zhai);
// The dice of one player that count for a bid on a face, by dieCounts.
int countMatching(const std::vector<uint8_t>& dice, int face, bool zhai);

// Points of the result presentation by room position, as offsets from the seat's anchor.
struct ResultOffsets
{
    engine::Point grabTarget; // where the axe of a grab-open lands
    engine::Point bag;        // the coin bag, and the base of its mouth
    engine::Point mark;       // the greed mark over the winner, the shield over the loser
    engine::Point bottle;     // where the wine bottle starts and ends
};
// (0, 0) offsets for a position outside 0..3.
ResultOffsets resultOffsets(int roomPos);

// The direction of the coin flight from the loser's room position to the winner's: 1..12 for the
// twelve pairs of different positions; any other pair keeps `current`.
int flyType(int winnerPos, int loserPos, int current);
// The loser's point of a coin flight from the loser seat's anchor: (55, 50) above it, 150 higher for
// type 11.
engine::Point coinOrigin(int flyType, const engine::Point& loserAnchor);
// Where coin i (0-based in its wave) of a flight of this type starts, from the loser's point (x0, y0)
// and two fresh uniform draws in [0, 1) for x and y. Type 0 starts at the loser's point.
engine::Point coinStart(int flyType, int index, const engine::Point& origin, float rx, float ry);
// The turn of the coin bag and the offset of its mouth for a flight type.
struct BagTurn
{
    float degrees = 0;
    engine::Point mouth;
};
BagTurn bagTurn(int flyType);
// The coin bag's picture by the xijin card's star and star level.
std::string bagPicture(int star, int starLevel);

// The result presentation as a fixed list of steps and waits.
enum class ResultStep {
    Wait,
    Grab,
    CountDice,
    WinAndLose,
    ResultMusic,
    ZuijiuCard,
    Drink,
    Jiunu,
    UpdatePlayers,
    XijinCard,
    CoinBag,
    CoinFlight,
    Charm,
};
struct TimelineRow
{
    ResultStep step = ResultStep::Wait;
    float seconds = 0; // waits only
};
struct TimelineInput
{
    int results = 0; // result records (P)
    int matching = 0; // counted dice (N)
    bool zuijiu = false;
    bool jiunu = false;
    bool xijin = false;
    bool charmGained = false; // charm change above 0
};
// The 23 rows, in order.
std::vector<TimelineRow> resultTimeline(const TimelineInput& input);
// The sum of its waits: the time from the open to the charm step.
float timelineLength(const TimelineInput& input);

// The coin flight: waves every 0.15 s, eight of them, coins per wave by the xijin card.
constexpr float kWaveInterval = 0.15f;
constexpr uint32_t kLastWave = 7;
constexpr int kCoinsPerWaveXijin = 5;
constexpr int kCoinsPerWave = 2;

} // namespace TableRules
