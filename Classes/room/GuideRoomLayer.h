#pragma once

#include "engine/Make.h"
#include "engine/Sprite.h"
#include "engine/WeakRef.h"
#include "engine/Widget.h"
#include "room/GuideTableLayer.h"

namespace engine {
struct Acceleration;
}

// The dice tutorial (view 1006): a scripted game against the built-in opponent. The player readies
// by the button or a shake, bids three fours and five fours whatever count and face are tapped, the
// opponent answers four fours and six fours, the player opens and wins, then the tutorial points at the
// missions and the card bar. Steps 100 to 124; the last one stores the tutorial progress 500 and
// shows the stage hall.
class GuideRoomLayer : public GuideTableLayer
{
public:
    static constexpr int kFirstStep = 100;
    static constexpr int kEndStep = 124;
    static constexpr int kDoneProgress = 500;
    // A sample this far from the first one on any axis is a shake.
    static constexpr float kShakeDistance = 0.1f;
    // The script's bids: from 3, each one count higher, always on fours.
    static constexpr int kScriptFirstCount = 3;
    static constexpr int kScriptFace = 4;
    static constexpr int kCardBarTagBase = 2001;
    static constexpr int kArrowZ = 10005;

    static GuideRoomLayer* create();
    static GuideRoomLayer* node() { return create(); }
    const char* kindName() const override { return "GuideRoomLayer"; }
    bool init() override;


    // ---- the handlers (touch-end)
    void gameReady() override;
    void accelerated(const engine::Acceleration& sample) override;
    void selectDiceNumber(engine::Widget* button) override;
    void selectDicePoint(engine::Widget* button) override;
    void gameCall() override;
    void gameOpen() override;
    void enterMission() override;
    void getGuideReward() override;

    // ---- the game
    void nextTrun(int seat, int count, int face);
    void guidePlayerCall();
    // Relabels the count buttons and badges the face buttons by the room's rules.
    void updateControlNum();
    void updateControlPoint();
    // No count or face mark, no selection.
    void resetSelection();
    void showCoinMove();
    void finishCoinFlight(float dt) override;

    bool isReady() const { return m_bReady; }
    int scriptCount() const { return m_nScriptCount; }
    int chosenCount() const { return m_nChosenCount; }
    int chosenFace() const { return m_nChosenFace; }

    // ---- pointers
    engine::Sprite* numberPointer() const { return m_pNumberPointer; }
    engine::Sprite* callPointer() const { return m_pCallPointer; }
    engine::Sprite* openPointer() const { return m_pOpenPointer; }
    // The arrow over the mission box's button, while it is up.
    engine::Node* missionArrow() const { return m_arrow.get(); }

protected:
    void playStep(int step) override;
    GuidePlayerLayer* makeSeatView() override;
    engine::SpriteBatch* createAnimation(const std::string& folder, const std::string& name, int frames,
        float delay, const engine::Point& point, int repeat) override;

private:
    friend class engine::MakeAccess;
    GuideRoomLayer();

    void buildCardBar();
    void showReady();
    // Step 118: the level-1 cards of the bar with their counts and badges.
    void fillCardBar();
    // Shows the face mark of one face (0: none) and the count mark of one button (0: none).
    void showFaceMark(int face);
    void showCountMark(int button);
    void setCountAndFaceTouchable(bool touchable);
    // The text box's pieces of steps 101 and 108: the left bubble at (600, 50) with its tail.
    void leftBubbleStep();
    void upBubbleStep(const engine::Point& textNudge);

    bool m_bReady = false;
    bool m_bHasShakeReference = false;
    float m_shakeReference[3] = { 0, 0, 0 };
    int m_nChosenCount = 0;
    int m_nCountButton = 0;
    int m_nChosenFace = 0;
    int m_nScriptCount = kScriptFirstCount;

    engine::Sprite* m_pNumberPointer = nullptr;
    engine::Sprite* m_pCallPointer = nullptr;
    engine::Sprite* m_pOpenPointer = nullptr;
    engine::WeakRef<engine::Node> m_arrow;
};
