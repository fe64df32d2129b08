#pragma once

#include "room/PlayerLayer.h"

#include <string>

// A seat of the dice tutorial: the room's seat view with a short cup shake, a cup that opens after a
// delay, and the fixed players' coins, drunkenness and local portrait set by the tutorial itself.
class GuidePlayerLayer : public PlayerLayer
{
public:
    // The cup rattles once: +10, -20, +20, -10 points, 0.1 s each.
    static constexpr float kShakeStep = 0.1f;
    // An opening cup fades out while it slides by (50, 50) over 0.5 s.
    static constexpr float kOpenSeconds = 0.5f;

    // Null when a layout or one of its widgets is missing.
    static GuidePlayerLayer* node();
    const char* kindName() const override { return "GuidePlayerLayer"; }

    // Seats a fixed player. The tutorial's seats show the record's coins on every seat (the own seat
    // too), leave the VIP mark of other seats as laid out, and show a local portrait picture when one
    // is given: nothing is downloaded.
    void seatPlayer(const PlayerInfo& record, int seat, int roomPosition, const std::string& localPortrait);

    void shakeCover() override;
    // The dice at once under the cup, which opens at once.
    void openCover() override { openCoverAfter(0); }
    // The dice at once under the cup, which waits `delay` seconds and then opens.
    void openCoverAfter(float delay);

    // The coin label and the record's coins.
    void showCoins(long long coins);
    // The drunkenness bar by the room's rule (TableRules::soberPercent): the integer part of
    // (maximum - current) / maximum x 100, 0 for a maximum of 0 or less.
    void showDrunkenness(int current, int maximum);
    // The number the drunkenness bar shows.
    int drunkBarPercent() const;

protected:
    friend class engine::MakeAccess;
    GuidePlayerLayer() = default;
};
