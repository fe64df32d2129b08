/*
 * Shows the result of a drinking round between two players in one pass: init checks the layout,
 * plays the voice, fills in names, charm and portraits, and starts the animation. The layout group
 * and the animation are separate children of the layer. A timed sequence on the group takes the
 * layout away, while the layer itself stays and goes on claiming touches.
 */
#include "room/RoomJiunuLayer.h"

#include "engine/AtlasLabelWidget.h"
#include "engine/Delay.h"
#include "engine/FileAccess.h"
#include "engine/ImageView.h"
#include "engine/LabelWidget.h"
#include "engine/LayoutReader.h"
#include "engine/Make.h"
#include "engine/Log.h"
#include "engine/RemoveSelf.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Widget.h"
#include "engine/WidgetGroup.h"
#include "framework/MusicManager.h"
#include "framework/PicCacheManager.h"
#include "framework/SimpleAnimationManager.h"

namespace {

const char* const kLayout = "ui/room_jiunu.json";
const char* const kWinnerName = "lblWiner";
const char* const kLoserName = "lblLoser";
const char* const kCharmName = "lblJinbei";
const char* const kWinnerPortraitName = "imgWinPlayer";
const char* const kLoserPortraitName = "imgLosePlayer";

const engine::Point kCentre(480, 320);
constexpr int kDrunkManEffect = 32;
constexpr int kDrunkWomanEffect = 31;
// The drinking animation: three single pictures of 0.4 s, six rounds.
const char* const kAnimationFolder = "Animation/jiunu";
constexpr int kAnimationFrames = 4; // the free maker plays pictures 1 .. count - 1
constexpr float kAnimationDelay = 0.4f;
constexpr int kAnimationRounds = 6;
constexpr float kPortraitGap = 10;

// The cached small portrait of a name, or the default small picture: nothing is downloaded here.
std::string cachedSmallPortrait(const std::string& portrait)
{
    PicCacheManager* cache = PicCacheManager::getInstance();
    if (!portrait.empty()) {
        // The name becomes a server address and that becomes a cache path. The path counts only
        // when the file exists; an empty name skips the lookup and ends at the default picture.
        const std::string path = cache->getPicPathByUrl(cache->getServerSmallPicUrl(portrait));
        if (!path.empty() && engine::FileAccess::shared().exists(path)) {
            return path;
        }
    }
    return cache->getSmallDefaultPicPath();
}

} // namespace

RoomJiunuLayer* RoomJiunuLayer::create(const OPENPLAYERINFO& winner, const OPENPLAYERINFO& loser, int charmChange)
{
    return engine::make<RoomJiunuLayer>(winner, loser, charmChange);
}

bool RoomJiunuLayer::init(const OPENPLAYERINFO& winner, const OPENPLAYERINFO& loser, int charmChange)
{
    engine::Widget* root = engine::LayoutReader::load(kLayout);
    if (root == nullptr) {
        ENGINE_WARN("%s does not load", kLayout);
        return false;
    }
    auto* winnerName = root->findAs<engine::LabelWidget>(kWinnerName);
    auto* loserName = root->findAs<engine::LabelWidget>(kLoserName);
    auto* charm = root->findAs<engine::AtlasLabelWidget>(kCharmName);
    auto* winnerPortrait = root->findAs<engine::ImageView>(kWinnerPortraitName);
    auto* loserPortrait = root->findAs<engine::ImageView>(kLoserPortraitName);
    // Tested before the sound and before anything is added, so a failed creation is neither heard
    // nor seen.
    if (winnerName == nullptr || loserName == nullptr || charm == nullptr || winnerPortrait == nullptr
        || loserPortrait == nullptr) {
        ENGINE_WARN("%s lacks one of %s, %s, %s, %s, %s", kLayout, kWinnerName, kLoserName, kCharmName,
            kWinnerPortraitName, kLoserPortraitName);
        return false;
    }
    MusicManager::GetInstance()->playEffect(loser.sex != 0 ? kDrunkManEffect : kDrunkWomanEffect);

    engine::WidgetGroup* group = engine::WidgetGroup::create();
    // Touches are this layer's: the group only draws.
    group->setTouchEnabled(false);
    // With the anchor in the middle, setting the position to kCentre centres the whole layout.
    root->setAnchorPoint(engine::Point(0.5f, 0.5f));
    root->setPosition(kCentre);
    group->addWidget(root);
    addChild(group);
    m_pLayout = group;

    winnerName->setText(winner.nickname);
    loserName->setText(loser.nickname);
    charm->setStringValue(std::to_string(charmChange));
    winnerPortrait->loadTexture(cachedSmallPortrait(winner.portrait));
    loserPortrait->loadTexture(cachedSmallPortrait(loser.portrait));
    // The winner's portrait stands left of the winner's name.
    winnerPortrait->setPositionX(winnerName->getPositionX() - winnerName->size().width
        - winnerPortrait->size().width / 2 - kPortraitGap);

    // The picture set follows the winner's sex, whereas the voice above follows the loser's.
    const std::string name = winner.sex != 0 ? "jiunu1" : "jiunu2";
    engine::Sprite* drinking = SimpleAnimationManager::GetInstance()->createAnimationFree(
        kAnimationFolder, name, kAnimationFrames, kAnimationDelay, kCentre, kAnimationRounds);
    // The overlay does without the animation when it cannot be made.
    if (drinking != nullptr) {
        addChild(drinking);
    }
    // Three pictures of 0.4 s over six rounds last 7.2 s, the same as kLayoutSeconds, so a change
    // to the animation's timing needs a matching change there.
    group->runAction(engine::Sequence::create({ engine::Delay::create(kLayoutSeconds), engine::RemoveSelf::create() }));

    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    return true;
}

bool RoomJiunuLayer::touchBegan(engine::Touch*)
{
    // Returning true claims the touch, which keeps it from the layers below.
    return true;
}
