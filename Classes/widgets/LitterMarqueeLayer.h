#pragma once

#include "data/MsgInfo.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Make.h"

namespace engine {
class Label;
class NineSliceSprite;
class ScrollView;
} // namespace engine

// The one-line horn ticker: it scrolls the session store's horn lines one after another from right to
// left at 160 points per second, the first of the list first, and removes each line once it has
// scrolled past. A line still scrolling when its screen goes is continued by the next screen's ticker
// from where it stood (fPercent and m_vMsgStopPos), as long as it is still the first line then.
//
// The owner places the ticker by its lower-left corner. It lies in a frame ("ui/horn_kuang.png",
// tag 1001) with the horn picture to its left; the text moves inside a clipping viewport of the frame's
// size that takes no touches. It is hidden while it has nothing to show. "LABA_MAG_UPDATE" (a new horn
// line) starts it when it is hidden; a running line is never cut.
class LitterMarqueeLayer : public engine::Layer
{
public:
    static constexpr int kFrameTag = 1001;
    static constexpr float kNormalWidth = 385;
    static constexpr float kHallWidth = 602;
    static constexpr float kHeight = 38;
    static constexpr float kPointsPerSecond = 160;
    static constexpr float kFontSize = 24;
    static constexpr const char* kFontName = "Arial";

    // The fraction of its way the interrupted line still had to go; -1 when none is pending.
    static float fPercent;
    // Where the interrupted line's label stood; (-1, -1) when none is pending.
    static engine::Point m_vMsgStopPos;

    // The normal ticker (home page, room) and the wide one (stage hall).
    static LitterMarqueeLayer* create();
    static LitterMarqueeLayer* createWithHall();

    const char* kindName() const override { return "LitterMarqueeLayer"; }

    void enter() override;
    void exit() override;

    // Shows the first horn line (or hides the ticker when there is none).
    void showMessage();
    // Observer of "LABA_MAG_UPDATE": shows a line only while the ticker is idle.
    void startLoadMsg(engine::Ref* object);
    // The shown line has scrolled past: it leaves the list and the next one starts.
    void deleteFirstMsg();

    // Whether a line is on its way (the ticker is shown).
    bool isScrolling() const { return isVisible(); }
    engine::Label* getLabel() const { return m_pLabel; }
    engine::NineSliceSprite* getFrame() const { return m_pFrame; }
    engine::ScrollView* getViewport() const { return m_pViewport; }
    // The scroll time of the line being shown, in seconds.
    float getDuration() const { return m_fDuration; }

    // Tests: no interrupted line pending.
    static void resetPending();

private:
    friend class engine::MakeAccess;
    LitterMarqueeLayer() = default;
    bool initWithWidth(float width);

    engine::NineSliceSprite* m_pFrame = nullptr;
    engine::ScrollView* m_pViewport = nullptr;
    engine::Label* m_pLabel = nullptr;
    engine::Size m_frameSize;
    float m_fDuration = 0;
    // The line on screen, removed by value when it has scrolled past (the list may have been re-sorted).
    MsgInfo m_shown;
    bool m_hasShown = false;
};
