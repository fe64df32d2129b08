/*
 * Adapts the room's seat view to scripted players. seatPlayer lets the base class fill the seat
 * first and then writes the tutorial's own coins, drunkenness and portrait over the result, so
 * that order matters. The cup animations share one picture and start by making it opaque, because
 * an earlier opening leaves it faded out. Labels and bars are looked up by their layout names on
 * each call, and one that is not found is skipped.
 */
#include "room/GuidePlayerLayer.h"

#include "engine/AtlasLabelWidget.h"
#include "engine/Delay.h"
#include "engine/FadeOut.h"
#include "engine/ImageView.h"
#include "engine/LoadingBar.h"
#include "engine/Make.h"
#include "engine/MoveBy.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Widget.h"
#include "engine/WidgetFinder.h"
#include "framework/MusicManager.h"
#include "framework/SpriteEx.h"
#include "room/TableRules.h"

#include <vector>

namespace {

const char* const kVipName = "btnVip";
const char* const kDrunkName = "lbDrunk";
const char* const kCoinName = "lblCoin";
const char* const kHeadName = "imgHead";

constexpr int kDiceMoveEffect = 9;
const float kShakeMoves[] = { 10, -20, 20, -10 };
const engine::Point kOpenSlide(50, 50);

} // namespace

GuidePlayerLayer* GuidePlayerLayer::node()
{
    return engine::make<GuidePlayerLayer>();
}

void GuidePlayerLayer::seatPlayer(
    const PlayerInfo& record, int seat, int roomPosition, const std::string& localPortrait)
{
    // The mark's state is read before setPlayerInfo and put back afterwards, because that call may
    // change it. The own seat keeps whatever setPlayerInfo decided.
    engine::Widget* vip = engine::WidgetFinder::find(this, kVipName);
    const bool vipVisible = vip != nullptr && vip->isVisible();
    const bool vipBright = vip != nullptr && vip->isBright();
    setPlayerInfo(record, seat, roomPosition);
    if (vip != nullptr && !isOwnSeat()) {
        vip->setVisible(vipVisible);
        vip->setBright(vipBright);
    }
    showCoins(record.coins);
    showDrunkenness(record.drunkenness, record.maxDrunkenness);
    if (!localPortrait.empty()) {
        if (engine::Widget* head = engine::WidgetFinder::find(this, kHeadName)) {
            // The portrait is a SpriteEx among the head widget's plain nodes, so it is found by
            // type; nodes of other types are left alone.
            for (engine::Node* node : head->nodes()) {
                if (auto* portrait = dynamic_cast<SpriteEx*>(node)) {
                    portrait->setPictureFile(localPortrait);
                }
            }
        }
    }
}

void GuidePlayerLayer::shakeCover()
{
    engine::ImageView* cup = cupPicture();
    MusicManager::GetInstance()->playEffect(kDiceMoveEffect);
    cup->setOpacity(255);
    std::vector<engine::Action*> moves;
    for (float dx : kShakeMoves) {
        moves.push_back(engine::MoveBy::create(kShakeStep, engine::Point(dx, 0)));
    }
    // The moves add up to zero: the cup stands at +10, -10, +10 and finally 0, so it ends where it
    // began after 0.4 s. An offset changed alone would make the cup drift with each shake.
    cup->runAction(engine::Sequence::create(moves));
}

void GuidePlayerLayer::openCoverAfter(float delay)
{
    // The room's opening puts the dice down and takes the cup away at once; here the cup stays a while.
    PlayerLayer::openCover();
    engine::ImageView* cup = cupPicture();
    cup->setOpacity(255);
    // Fade and slide run together once the wait is over; with a delay of 0 they begin at once,
    // which is how openCover uses this.
    cup->runAction(engine::Sequence::create({ engine::Delay::create(delay),
        engine::Spawn::create(
            { engine::FadeOut::create(kOpenSeconds), engine::MoveBy::create(kOpenSeconds, kOpenSlide) }) }));
}

void GuidePlayerLayer::showCoins(long long coins)
{
    updatePlayerCoin(static_cast<int>(coins));
    if (auto* label = dynamic_cast<engine::AtlasLabelWidget*>(engine::WidgetFinder::find(this, kCoinName))) {
        label->setStringValue(std::to_string(coins));
    }
}

void GuidePlayerLayer::showDrunkenness(int current, int maximum)
{
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(engine::WidgetFinder::find(this, kDrunkName))) {
        bar->setPercent(TableRules::soberPercent(current, maximum));
    }
}

// A result of 0 means either an empty bar or no bar in the layout.
int GuidePlayerLayer::drunkBarPercent() const
{
    auto* bar = dynamic_cast<engine::LoadingBar*>(
        engine::WidgetFinder::find(const_cast<GuidePlayerLayer*>(this), kDrunkName));
    return bar != nullptr ? bar->percent() : 0;
}
