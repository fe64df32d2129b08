/*
 * Runs the stage hall: a scrolling stage map, a card bar, two prop slots, the dialogs opened from
 * them and a first-game guide. init loads the layout and fills it from DataManager and
 * GameResManager; enter then subscribes to notifications, whose handlers update the same widgets.
 * Widgets are found by numbered names, and decorations are replaced through tags so that
 * repainting does not pile them up. m_itemPos holds the prop counts that decide between using and
 * buying, while m_shownStageLevel, m_growingLine and m_lineWidth carry a level-up from the
 * notification to the redrawn map.
 */
#include "lobby/HallLayer.h"

#include "cards/FastBuyCardLayer.h"
#include "data/DataManager.h"
#include "data/GameResManager.h"
#include "data/Notifications.h"
#include "engine/AtlasLabel.h"
#include "engine/Button.h"
#include "engine/ColorLayer.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/LabelWidget.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/Make.h"
#include "engine/MoveBy.h"
#include "engine/NotificationCenter.h"
#include "engine/Panel.h"
#include "engine/RemoveSelf.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/ScrollPanel.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/StencilClipNode.h"
#include "engine/WidgetGroup.h"
#include "framework/FontHepler.h"
#include "framework/FuncHelper.h"
#include "framework/MusicManager.h"
#include "framework/PicCacheManager.h"
#include "framework/SpriteEx.h"
#include "framework/ViewManager.h"
#include "lobby/CheckPointLayer.h"
#include "lobby/HallBuyItemLayer.h"
#include "lobby/HallHornLayer.h"
#include "lobby/HallPropTipsLayer.h"
#include "lobby/ShopLayer.h"
#include "net/HallMessages.h"
#include "net/RequestSink.h"
#include "widgets/BaseScene.h"
#include "widgets/LitterMarqueeLayer.h"
#include "widgets/PlayerGuideLayer.h"

#include <algorithm>
#include <cstdio>

namespace {
const char* const kRootName = "Panel";
const char* const kBackName = "btnBack";
const char* const kMapName = "scGuanqia";
// The number is the stage id here and in kLeaderHolderFormat, the id of the stage before in
// kLineFormat, and the slot, counted from 1, in the card and prop formats.
const char* const kStageFormat = "btnGq%d";
const char* const kLineFormat = "scLine%d";
const char* const kLeaderHolderFormat = "imgHide%d";
const char* const kCardFormat = "imgCard%d";
const char* const kCardBuyFormat = "imgCardBuy%d";
const char* const kPropFormat = "imgProp%d";
const char* const kPropBuyFormat = "imgPropBuy%d";
const char* const kPropBackFormat = "imgPropBack%d";

const char* const kRingPicture = "ui/hall_quan.png";
const char* const kGatePlatePicture = "ui/hall_02.png";
const char* const kMedalPictures[] = { "ui/hall_y.png", "ui/hall_j.png", "ui/hall_t.png" };
const char* const kDefaultPortrait = "player/default_s.png";
const char* const kCircleStencil = "ui/quan.png";
const char* const kCrossPicture = "ui/Card_X.png";
const char* const kCardDigits = "pic/Card_shuliang.png";
const char* const kCardLevelPlate = "ui/cardlab_lvdi.png";
const char* const kMinusPicture = "ui/Card_Minus.png";
const char* const kMinusDigits = "pic/Card_shuzi.png";
const char* const kHornEmptyPicture = "item/DJ_laba02.png";
const char* const kStagePointer = "ui/DH_08.png";
const char* const kDialogPointer = "ui/DH_05.png";
const char* const kGuideLayout = "ui/room_guide.json";
const char* const kGuideBackground = "pic/xin_xia.png";


constexpr int kGateNameFontSize = 20;
constexpr float kGateNameY = -98;
constexpr float kBlinkSeconds = 0.5f;
constexpr float kLeaveBusySeconds = 15;

// Fills the one number of a name format, so "btnGq%d" with 3 gives "btnGq3". snprintf cuts the
// result at 63 characters, which the formats above stay well below.
std::string numbered(const char* format, int n)
{
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

void playClick()
{
    MusicManager::GetInstance()->playEffect(MusicManager::kClickEffect, false);
}

BaseScene* currentScene()
{
    return ViewManager::GetInstance()->getCurrentView();
}

// Removes every child of a node with the tag (tags of the hall's decorations are unique per holder,
// but a layout could already use one).
void removeTagged(engine::Node* holder, int tag)
{
    // The lookup yields one match per call, so it is repeated until none is left; a single removal
    // could leave a second node with the same tag behind.
    while (engine::Node* old = holder->getChildByTag(tag)) {
        holder->removeChild(old, true);
    }
}

// A count on a card or prop picture: the cross centred on `crossAt`, the digits right of it.
void addCountMark(engine::ImageView* picture, const engine::Point& crossAt, int count, int crossTag, int countTag)
{
    // Without the cross picture the digits start at crossAt itself, otherwise at the cross's right
    // edge: a cross 30 wide centred at x = 10 puts them at 25.
    float crossRight = crossAt.x;
    if (engine::Sprite* cross = engine::Sprite::create(kCrossPicture)) {
        cross->setPosition(crossAt);
        picture->addNode(cross, 1, crossTag);
        crossRight += cross->getContentSize().width / 2;
    }
    if (engine::AtlasLabel* digits = engine::AtlasLabel::create(std::to_string(count), kCardDigits, 18, 23, '0')) {
        // Anchored at the left middle, a longer number grows to the right instead of over the
        // cross.
        digits->setAnchorPoint(engine::Point(0, 0.5f));
        digits->setPosition(engine::Point(crossRight, crossAt.y));
        picture->addNode(digits, 1, countTag);
    }
}

// One cycle lasts a second, half of it fading in and half fading out. Each call builds a new
// action for the node that runs it.
engine::Action* blinkForever()
{
    return engine::RepeatForever::create(
        engine::Sequence::create({ engine::FadeIn::create(kBlinkSeconds), engine::FadeOut::create(kBlinkSeconds) }));
}
} // namespace

HallLayer* HallLayer::create()
{
    return engine::make<HallLayer>();
}

// Reads the guide index afresh on each call, so onBtnGqCallbak and hallPlayGuide see progress made
// after init.
int HallLayer::tutorialProgress()
{
    return FuncHelper::getGuideIndex(FuncHelper::kFirstGameGuide);
}

// Builds the hall in a fixed order: the layout, then the map, which gives the stage buttons the
// tags the guide looks up, then names, cards and props, and the guide last. The progress is read
// once and passed on, so the card bar and the prop slots are set up for the same state.
bool HallLayer::init()
{
    if (!BaseLayer::init()) {
        return false;
    }
    engine::Widget* layout = engine::LayoutReader::load(kLayout);
    engine::Widget* back = layout != nullptr ? layout->findByName(kBackName) : nullptr;
    auto* map = layout != nullptr ? layout->findAs<engine::ScrollPanel>(kMapName) : nullptr;
    // The root panel may be the loaded widget itself or lie somewhere below it, hence the two name
    // checks. A layout that lacks one part counts as incomplete and is replaced as a whole.
    const bool complete = layout != nullptr && back != nullptr && map != nullptr
        && (layout->getName() == kRootName || layout->findByName(kRootName) != nullptr);
    if (!complete) {
        // The hall stays empty: every lookup by name finds nothing, so nothing is laid out.
        ENGINE_WARN("%s is missing or lacks one of %s, %s, %s: the stage hall stays empty", kLayout, kRootName,
            kBackName, kMapName);
        // Empty panels keep m_pRoot and m_pMap non-null, because the later methods use both
        // without a check.
        layout = engine::Panel::create(engine::Size(960, 640));
        map = engine::ScrollPanel::create(engine::Size(960, 400));
        layout->addChildWidget(map);
        back = nullptr;
    }
    m_pUILayer = engine::WidgetGroup::create();
    m_pUILayer->addWidget(layout);
    addChild(m_pUILayer);
    m_pRoot = layout;
    m_pMap = map;
    if (back != nullptr) {
        back->onTouchEvent = [this](engine::Widget*, engine::WidgetTouchEvent event) {
            if (event == engine::WidgetTouchEvent::Ended) {
                openBack();
            }
        };
    }

    const int progress = tutorialProgress();
    loadHallGqInfo();
    addGateNames();
    initCardBar(progress);
    initPropSlots(progress);

    // Without its layout the hall has nothing a guide could point at.
    if (progress != FuncHelper::kFirstGameDone && complete) {
        PlayerGuideLayer* guide = PlayerGuideLayer::create();
        if (guide != nullptr) {
            addChild(guide, kGuideFilterZ, kGuideFilterTag);
            // Stored before the first step runs, since hallPlayGuide fetches the guide layer from
            // m_pGuide.
            m_pGuide.reset(guide);
        }
        // A player whose card step is due resumes at the stage dialog; any other unfinished
        // progress starts at the stage button.
        m_guideStep = progress == FuncHelper::kFirstGameCardDue ? kGuideDialogStep : kGuideStageStep;
        hallPlayGuide(m_guideStep);
    }
    return true;
}

// Rebuilds the prop table before subscribing, so that the first horn or purchase answer finds the
// counts it has to change. exit drops the subscriptions again.
void HallLayer::enter()
{
    BaseLayer::enter();
    rebuildItemPosInfo();
    engine::NotificationCenter& centre = engine::NotificationCenter::shared();
    // refreshHallGq compares levels first, so an update that leaves the stage level as it was
    // changes nothing on the map.
    centre.addObserver(this, callfuncO_selector(HallLayer::refreshHallGq), notify::EVENT_USER_UPDATE_NOTIFY_LOGIN);
    centre.addObserver(this, callfuncO_selector(HallLayer::showHornChat), notify::EVENT_ACK_USE_TRUMPET);
    centre.addObserver(this, callfuncO_selector(HallLayer::onBuyItemCallBack), notify::EVENT_ACK_BUY_ITEM);
    centre.addObserver(this, callfuncO_selector(HallLayer::onGoFactoryCallBack), notify::GOTO_CARD_FACTORY);
    centre.addObserver(this, callfuncO_selector(HallLayer::onGoFactoryProduceCallBack), notify::GOTO_CARD_FACTORY_PRODUCE);
    centre.addObserver(this, callfuncO_selector(HallLayer::onGoShopCallBack), notify::GOTO_SHOP_BUY_DIAMOND);
    centre.addObserver(this, callfuncO_selector(HallLayer::onGoWarehouseCallBack), notify::GOTO_CARD_WAREHOUSE);
    centre.addObserver(this, callfuncO_selector(HallLayer::onGetStageTopHead), notify::EVENT_ACK_STAGE_TOP_HEAD);
}

// Removes the marquee of an earlier transition first, so a repeated call leaves one on screen
// instead of two. When creation fails the hall simply goes on without one.
void HallLayer::afterTransition()
{
    BaseLayer::afterTransition();
    if (engine::Node* old = m_pMarquee.get()) {
        old->removeFromParent(true);
    }
    LitterMarqueeLayer* marquee = LitterMarqueeLayer::createWithHall();
    if (marquee != nullptr) {
        marquee->setPosition(engine::Point(kMarqueeX, kMarqueeY));
        addChild(marquee, kMarqueeZ);
        m_pMarquee.reset(marquee);
    }
}

void HallLayer::exit()
{
    // One call drops whatever enter subscribed to, so an observer added there needs no matching
    // line here.
    engine::NotificationCenter::shared().removeAllObservers(this);
    if (m_pUILayer != nullptr) {
        m_pUILayer->stopUpdates();
    }
    BaseLayer::exit();
}

// Works in two passes: each prop with a position first gets an entry holding its slot, then the
// bag adds count, parameter and text. A prop that is not in the bag keeps the defaults of
// itemPosInfo, and a bag prop without a position or a record is skipped.
void HallLayer::rebuildItemPosInfo()
{
    DataManager* data = DataManager::GetInstance();
    m_itemPos.clear();
    for (const auto& [propId, slot] : m_propPositions) {
        itemPosInfo info;
        info.slot = slot;
        m_itemPos[propId] = info;
    }
    for (const auto& [propId, count] : data->propBag) {
        auto entry = m_itemPos.find(propId);
        PropInfo* prop = data->propInfos.get("propinfo" + std::to_string(propId));
        if (entry == m_itemPos.end() || prop == nullptr) {
            continue;
        }
        // A negative count is taken as none, so -3 is stored as 0.
        entry->second.count = std::max(0, count);
        entry->second.param1 = prop->getParam1();
        entry->second.desc = prop->getPropDesc();
    }
}

// ------------------------------------------------------------------------------------------ stage map

engine::Widget* HallLayer::stageButton(int stageId) const
{
    return m_pMap->findByName(numbered(kStageFormat, stageId));
}

// The line leading into a stage carries the number of the stage before it: stage 4 is reached by
// "scLine3". Stage 1 has no such line and gives null.
engine::Widget* HallLayer::stageLine(int stageId) const
{
    return stageId > 1 ? m_pMap->findByName(numbered(kLineFormat, stageId - 1)) : nullptr;
}

// Pairs gate records with their buttons. Records are looked up by running number, with 3 records
// "gateinfo1" to "gateinfo3", while the button is found by the record's own gate id, so the two
// numbers may differ. A missing record or button drops that stage, which is why callers can use
// both pointers unchecked.
std::vector<HallLayer::MapStage> HallLayer::mapStages() const
{
    const RecordTable<HallGatesInfo>& gateInfos = DataManager::GetInstance()->gateInfos;
    const int gates = static_cast<int>(gateInfos.size());
    std::vector<MapStage> stages;
    for (int n = 1; n <= gates; ++n) {
        HallGatesInfo* gate = gateInfos.get("gateinfo" + std::to_string(n));
        engine::Widget* button = gate != nullptr ? stageButton(gate->getHallGateId()) : nullptr;
        if (button != nullptr) {
            stages.push_back({ gate, button });
        }
    }
    return stages;
}

// Lays out the map for the current stage level and notes it in m_shownStageLevel, which
// refreshHallGq compares against. At level 3 stages 1 to 3 can be tapped, 3 also gets the ring,
// and 4 and above stay dark with the lines into them hidden. It runs again after a level-up, so
// the locked and the open branch each set the full state and undo what the other one set.
void HallLayer::loadHallGqInfo()
{
    DataManager* data = DataManager::GetInstance();
    const int level = data->self.stageLevel;
    m_shownStageLevel = level;
    // Kept because the guide narrows the map and the width has to be put back later. A negative
    // float has no defined conversion to unsigned, hence the lower bound of 0.
    m_mapWidth = static_cast<unsigned>(std::max(0.0f, m_pMap->innerSize().width));

    engine::Node* content = m_pMap->innerContainer();
    for (const MapStage& stage : mapStages()) {
        const int stageId = stage.gate->getHallGateId();
        engine::Widget* button = stage.button;
        // The tag carries the stage id: onBtnGqCallbak reads it back, and the guide finds the
        // current stage's button by it.
        button->setTag(stageId);
        engine::Widget* line = stageLine(stageId);
        auto* asButton = dynamic_cast<engine::Button*>(button);
        if (stageId > level) {
            button->setBright(false);
            button->onTouchEvent = nullptr;
            if (asButton != nullptr) {
                asButton->setPressedZoom(false);
            }
            if (line != nullptr) {
                line->setVisible(false);
            }
            continue;
        }
        if (asButton != nullptr) {
            asButton->setPressedZoom(true);
        }
        button->setBright(true);
        button->onTouchEvent = [this](engine::Widget* sender, engine::WidgetTouchEvent event) {
            if (event == engine::WidgetTouchEvent::Ended) {
                onBtnGqCallbak(sender);
            }
        };
        if (line != nullptr) {
            line->setVisible(true);
        }
        if (stageId != level) {
            continue;
        }
        // The current stage: the pulsing ring, and the map scrolled to it when it lies beyond the
        // middle of a map wider than the view.
        removeTagged(content, kRingTag);
        engine::Sprite* ring = engine::Sprite::create(kRingPicture);
        if (ring != nullptr) {
            // The ring lies in the map's inner container at the button's own coordinates, so it
            // scrolls along with the stage.
            ring->setPosition(button->getPosition());
            content->addChild(ring, kRingZ, kRingTag);
            // The two short steps at the start put scale and opacity back, because the pulse ends
            // at 1.5 times the size and fully faded; without them the second round would stay
            // unseen.
            ring->runAction(engine::RepeatForever::create(engine::Sequence::create({
                engine::ScaleTo::create(0.1f, 1.0f),
                engine::FadeIn::create(0.1f),
                engine::Spawn::create({ engine::ScaleTo::create(1.0f, 1.5f), engine::FadeOut::create(1.0f) }),
            })));
        }
        const float viewWidth = m_pMap->size().width;
        const float contentWidth = m_pMap->innerSize().width;
        const float x = button->getPositionX();
        if (contentWidth > viewWidth && x > viewWidth / 2) {
            // Brings the stage to the middle of the view as far as the map's ends allow. With a
            // view of 960 and content of 2400, a stage at x = 1200 gives (1200 - 480) / 1440, that
            // is 50 percent, and one at 2300 gives about 126, cut to 100. The width check before
            // it also keeps the divisor above zero.
            const float percent = (x - viewWidth / 2) / (contentWidth - viewWidth) * 100;
            m_pMap->scrollToPercentHorizontal(std::clamp(percent, 0.0f, 100.0f), 0.1f);
        }
    }

    // The flag is cleared after use, so the dialog is reopened once and not again at each later
    // layout of the map.
    if (data->reopenStageDialog) {
        openStageDialog();
        data->reopenStageDialog = false;
    }
}

// Puts the gate's name on its button with a plate behind it: the plate has z -1 and the name 0,
// both at the same point. Old ones are removed first, so another call does not double them.
void HallLayer::addGateNames()
{
    for (const MapStage& stage : mapStages()) {
        engine::Widget* button = stage.button;
        removeTagged(button, kGateNameTag);
        removeTagged(button, kGatePlateTag);
        engine::Label* name = engine::Label::create(stage.gate->getHallGateName(), FontHepler::getLbFontName(), kGateNameFontSize);
        if (name != nullptr) {
            name->setPosition(engine::Point(0, kGateNameY));
            button->addNode(name, 0, kGateNameTag);
        }
        engine::Sprite* plate = engine::Sprite::create(kGatePlatePicture);
        if (plate != nullptr) {
            plate->setPosition(engine::Point(0, kGateNameY));
            button->addNode(plate, -1, kGatePlateTag);
        }
    }
}

// After the tutorial a tap selects the stage and opens its dialog. Until then the tap moves the
// guide one step on instead, and selectedStageId is left as it was.
void HallLayer::onBtnGqCallbak(engine::Widget* button)
{
    playClick();
    if (tutorialProgress() == FuncHelper::kFirstGameDone) {
        // Stored before the dialog is made, since CheckPointLayer::create takes no stage argument.
        DataManager::GetInstance()->selectedStageId = button->getTag();
        openStageDialog();
        return;
    }
    ++m_guideStep;
    hallPlayGuide(m_guideStep);
}

// Goes through every stage on the map, also those without leaders, so that portraits no longer in
// stageLeaderPortraits disappear. Medals hang on the stage button and portraits on the separate
// holder; a stage without a holder therefore still gets its medals.
void HallLayer::onGetStageTopHead(engine::Ref*)
{
    DataManager* data = DataManager::GetInstance();
    for (const MapStage& stage : mapStages()) {
        const int stageId = stage.gate->getHallGateId();
        engine::Widget* button = stage.button;
        engine::Widget* holder = button->findByName(numbered(kLeaderHolderFormat, stageId));
        if (holder == nullptr) {
            // The holder may lie under the button or elsewhere in the map, so the whole map is
            // searched when the button has none.
            holder = m_pMap->findByName(numbered(kLeaderHolderFormat, stageId));
        }
        // A new answer replaces the leaders shown.
        for (int j = 0; j < kMaxLeaders; ++j) {
            removeTagged(button, kMedalTagBase + j);
            if (holder != nullptr) {
                removeTagged(holder, kLeaderTagBase + j);
            }
        }
        auto leaders = data->stageLeaderPortraits.find(stageId);
        if (leaders == data->stageLeaderPortraits.end()) {
            continue;
        }
        const float w = button->size().width;
        // A list longer than kMaxLeaders is cut, which keeps the tags used below within the range
        // that was cleared above.
        const int count = std::min<int>(static_cast<int>(leaders->second.size()), kMaxLeaders);
        for (int j = 0; j < count; ++j) {
            engine::Point at;
            // The second leader stands in the middle and highest, the first to the left, the third
            // to the right. On a button 120 wide their x values are -30, 0 and 30.
            switch (j) {
            case 1: at = engine::Point(0, 130); break;
            case 2: at = engine::Point(w / 4, 110); break;
            default: at = engine::Point(-w / 4, 110); break;
            }
            // kMedalPictures has three entries, so the index stops at 2 and a later place would
            // reuse the last picture.
            engine::Sprite* medal = engine::Sprite::create(kMedalPictures[std::min(j, 2)]);
            if (medal != nullptr) {
                // Anchored at its top, the medal hangs 3 units below the lower edge of the
                // portrait, whose centre is `at`.
                medal->setAnchorPoint(engine::Point(0.5f, 1));
                medal->setPosition(engine::Point(at.x, at.y - kLeaderSize / 2 - 3));
                button->addNode(medal, 1, kMedalTagBase + j);
            }
            if (holder == nullptr) {
                continue;
            }
            SpriteEx* portrait = SpriteEx::create(kDefaultPortrait);
            if (portrait == nullptr) {
                continue;
            }
            portrait->setAnchorPoint(engine::Point(0.5f, 0.5f));
            portrait->setDestSize(engine::Size(kLeaderSize, kLeaderSize));
            portrait->ruleSize();
            portrait->setPosition(at);
            portrait->setDownloadUrl(PicCacheManager::getInstance()->getServerSmallPicUrl(leaders->second[j]));
            engine::Sprite* stencil = engine::Sprite::create(kCircleStencil);
            if (stencil != nullptr) {
                stencil->setPosition(at);
                // Stretches a stencil picture of whatever size to kLeaderSize. The lower bound of
                // 1 avoids a division by zero when the picture reports no size.
                stencil->setScaleX(kLeaderSize / std::max(1.0f, stencil->getContentSize().width));
                stencil->setScaleY(kLeaderSize / std::max(1.0f, stencil->getContentSize().height));
            }
            engine::StencilClipNode* clip = engine::StencilClipNode::create(stencil);
            clip->setInverted(false);
            clip->setAlphaThreshold(0);
            engine::ColorLayer* backing = engine::ColorLayer::create(engine::Color4B(0, 0, 0, 200), kLeaderSize, kLeaderSize);
            if (backing != nullptr) {
                // The backing is placed by its lower left corner, unlike the centred portrait, so
                // half the size is taken off both coordinates. It joins the clip before the
                // portrait and so lies behind it.
                backing->setPosition(engine::Point(at.x - kLeaderSize / 2, at.y - kLeaderSize / 2));
                clip->addChild(backing);
            }
            clip->addChild(portrait);
            holder->addNode(clip, 0, kLeaderTagBase + j);
            holder->setVisible(true);
        }
    }
}

// ------------------------------------------------------------------------------------------ level-up

void HallLayer::refreshHallGq(engine::Ref*)
{
    // Starts the level-up animation when the stage level differs from the one on the map.
    // m_shownStageLevel is not touched here: loadHallGqInfo sets it once the line is complete, so
    // another notification before that starts the line over from kLineStartWidth.
    DataManager* data = DataManager::GetInstance();
    const int level = data->self.stageLevel;
    if (level == m_shownStageLevel) {
        return;
    }
    // The stage dialog is closed on any change of level, even when no animation follows, as with a
    // level below 2.
    removeChildByTag(kStageDialogTag, true);
    if (level < 2) {
        return;
    }
    // Stops a line still growing from an earlier change, so that the width and the timer both
    // start afresh.
    unschedule(schedule_selector(HallLayer::playGqLevelupAni));
    m_lineWidth = kLineStartWidth;
    removeTagged(m_pMap->innerContainer(), kRingTag);
    engine::Widget* line = stageLine(level);
    if (line == nullptr) {
        // No line leads into the new stage: unlock it at once.
        loadHallGqInfo();
        return;
    }
    // The timer callback receives only the elapsed time, so growLine learns from this member which
    // line to extend.
    m_growingLine = level;
    // loadHallGqInfo hid this line while its stage was locked. It is shown at the start width
    // here, so that it does not appear in full before the first tick.
    line->setVisible(true);
    line->setSize(engine::Size(static_cast<float>(m_lineWidth), line->size().height));
    schedule(schedule_selector(HallLayer::playGqLevelupAni), kLineInterval);
}

// The elapsed time is ignored: each tick adds one fixed step, so the pace depends on kLineInterval
// and kLineStep alone.
void HallLayer::playGqLevelupAni(float)
{
    growLine();
}

// Widens the line by kLineStep per tick until its inner width is reached. Only the panel's visible
// size grows while its content keeps its width, so the line is uncovered rather than stretched.
// With a start of 10, a step of 10 and a full width of 35, the ticks show 20 and 30, and the third
// one finishes at 35. A line that is no scroll panel counts as width 0 and finishes on the first
// tick.
void HallLayer::growLine()
{
    auto* line = dynamic_cast<engine::ScrollPanel*>(stageLine(m_growingLine));
    m_lineWidth += kLineStep;
    const float full = line != nullptr ? line->innerSize().width : 0;
    if (line != nullptr && full > m_lineWidth) {
        line->setSize(engine::Size(static_cast<float>(m_lineWidth), line->size().height));
        return;
    }
    // The line has reached the new stage: it is shown whole and the map laid out again.
    if (line != nullptr) {
        line->setSize(engine::Size(full, line->size().height));
    }
    m_lineWidth = kLineStartWidth;
    // With the timer stopped, loadHallGqInfo opens the new stage, moves the ring to it and records
    // the level, which makes later notifications with the same level end early.
    unschedule(schedule_selector(HallLayer::playGqLevelupAni));
    loadHallGqInfo();
}

// ------------------------------------------------------------------------------------------ card bar

void HallLayer::initCardBar(int progress)
{
    // Gives each card kind a slot by its place in the list, counted from 1: the third kind uses
    // "imgCard3" and "imgCardBuy3". A null entry is skipped but keeps its number, so the kinds
    // after it do not move up. m_cardTypes leads from a card type to its slot for AddCardlist, and
    // m_cardTips from the slot to the card a tap offers.
    GameResManager* res = GameResManager::getInstance();
    const auto& kinds = res->getCardKindList();
    for (size_t i = 0; i < kinds.size(); ++i) {
        const CardInfo* card = kinds[i].get();
        if (card == nullptr) {
            continue;
        }
        const int slot = static_cast<int>(i) + 1;
        m_cardTypes[card->getCardTypeId()] = CardTypeInfo { slot, card->getDescript() };
        CardTipsInfo tips;
        tips.desc = card->getDescript();
        tips.unlocked = res->isCardUnlock(card->getCardId());
        tips.cardId = card->getCardId();
        m_cardTips[slot] = tips;

        auto* picture = m_pRoot->findAs<engine::ImageView>(numbered(kCardFormat, slot));
        if (picture != nullptr) {
            const std::string path = card->getRoomDefaultPic();
            if (!path.empty()) {
                picture->loadTexture(path);
            }
            // The base is added here and taken off again in showClickCardTips, so both have to
            // change together.
            picture->setTag(kCardTagBase + slot);
            picture->setTouchEnabled(true);
            picture->onTouchEvent = [this](engine::Widget* sender, engine::WidgetTouchEvent event) {
                if (event == engine::WidgetTouchEvent::Ended) {
                    showClickCardTips(sender);
                }
            };
        }
        engine::Widget* buy = m_pRoot->findByName(numbered(kCardBuyFormat, slot));
        // The buy mark is only ever hidden here. It stays as the layout has it for an unlocked
        // card once the tutorial is done.
        if (buy != nullptr && !(tips.unlocked && progress == FuncHelper::kFirstGameDone)) {
            buy->setVisible(false);
        }
    }
}

// Shows the player's own cards in the bar. The slot comes from m_cardTypes, so initCardBar has to
// run first, and a card type without a slot is skipped. When several cards share a type, the last
// one in the list sets the slot's card id and the last one with a count sets picture, number and
// level.
void HallLayer::AddCardlist()
{
    GameResManager* res = GameResManager::getInstance();
    for (const CardProduceInfo& entry : res->getMyCardList()) {
        const CardInfo* card = entry.getCardInfo();
        if (card == nullptr) {
            continue;
        }
        auto type = m_cardTypes.find(card->getCardTypeId());
        if (type == m_cardTypes.end()) {
            continue;
        }
        const int slot = type->second.slot;
        CardTipsInfo& tips = m_cardTips[slot];
        // Set before the count is checked, so a tap offers this card even when none of it is left.
        tips.cardId = entry.getCardId();
        if (entry.getCount() == 0) {
            continue;
        }
        tips.count = entry.getCount();
        auto* picture = m_pRoot->findAs<engine::ImageView>(numbered(kCardFormat, slot));
        if (picture == nullptr) {
            continue;
        }
        removeTagged(picture, kCardCountTag);
        removeTagged(picture, kCardCrossTag);
        removeTagged(picture, kCardLevelTag);
        const std::string path = card->getRoomImagePic();
        if (!path.empty()) {
            picture->loadTexture(path);
        }
        if (engine::Widget* buy = m_pRoot->findByName(numbered(kCardBuyFormat, slot))) {
            buy->setVisible(false);
        }
        const engine::Size size = picture->size();
        // The offsets start from the picture's centre. On a picture of 120 by 160 the cross lands
        // at (-20, 40), which is 40 in from the left and the upper edge.
        addCountMark(picture, engine::Point(-size.width / 2 + 40, size.height / 2 - 40), entry.getCount(),
            kCardCrossTag, kCardCountTag);
        if (engine::Sprite* plate = engine::Sprite::create(kCardLevelPlate)) {
            plate->setScale(0.75f);
            plate->setPosition(engine::Point(-size.width / 2 + 40, -size.height / 2 + 35));
            const engine::Size plateSize = plate->getContentSize();
            if (engine::Label* level = engine::Label::create("lv" + std::to_string(card->getStarLevel()),
                    FontHepler::getLbFontName(), 20)) {
                // As a child of the plate the label is centred in the plate's unscaled size and
                // shrinks with it to three quarters.
                level->setPosition(engine::Point(plateSize.width / 2, plateSize.height / 2));
                plate->addChild(level);
            }
            picture->addNode(plate, 1, kCardLevelTag);
        }
    }
}

// Takes the slot from the tag and offers the card that m_cardTips holds at that moment, so
// AddCardlist can change the offer without touching the handler. An unknown slot or card id ends
// after the click sound.
void HallLayer::showClickCardTips(engine::Widget* card)
{
    playClick();
    const int slot = card->getTag() - kCardTagBase;
    auto tips = m_cardTips.find(slot);
    if (tips == m_cardTips.end()) {
        return;
    }
    const CardInfo* info = GameResManager::getInstance()->getCardInfoByCardId(tips->second.cardId);
    if (info == nullptr) {
        return;
    }
    openFastBuyCard(*info, card->worldPosition());
}

// ------------------------------------------------------------------------------------------ prop slots

engine::ImageView* HallLayer::propPicture(int slot) const
{
    return m_pRoot->findAs<engine::ImageView>(numbered(kPropFormat, slot));
}

engine::Widget* HallLayer::propBuyMark(int slot) const
{
    return m_pRoot->findByName(numbered(kPropBuyFormat, slot));
}

engine::Widget* HallLayer::propPressedMark(int slot) const
{
    return m_pRoot->findByName(numbered(kPropBackFormat, slot));
}

void HallLayer::initPropSlots(int progress)
{
    // Makes both slots tappable first, whether or not a prop is owned, and then fills them from
    // the bag. During the tutorial it stops early: a single owned prop of any kind hides both buy
    // marks, and no picture, tip or count is set.
    DataManager* data = DataManager::GetInstance();
    for (int slot = 1; slot <= 2; ++slot) {
        engine::ImageView* picture = propPicture(slot);
        if (picture == nullptr) {
            continue;
        }
        // The tag is the bare slot number here, without a base as on the cards; usePropPush reads
        // it back as it is.
        picture->setTag(slot);
        picture->setTouchEnabled(true);
        picture->onTouchEvent = [this](engine::Widget* sender, engine::WidgetTouchEvent event) {
            usePropPush(sender, event);
        };
    }
    bool owned = false;
    for (const auto& [propId, count] : data->propBag) {
        owned = owned || count > 0;
    }
    if (progress != FuncHelper::kFirstGameDone) {
        if (owned) {
            for (int slot = 1; slot <= 2; ++slot) {
                if (engine::Widget* buy = propBuyMark(slot)) {
                    buy->setVisible(false);
                }
            }
        }
        return;
    }
    for (const auto& [propId, count] : data->propBag) {
        if (count <= 0) {
            continue;
        }
        PropInfo* prop = data->propInfos.get("propinfo" + std::to_string(propId));
        if (prop == nullptr) {
            continue;
        }
        auto position = m_propPositions.find(prop->getTemplateId());
        if (position == m_propPositions.end()) {
            continue;
        }
        const int slot = position->second;
        m_propTips[slot] = prop->getPropDesc();
        engine::ImageView* picture = propPicture(slot);
        if (picture != nullptr && !prop->getRealPath().empty()) {
            picture->loadTexture("item/" + prop->getRealPath());
        }
        if (engine::Widget* buy = propBuyMark(slot)) {
            buy->setVisible(false);
        }
        showPropCount(slot, count);
    }
}

// Uses the same sums of base and slot as showPropCount, so a change to the tags has to be made in
// both.
void HallLayer::removePropCount(int slot)
{
    if (engine::ImageView* picture = propPicture(slot)) {
        removeTagged(picture, kPropCrossTagBase + slot);
        removeTagged(picture, kPropCountTagBase + slot);
    }
}

// Removes the old mark before adding the new one, so it can be called after any change of count.
// On an 80 by 80 picture the cross lands at (-25, 25), 15 in from the upper left corner.
void HallLayer::showPropCount(int slot, int count)
{
    engine::ImageView* picture = propPicture(slot);
    if (picture == nullptr) {
        return;
    }
    removePropCount(slot);
    const engine::Size size = picture->size();
    addCountMark(picture, engine::Point(-size.width / 2 + 15, size.height / 2 - 15), count,
        kPropCrossTagBase + slot, kPropCountTagBase + slot);
}

// Follows a press on a slot: Began shows the pressed mark, and both Cancelled and Ended hide it,
// so it does not stay lit when the touch is broken off. Only Ended goes on to open a dialog.
void HallLayer::usePropPush(engine::Widget* prop, engine::WidgetTouchEvent event)
{
    const int slot = prop->getTag();
    engine::Widget* pressed = propPressedMark(slot);
    switch (event) {
    case engine::WidgetTouchEvent::Began:
        if (pressed != nullptr) {
            pressed->setVisible(true);
        }
        return;
    case engine::WidgetTouchEvent::Cancelled:
        if (pressed != nullptr) {
            pressed->setVisible(false);
        }
        return;
    case engine::WidgetTouchEvent::Ended:
        break;
    default:
        return;
    }
    playClick();
    if (pressed != nullptr) {
        pressed->setVisible(false);
    }
    // Slot 1 leads to the purchase dialog whatever is owned. Slot 2 opens the horn dialog only
    // while m_itemPos has horns left; with a count of 0 or no entry it offers the purchase
    // instead.
    if (slot == 1) {
        openBuyItemDialog(1);
    } else if (slot == 2) {
        auto horn = m_itemPos.find(kHornProp);
        if (horn != m_itemPos.end() && horn->second.count != 0) {
            openHornDialog();
        } else {
            openBuyItemDialog(2);
        }
    }
}

// Shows the slot's own description if m_propTips has one, which is the case once a prop there was
// found in the bag or bought; otherwise the general "roomproptip" text is used.
void HallLayer::usePropRelease(int slot)
{
    if (engine::Widget* pressed = propPressedMark(slot)) {
        pressed->setVisible(false);
    }
    auto tip = m_propTips.find(slot);
    const std::string text =
        tip != m_propTips.end() ? tip->second : DataManager::GetInstance()->UiTexts.get("roomproptip");
    openPropTips(slot, text);
}

// The notification's object is ignored, and the bought prop is worked out from pendingShopItemId,
// which must still hold this purchase when the answer arrives. Another id leaves propId at 0 and
// the slots unchanged, yet the message, loadEnd and the closing of the dialog happen all the same.
void HallLayer::onBuyItemCallBack(engine::Ref*)
{
    DataManager* data = DataManager::GetInstance();
    if (BaseScene* scene = currentScene()) {
        scene->showMessage(kNotifyItemBought);
    }
    ViewManager::GetInstance()->loadEnd();
    int propId = 0;
    if (data->pendingShopItemId == kSlotOneShopItem) {
        propId = kSlotOneProp;
    } else if (data->pendingShopItemId == kHornShopItem) {
        propId = kHornProp;
    }
    auto entry = m_itemPos.find(propId);
    PropInfo* prop = data->propInfos.get("propinfo" + std::to_string(propId));
    if (propId != 0 && entry != m_itemPos.end() && prop != nullptr) {
        const int slot = entry->second.slot;
        m_propTips[slot] = prop->getPropDesc();
        if (engine::ImageView* picture = propPicture(slot)) {
            // This also takes away the old count mark and would take a new one, so it has to come
            // before showPropCount.
            picture->removeAllNodes(true);
            if (!prop->getRealPath().empty()) {
                picture->loadTexture("item/" + prop->getRealPath());
            }
        }
        if (engine::Widget* buy = propBuyMark(slot)) {
            buy->setVisible(false);
        }
        // Counts on from the number held here instead of reading the bag again: with 2 owned, the
        // slot shows 2 plus kBoughtCount. A negative count starts from 0.
        entry->second.count = std::max(0, entry->second.count) + kBoughtCount;
        showPropCount(slot, entry->second.count);
    }
    removeChildByTag(kBuyDialogTag, true);
}

// The object stands for a number, the sender's user id. Only the player's own horn lowers the
// count; a horn sent by anyone else ends at the first check. The count thus drops when the answer
// arrives and not when the text is sent.
void HallLayer::showHornChat(engine::Ref* object)
{
    DataManager* data = DataManager::GetInstance();
    const intptr_t sender = engine::intFromObject(object);
    auto horn = m_itemPos.find(kHornProp);
    if (sender != data->self.userId || horn == m_itemPos.end()) {
        return;
    }
    const int slot = horn->second.slot;
    engine::ImageView* picture = propPicture(slot);
    if (picture != nullptr) {
        // "-1" rises over the horn and goes.
        removeChildByTag(kHornUseTag, true);
        engine::Node* group = engine::Node::create();
        const engine::Point at = picture->worldPosition();
        group->setPosition(engine::Point(at.x, at.y + 30));
        float minusRight = 0;
        if (engine::Sprite* minus = engine::Sprite::create(kMinusPicture)) {
            group->addChild(minus);
            minusRight = minus->getContentSize().width / 2;
        }
        if (engine::AtlasLabel* one = engine::AtlasLabel::create("1", kMinusDigits, 20, 29, '0')) {
            one->setAnchorPoint(engine::Point(0, 0.5f));
            // The minus sign is centred on the group's origin and the digit starts 10 beyond its
            // right edge, so a sign 20 wide puts it at x = 20.
            one->setPosition(engine::Point(minusRight + 10, 0));
            group->addChild(one);
        }
        addChild(group, kDialogZ, kHornUseTag);
        // Rises by 20 in two seconds and then removes itself. Another horn within that time finds
        // the group by its tag and replaces it.
        group->runAction(engine::Sequence::create(
            { engine::MoveBy::create(2.0f, engine::Point(0, 20)), engine::RemoveSelf::create(true) }));
    }
    // Stops at 0. Going from 1 to 0 brings back the buy mark and the empty picture and drops the
    // number, while going from 3 to 2 only redraws the number.
    horn->second.count = std::max(0, horn->second.count - 1);
    engine::Widget* buy = propBuyMark(slot);
    if (horn->second.count <= 0) {
        if (buy != nullptr) {
            buy->setVisible(true);
        }
        if (picture != nullptr) {
            picture->loadTexture(kHornEmptyPicture);
        }
        removePropCount(slot);
        return;
    }
    if (buy != nullptr) {
        buy->setVisible(false);
    }
    showPropCount(slot, horn->second.count);
}

// ------------------------------------------------------------------------------------------ leaving

void HallLayer::openBack()
{
    // Asks the server to leave and switches no view itself. loadStart gets the 15 seconds of
    // kLeaveBusySeconds before the request goes out.
    ViewManager::GetInstance()->loadStart(true, static_cast<int>(kLeaveBusySeconds));
    UserExitHallRequest request;
    RequestSink::send(request);
    playClick();
}

void HallLayer::onGoFactoryCallBack(engine::Ref*)
{
    ViewManager::GetInstance()->showViewbyName(kViewCardFactory);
}

void HallLayer::onGoFactoryProduceCallBack(engine::Ref*)
{
    // Set before the view is shown, so the flag is already in place while that view opens. It is
    // all that sets this method apart from onGoFactoryCallBack.
    DataManager::GetInstance()->warehouseUpgradeTab = true;
    ViewManager::GetInstance()->showViewbyName(kViewCardFactory);
}

void HallLayer::onGoWarehouseCallBack(engine::Ref*)
{
    DataManager::GetInstance()->warehouseUpgradeTab = true;
    ViewManager::GetInstance()->showViewbyName(kViewWarehouse);
}

void HallLayer::onGoShopCallBack(engine::Ref*)
{
    // showViewbyName is given only a name, so the wish to buy diamonds travels in a static member
    // that has to be set beforehand.
    ShopLayer::m_bToBuyDiamond = true;
    ViewManager::GetInstance()->showViewbyName(kViewShop);
}

// ------------------------------------------------------------------------------------------ guide

void HallLayer::addBlinkingPointer(const std::string& picture, const engine::Point& at, int tag)
{
    // The old pointer goes even when the new picture cannot be created, so none is left pointing
    // at an outdated place.
    removeTagged(this, tag);
    engine::Sprite* pointer = engine::Sprite::create(picture);
    if (pointer == nullptr) {
        return;
    }
    pointer->setPosition(at);
    addChild(pointer, kPointerZ, tag);
    pointer->runAction(blinkForever());
}

// Plays one guide step: the stage step narrows the map and points at the current stage, the dialog
// step opens the stage dialog and points into it, and other steps do nothing. The guide layer may
// be missing, so each use of it is checked while the pointers appear regardless.
void HallLayer::hallPlayGuide(int step)
{
    PlayerGuideLayer* guide = m_pGuide.get();
    if (step == kGuideStageStep) {
        if (guide != nullptr) {
            guide->clearTouchRect();
        }
        // The map stops scrolling: its content is narrowed to the screen.
        m_mapWidth = static_cast<unsigned>(std::max(0.0f, m_pMap->innerSize().width));
        m_pMap->setInnerSize(engine::Size(kGuideMapWidth, m_pMap->innerSize().height));
        m_pMap->setInnerOffset(m_pMap->innerOffset());
        // Relies on loadHallGqInfo having tagged the buttons with their stage ids. Without a match
        // the step ends here, with no touch area and no pointer.
        engine::Widget* button = m_pMap->childByTag(DataManager::GetInstance()->self.stageLevel);
        if (button == nullptr) {
            return;
        }
        const engine::Rect rect = PlayerGuideLayer::widgetRect(button);
        if (guide != nullptr) {
            guide->addTouchRect(rect);
        }
        const engine::Point at = button->worldPosition();
        addBlinkingPointer(kStagePointer, engine::Point(at.x, at.y + 8), kStagePointerTag);
        return;
    }
    if (step != kGuideDialogStep) {
        return;
    }
    // The dialog must be open first, since the rectangle is read from it. If it could not be
    // created, the old touch area is still cleared but no new one is set.
    openStageDialog();
    engine::Rect rect;
    const bool hasRect = stageDialogGuideRect(rect);
    if (guide != nullptr) {
        guide->clearTouchRect();
        if (hasRect) {
            guide->addTouchRect(rect);
        }
    }
    if (hasRect) {
        addBlinkingPointer(kDialogPointer, engine::Point(rect.midX(), rect.midY()), kDialogPointerTag);
    }
    // With the card step due, the map gets its full width back and the text joins the pointer.
    // m_mapWidth is valid even if the stage step was skipped, as loadHallGqInfo has set it.
    // Otherwise only the pointer at the stage button is removed.
    if (tutorialProgress() == FuncHelper::kFirstGameCardDue) {
        m_pMap->setInnerSize(engine::Size(static_cast<float>(m_mapWidth), m_pMap->innerSize().height));
        if (hasRect) {
            addGuideText(rect);
        }
    } else {
        removeTagged(this, kStagePointerTag);
    }
}

void HallLayer::addGuideText(const engine::Rect& target)
{
    removeTagged(this, kGuideTextTag);
    engine::Widget* layout = engine::LayoutReader::load(kGuideLayout);
    if (layout == nullptr) {
        return;
    }
    auto* background = layout->findAs<engine::ImageView>("imgGuideBg");
    engine::Widget* text = layout->findByName("taGuideText");
    engine::Widget* next = layout->findByName("btnNext");
    // All three parts are checked before anything is attached, so an incomplete layout leaves no
    // half-filled box on the screen.
    if (background == nullptr || text == nullptr || next == nullptr) {
        ENGINE_WARN("%s lacks one of imgGuideBg, taGuideText, btnNext", kGuideLayout);
        return;
    }
    engine::WidgetGroup* box = engine::WidgetGroup::create();
    box->setTouchPriority(kGuideTextPriority);
    box->addWidget(layout);
    background->loadTexture(kGuideBackground);
    text->setPosition(engine::Point(text->getPositionX(), text->getPositionY() + 25));
    // The layout's own text stays when "guide2000" is not found or the widget is no label.
    if (const std::string* guideText = DataManager::GetInstance()->GuideTexts.find("guide2000")) {
        if (auto* label = dynamic_cast<engine::LabelWidget*>(text)) {
            label->setText(*guideText);
        }
    }
    next->setVisible(false);
    const float pictureWidth = background->size().width;
    // Centres the box over the target and lifts it above. For a target at (400, 100) of 200 by 60
    // and a picture 300 wide, x is 400 + 100 - 150 = 350 and y is 100 + 60 + 30 - 30 = 160.
    layout->setPosition(engine::Point(target.minX() + target.size.width / 2 - pictureWidth / 2,
        target.minY() + target.size.height + target.size.height / 2 - 30));
    addChild(box, kGuideTextZ, kGuideTextTag);
}

// Gives the map back the width saved in m_mapWidth; this happens for a null node too.
void HallLayer::removeGqOpenAni(engine::Node* node)
{
    m_pMap->setInnerSize(engine::Size(static_cast<float>(m_mapWidth), m_pMap->innerSize().height));
    if (node != nullptr) {
        node->removeFromParent(true);
    }
}

// ------------------------------------------------------------------------------------------ dialogs

void HallLayer::openStageDialog()
{
    // Keeps a single stage dialog under the tag by which stageDialogGuideRect and refreshHallGq
    // find it.
    removeChildByTag(kStageDialogTag, true);
    if (CheckPointLayer* dialog = CheckPointLayer::create()) {
        addChild(dialog, kStageDialogZ, kStageDialogTag);
    }
}

// Returns false and leaves rect untouched when no stage dialog is open. A dynamic_cast of null
// gives null, so one check covers both a missing node and one of another type.
bool HallLayer::stageDialogGuideRect(engine::Rect& rect) const
{
    auto* dialog = dynamic_cast<CheckPointLayer*>(getChildByTag(kStageDialogTag));
    if (dialog == nullptr) {
        return false;
    }
    rect = dialog->getGuideRect();
    return true;
}

void HallLayer::openBuyItemDialog(int slot)
{
    removeChildByTag(kBuyDialogTag, true);
    HallBuyItemLayer* dialog = HallBuyItemLayer::create();
    if (dialog == nullptr) {
        return;
    }
    // The slot is set before the dialog joins the hall: 1 and 2 are the numbers usePropPush passes
    // in.
    dialog->setBuyItem(slot);
    addChild(dialog, kDialogZ, kBuyDialogTag);
}

void HallLayer::openHornDialog()
{
    // The horn dialog is tracked through m_pHornLayer instead of a tag, so an earlier one is found
    // there and removed before the next opens.
    if (engine::Node* open = m_pHornLayer.get()) {
        open->removeFromParent(true);
    }
    HallHornLayer* dialog = HallHornLayer::create();
    if (dialog == nullptr) {
        return;
    }
    addChild(dialog, kDialogZ);
    m_pHornLayer.reset(dialog);
}

// Replaces the tip shown before, tracked like the horn dialog. The old one is gone even if the new
// one cannot be created.
void HallLayer::openPropTips(int slot, const std::string& text)
{
    if (engine::Node* open = m_pPropTipLayer.get()) {
        open->removeFromParent(true);
    }
    HallPropTipsLayer* tip = HallPropTipsLayer::create();
    if (tip == nullptr) {
        return;
    }
    tip->showTips(slot, text.c_str());
    addChild(tip, kDialogZ);
    m_pPropTipLayer.reset(tip);
}

void HallLayer::openFastBuyCard(const CardInfo& card, const engine::Point& at)
{
    // The point arrives in world coordinates, from the tapped card's worldPosition, and is
    // converted because the purchase layer becomes a child of the hall.
    if (FastBuyCardLayer* purchase = FastBuyCardLayer::create(card, convertToNodeSpace(at))) {
        addChild(purchase);
    }
}
