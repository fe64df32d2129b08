#pragma once

#include "engine/Make.h"
#include "engine/Sprite.h"
#include "engine/WeakRef.h"
#include "engine/Widget.h"
#include "room/GuideTableLayer.h"

#include <map>

// The card tutorial (view 1007): a second scripted game that shows cards at work. The game starts as
// the table is built; the opponent bids six fours, the player opens and wins, the drink card makes the
// opponent drink and the gold card fills a coin bag with the opponent's 10000 coins. Steps 200 to 207;
// the last one stores the tutorial progress 123 (both tutorials done) and shows the stage hall.
//
// The touch filter passes nothing until step 200; the ready prompt never shows and a shake never
// readies.
class GuideCardRoomLayer : public GuideTableLayer
{
public:
    static constexpr int kFirstStep = 200;
    static constexpr int kEndStep = 207;
    static constexpr int kDoneProgress = 123;
    static constexpr int kXijinType = 11;
    static constexpr int kZuijiuType = 12;
    // The bar cards' count atlas.
    static constexpr int kCardCountTag = 1001;
    static constexpr int kDrinkNodeTag = 1;
    static constexpr int kBagTag = 10000;
    static constexpr int kBagZ = 1000;
    static constexpr int kAmount = 10000;

    static GuideCardRoomLayer* create();
    static GuideCardRoomLayer* node() { return create(); }
    const char* kindName() const override { return "GuideCardRoomLayer"; }
    bool init() override;

    // Runs the current step again.
    void playCurrentGuide() { roomPlayGuide(m_nStep); }

    // ---- the handlers (touch-end)
    void gameOpen() override;
    // Wired as in the dice tutorial, though the filter never lets them through.
    void gameCall() override;
    void selectDiceNumber(engine::Widget* button) override;
    void selectDicePoint(engine::Widget* button) override;
    void enterMission() override;
    void getGuideReward() override;
    // The ready prompt's handlers do nothing: the game starts as the table is built.
    void gameReady() override { }
    void showReady() { }
    void hideReady() { }

    // ---- the game
    void guidePlayerCall();
    // A card of the bar is spent: stars, a rising minus one and a bounce, and its count drops; `then`
    // runs when the bounce ends.
    void playUseCardAnimatin(int cardType, std::function<void()> then);
    void playDrinkAnimatin();
    void stopDrinkEffect();
    void showQiankundai();
    void showCoinMove();
    void finishCoinFlight(float dt) override;

    // The bar slot (1-based) of a card type, or 0.
    int cardSlot(int cardType) const;
    engine::Widget* cardPicture(int cardType) const;
    const engine::Point& bagOffset() const { return m_bagOffset; }
    unsigned int drinkSound() const { return m_drinkSound; }
    engine::Sprite* openPointer() const { return m_pointer.get(); }

protected:
    void playStep(int step) override;
    GuidePlayerLayer* makeSeatView() override;
    engine::SpriteBatch* createAnimation(const std::string& folder, const std::string& name, int frames,
        float delay, const engine::Point& point, int repeat) override;

private:
    friend class engine::MakeAccess;
    GuideCardRoomLayer();

    void buildCardBar();
    void rightBubbleStep();

    // Card type id to its bar slot.
    std::map<int, int> m_cardSlots;
    engine::Point m_bagOffset;
    unsigned int m_drinkSound = 0;
    int m_nScriptCount = 6;
    engine::WeakRef<engine::Sprite> m_pointer;
};
