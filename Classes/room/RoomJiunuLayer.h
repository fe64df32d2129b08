#pragma once

#include <cstdint>
#include <string>

#include "engine/Layer.h"

namespace engine {
class MakeAccess;
}

// What the dead-drunk overlay shows of a winner or a loser.
struct OPENPLAYERINFO
{
    int32_t sex = 0; // the sex code; 0 reads as a woman's voice and picture
    std::string nickname;
    std::string portrait; // the portrait name; only its cached small picture is shown
};

// The dead-drunk overlay of a result: both players' names and cached small portraits, the charm
// change and the drinking animation, centred on the screen, with the drunk voice by the loser's sex.
// The layout goes after 7.2 s; the table removes the overlay itself. While it is in the scene it
// swallows every touch at priority -129.
class RoomJiunuLayer : public engine::Layer
{
public:
    static constexpr int kTouchPriority = -129;
    static constexpr float kLayoutSeconds = 7.2f;

    // Null when the layout or one of its widgets is missing.
    static RoomJiunuLayer* create(const OPENPLAYERINFO& winner, const OPENPLAYERINFO& loser, int charmChange);

    const char* kindName() const override { return "RoomJiunuLayer"; }
    bool touchBegan(engine::Touch* touch) override;

    engine::Node* layout() const { return m_pLayout; }

private:
    friend class engine::MakeAccess;
    RoomJiunuLayer() = default;
    bool init(const OPENPLAYERINFO& winner, const OPENPLAYERINFO& loser, int charmChange);

    engine::Node* m_pLayout = nullptr;
};
