/*
 * Draws one player's seat at the dice table: name, coins, portrait, sobriety bar, cup and dice,
 * bid bubble, turn count-down, result stamps and chat. init() builds a widget group from two
 * layouts and leaves the panel and the bubble hidden; setPlayerInfo() must follow, because it
 * stores the record and the room position that almost every later method reads for its ownership
 * check or its coordinates. A round then goes through setState(), startGame(), showNowCall() and,
 * once setDicList() has stored the values, openCover(). The record, the DataManager store and the
 * labels are separate copies, so changing a record does not redraw anything until a refresh method
 * runs.
 */
#include "room/PlayerLayer.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "data/DataManager.h"
#include "engine/AtlasLabelWidget.h"
#include "engine/CallFunc.h"
#include "engine/Delay.h"
#include "engine/Director.h"
#include "engine/FadeOut.h"
#include "engine/Hide.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/LabelWidget.h"
#include "engine/LayoutReader.h"
#include "engine/LoadingBar.h"
#include "engine/Make.h"
#include "engine/Log.h"
#include "engine/MoveBy.h"
#include "engine/NineSliceSprite.h"
#include "engine/Panel.h"
#include "engine/RemoveSelf.h"
#include "engine/Repeat.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatch.h"
#include "engine/TextMetric.h"
#include "engine/Widget.h"
#include "engine/WidgetGroup.h"
#include "framework/AnimationManager.h"
#include "framework/FontHepler.h"
#include "framework/MusicManager.h"
#include "framework/PicCacheManager.h"
#include "framework/SpriteEx.h"
#include "net/RoomRecords.h"
#include "room/ChatHistoryLayer.h"
#include "room/TableRules.h"

namespace {

const char* const kPanelLayout = "ui/room_player.json";
const char* const kCallLayout = "ui/room_call.json";
const char* const kOpenLayout = "ui/room_open.json";

const char* const kReadyName = "imgReady";
const char* const kWatchName = "imgWatch";
const char* const kFaceName = "imgPlayerFace";
const char* const kDrunkIconName = "imgDrunk";
const char* const kLevelName = "lblLevel";
const char* const kUserName = "lblUserName";
const char* const kCoinName = "lblCoin";
const char* const kWinOrLoseName = "imgWinOrLose";
const char* const kVipName = "btnVip";
const char* const kPlayerLevelName = "lblPlayerLevel";
const char* const kHeadName = "imgHead";
const char* const kDrunkName = "lbDrunk";
const char* const kCallDiceName = "imgDice";
const char* const kCallCountName = "lblDiceCount";
const char* const kCallOneName = "lblIsCallOne";
const char* const kCallNowName = "imgCallNow";
// These two belong to the open stamp's layout, which openCall() loads each time; init() does not
// check them.
const char* const kGrabOpenName = "imgGrabOpen";
const char* const kOpenName = "imgOpen";

// Named for the scripted walk and tests; no layout has them.
const char* const kCupName = "imgCup";
const char* const kDiceLayerName = "diceLayer";
const char* const kCupPicture = "ui/room_shaizhong_pic.png";
const char* const kDefaultHead = "player/default_s.png";
const float kHeadScale = 0.957f;
// The cup waits here until showCover() moves it to the cup point of its seat.
const engine::Point kCupStart(-50, -50);

const int kClockEffect = 8;
const int kDiceMoveEffect = 9;
const int kReadyEffect = 10;
const int kOpenManEffect = 14;
const int kOpenWomanEffect = 15;
const int kGrabOpenManEffect = 19;
const int kGrabOpenWomanEffect = 20;
const int kZhaiEffect = 22;

// Both offsets are added to the seat's anchor, so they follow the room position.
const engine::Point kCountDownOffset(58, 75);
const engine::Point kFaceOffset(55, 90);
const float kFaceFrameTime = 0.2f;
const int kFaceRuns = 2;

// Shaking the cup: these horizontal moves of 0.1 s, five times.
const float kShakeMoves[] = { 25, -45, 45, -25 };
const float kShakeStep = 0.1f;
const unsigned int kShakeRuns = 5;

const float kResultStartScale = 1.5f;
const float kResultScaleTime = 0.5f;
const float kResultStay = 1.0f;
const float kStampFade = 1.0f;

// The stake leaving the seat at game start.
const engine::Point kPaidOffset(16, -16);
const char* const kMinusPicture = "ui/room_jian.png";
const RisingMarker::Look kPaidLook { nullptr, 0, "pic/room_jbsz.png", 24, 32, 10 };
const float kPaidRiseTime = 1.0f;

// Sobering up.
const char* const kSoberFolder = "Animation";
const char* const kSoberSheet = "xingjiuling";
const char* const kSoberFrames = "xinjiuling";
const int kSoberFrameCount = 27;
const float kSoberFrameTime = 0.1f;
const float kSoberDelay = 2.0f;
const char* const kDrunkPicture = "ui/room_zuijiu.png";
const RisingMarker::Look kDrunkCutLook { "ui/room_zuijiu_jian.png", 15, "pic/room_zuijiuno.png", 20, 24, 30 };
const float kDrunkRiseTime = 2.0f;
const int kMarkerZ = 2;

// Chat bubbles.
const char* const kChatBubblePicture = "ui/chat_pao01.png";
const char* const kChatTailLeft = "ui/chat_jiao01.png";
const char* const kChatTailRight = "ui/chat_jiao02.png";
const float kChatPadWidth = 30;
const float kChatPadHeight = 20;
const float kChatLabelExtraHeight = 10;

// The anchor and the cup point are coordinates in the layer; the other three are offsets from the
// anchor. For position 2 the bid bubble lands at (828 - 80, 276 + 80) = (748, 356) and the open
// stamp at (768, 326).
const PlayerLayer::SeatPlace kSeatPlaces[PlayerLayer::kPositions] = {
    // anchor, cup point, bid bubble, open stamp, drunkenness marker
    { { 10, 276 }, { 190, 340 }, { 55, 80 }, { 55, 50 }, { 160, 70 } },
    { { 450, 454 }, { 388, 518 }, { 55, 50 }, { 55, 50 }, { 160, 70 } },
    { { 828, 276 }, { 766, 340 }, { -80, 80 }, { -60, 50 }, { -100, 70 } },
    { { 378, 114 }, { 558, 168 }, { -80, 80 }, { -60, 50 }, { 160, 70 } },
};

// Offsets from the cup point, one for each die by its index in the list, not by its face. There
// must be kMaxDice of them, since openCover() indexes this table directly.
const std::array<engine::Point, PlayerLayer::kMaxDice> kDiceOffsets = { {
    { 0, 20 },
    { -32, 0 },
    { 32, 0 },
    { -20, -30 },
    { 23, -32 },
} };

// Frames of each face animation; faces count from 1, so face n is entry n - 1 and face 3 has 2
// frames.
const int kFaceFrames[PlayerLayer::kFaceCount] = { 9, 11, 2, 3, 2, 11, 15, 3, 5, 9, 8, 4, 5, 9, 8, 2, 8, 2, 9, 4 };

// One opener shared by all seats. The function-local static is built on first use, so it can be
// set before any seat exists.
PlayerLayer::ProfileOpener& profileOpener()
{
    static PlayerLayer::ProfileOpener opener;
    return opener;
}

// A whole decimal number (with an optional minus), else 0.
long long labelNumber(const std::string& text)
{
    if (text.empty()) {
        return 0;
    }
    // strtoll sets errno on overflow but never clears it, so an old error would make a good number
    // read as 0.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // strtoll by itself skips leading blanks, accepts a plus and stops at the first foreign
    // character. These tests turn such text into 0: "12a" stops before the terminator, and a
    // number too large for long long sets errno.
    if (errno != 0 || end == text.c_str() || *end != '\0' || text[0] == ' ' || text[0] == '+') {
        return 0;
    }
    return value;
}

// Adds without wrapping. A sum can overflow only when both numbers have the same sign, so the sign
// of b alone tells which limit to return: LLONG_MAX plus 1 stays LLONG_MAX.
long long addClamped(long long a, long long b)
{
    long long sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? LLONG_MAX : LLONG_MIN;
    }
    return sum;
}

} // namespace

// ---------------------------------------------------------------- tables

const PlayerLayer::SeatPlace& PlayerLayer::seatPlace(int roomPosition)
{
    // The remainder of a negative number is negative in C++, so kPositions is added before the
    // second remainder. Position -1 becomes kPositions - 1, and any int gives a valid row.
    return kSeatPlaces[((roomPosition % kPositions) + kPositions) % kPositions];
}

const std::array<engine::Point, PlayerLayer::kMaxDice>& PlayerLayer::diceOffsets()
{
    return kDiceOffsets;
}

int PlayerLayer::faceFrameCount(int face)
{
    // A face outside 1 to kFaceCount has 0 frames, which keeps the index inside the table.
    return face >= 1 && face <= kFaceCount ? kFaceFrames[face - 1] : 0;
}

std::string PlayerLayer::paddedChatText(const std::string& text)
{
    // size() counts bytes, not characters, so a text in a multi-byte encoding reaches the limit
    // with fewer characters. Short texts gain four spaces on each side, which also widens the
    // measured bubble.
    return text.size() <= kChatPadLimit ? "    " + text + "    " : text;
}

void PlayerLayer::setProfileOpener(ProfileOpener opener)
{
    // Replaces the opener for every seat; an empty function leaves a tap on a portrait with only
    // its click sound.
    profileOpener() = std::move(opener);
}

// ---------------------------------------------------------------- creation

PlayerLayer::PlayerLayer()
    : engine::ColorLayer(engine::Color4B { 0, 0, 0, 0 }, engine::Director::shared().visibleSize())
{
}

PlayerLayer* PlayerLayer::node()
{
    return engine::make<PlayerLayer>();
}

bool PlayerLayer::init()
{
    engine::Widget* panel = engine::LayoutReader::load(kPanelLayout);
    engine::Widget* call = engine::LayoutReader::load(kCallLayout);
    // Checked before anything is attached, so a failed init() leaves the layer without children.
    if (panel == nullptr || call == nullptr) {
        ENGINE_WARN("seat view: %s or %s is missing", kPanelLayout, kCallLayout);
        return false;
    }
    m_pReady = panel->findByName(kReadyName);
    m_pWatch = panel->findByName(kWatchName);
    m_pLevel = panel->findAs<engine::LabelWidget>(kLevelName);
    m_pName = panel->findAs<engine::LabelWidget>(kUserName);
    m_pCoin = panel->findAs<engine::AtlasLabelWidget>(kCoinName);
    m_pWinOrLose = panel->findAs<engine::ImageView>(kWinOrLoseName);
    m_pVip = panel->findByName(kVipName);
    m_pPlayerLevel = panel->findAs<engine::AtlasLabelWidget>(kPlayerLevelName);
    m_pHead = panel->findByName(kHeadName);
    m_pDrunk = panel->findAs<engine::LoadingBar>(kDrunkName);
    m_pCallDice = call->findAs<engine::ImageView>(kCallDiceName);
    m_pCallCount = call->findAs<engine::LabelWidget>(kCallCountName);
    auto* callOne = call->findAs<engine::LabelWidget>(kCallOneName);
    m_pCallOne = callOne;
    m_pCallNow = call->findByName(kCallNowName);
    // The face and drunk icon widgets are required to exist but are not kept, as no method here
    // uses them later. All pointers stored above may be used without null checks once init() has
    // succeeded.
    if (m_pReady == nullptr || m_pWatch == nullptr || panel->findByName(kFaceName) == nullptr
        || panel->findByName(kDrunkIconName) == nullptr || m_pLevel == nullptr || m_pName == nullptr
        || m_pCoin == nullptr || m_pWinOrLose == nullptr || m_pVip == nullptr || m_pPlayerLevel == nullptr
        || m_pHead == nullptr || m_pDrunk == nullptr || m_pCallDice == nullptr || m_pCallCount == nullptr
        || callOne == nullptr || m_pCallNow == nullptr) {
        ENGINE_WARN("seat view: %s or %s lacks one of its widgets", kPanelLayout, kCallLayout);
        return false;
    }

    m_pGroup = engine::WidgetGroup::create();
    addChild(m_pGroup);
    m_pDiceLayer = engine::Panel::create();
    m_pDiceLayer->setName(kDiceLayerName);
    m_pGroup->addWidget(m_pDiceLayer);
    m_pCup = engine::ImageView::create(kCupPicture);
    m_pCup->setName(kCupName);
    m_pCup->setPosition(kCupStart);
    m_pGroup->addWidget(m_pCup);
    m_pPanel = panel;
    // Stays hidden until setPlayerInfo() has a position for it; the bid bubble below waits for
    // showNowCall().
    m_pPanel->setVisible(false);
    m_pGroup->addWidget(m_pPanel);
    m_pCall = call;
    m_pCall->setVisible(false);
    m_pGroup->addWidget(m_pCall);

    m_pReady->setVisible(false);
    m_pWatch->setVisible(false);
    m_pWinOrLose->setVisible(false);
    // Only a starting value: updatePlayerInfo() replaces the local player's level with that of the
    // seated one.
    m_pPlayerLevel->setStringValue(std::to_string(DataManager::GetInstance()->self.level));
    m_pDrunk->setPercent(0);
    callOne->setText(DataManager::GetInstance()->UiTexts.get("roomzhai"));

    m_pPortrait = SpriteEx::create(kDefaultHead);
    // Without the default picture an empty sprite stands in, and the target size below is then
    // taken from that sprite.
    if (m_pPortrait == nullptr) {
        m_pPortrait = SpriteEx::create();
    }
    // Portraits show at the size of the default picture at its scale.
    const engine::Size side = m_pPortrait->getContentSize();
    m_pPortrait->setScale(kHeadScale);
    // The target size is given apart from the scale so that a downloaded picture of another size
    // can be fitted to it. A default picture of 100 by 100 would give 95.7 by 95.7.
    m_pPortrait->setDestSize(engine::Size(side.width * kHeadScale, side.height * kHeadScale));
    m_pHead->addNode(m_pPortrait);
    m_pHead->setTouchEnabled(true);
    m_pHead->onTouchEvent = [this](engine::Widget*, engine::WidgetTouchEvent event) {
        // Acts on the end of a touch only, so one tap opens the profile once.
        if (event == engine::WidgetTouchEvent::Ended) {
            selectPlayer();
        }
    };
    return true;
}

// ---------------------------------------------------------------- the player

bool PlayerLayer::isOwnSeat() const
{
    // Compares the stored record's id, so the answer means something only after setPlayerInfo().
    return m_info.userId == DataManager::GetInstance()->self.userId;
}

void PlayerLayer::setPlayerInfo(const PlayerInfo& record, int seat, int roomPosition)
{
    // The record and the position are stored first, because isOwnSeat(), setPlayerCoin() and
    // updatePlayerInfo() below all read them.
    m_info = record;
    m_nSeat = seat;
    m_nRoomPos = ((roomPosition % kPositions) + kPositions) % kPositions;
    const SeatPlace& place = seatPlace(m_nRoomPos);

    // Three cases: a VIP of level 1 or more has a bright badge, the own seat without VIP keeps a
    // dimmed one, and another player without VIP has none.
    if (m_info.vipLevel >= 1) {
        m_pVip->setBright(true);
        m_pVip->setVisible(true);
    } else if (isOwnSeat()) {
        m_pVip->setBright(false);
        m_pVip->setVisible(true);
    } else {
        m_pVip->setVisible(false);
    }
    m_pCall->setPosition(place.anchor + place.bubble);
    m_pPanel->setPosition(place.anchor);
    m_pPanel->setVisible(true);
    setPlayerCoin();
    updatePlayerInfo();
}

void PlayerLayer::updatePlayerInfo()
{
    m_pName->setText(m_info.nickname);
    m_strPortraitUrl = PicCacheManager::getInstance()->getServerSmallPicUrl(m_info.portrait);
    // An empty address keeps the portrait shown so far. The refresh is requested only while the
    // sprite is running; otherwise just the address is set.
    if (!m_strPortraitUrl.empty()) {
        m_pPortrait->setDownloadUrl(m_strPortraitUrl);
        if (m_pPortrait->isRunning()) {
            m_pPortrait->refreshData();
        }
    }
    m_pLevel->setText(std::to_string(m_info.level));
    m_pPlayerLevel->setStringValue(std::to_string(m_info.level));
    updatePlayerDrunk();
}

void PlayerLayer::updatePlayerDrunk()
{
    // The bar is computed from the record's drunkenness and its maximum, so it undoes a value put
    // there by setDrunkValue().
    m_pDrunk->setPercent(TableRules::soberPercent(m_info.drunkenness, m_info.maxDrunkenness));
}

// ---------------------------------------------------------------- coins

long long PlayerLayer::shownCoins() const
{
    // Reads the number back from the label, so successive changes build on what the player sees
    // and not on the record.
    return labelNumber(m_pCoin->stringValue());
}

void PlayerLayer::setCoinLabel(long long coins)
{
    m_pCoin->setStringValue(std::to_string(coins));
}

void PlayerLayer::setPlayerCoin()
{
    // The own seat takes its coins from the store and the others from their record; changing
    // m_info.coins therefore has no effect on the own label.
    setCoinLabel(isOwnSeat() ? DataManager::GetInstance()->self.coins : m_info.coins);
}

void PlayerLayer::setplayerRefreshCoin(int delta)
{
    // Adds to the shown number with no floor at zero: 500 with -200 gives 300, and 100 with -300
    // gives -200. The record stays as it was.
    setCoinLabel(addClamped(shownCoins(), delta));
}

void PlayerLayer::updatePlayerCoin(int value)
{
    // Changes the record only. The label of another player's seat follows at the next
    // setPlayerCoin() or refreshPlayer().
    m_info.coins = value;
}

void PlayerLayer::refreshPlayer()
{
    setPlayerCoin();
    updatePlayerDrunk();
}

void PlayerLayer::setPaidCoin(int stake)
{
    const long long coins = shownCoins();
    // The label stops at 0 when the stake is at least the shown coins: 500 less 100 shows 400, 500
    // less 800 shows 0. The rising marker still carries the full stake.
    setCoinLabel(stake < coins ? coins - stake : 0);
    riseMarker(seatPlace(m_nRoomPos).anchor + kPaidOffset, kMinusPicture, kPaidLook, std::to_string(stake),
        kPaidRiseTime);
}

void PlayerLayer::riseMarker(const engine::Point& at, const char* first, const RisingMarker::Look& look,
    const std::string& digits, float seconds)
{
    // A marker that cannot be built costs only a warning; the caller's change to the label or bar
    // stands.
    if (!RisingMarker::rise(this, kMarkerZ, -1, at, first, look, digits, seconds)) {
        ENGINE_WARN("seat view: %s is missing", first);
    }
}

// ---------------------------------------------------------------- states

void PlayerLayer::setState(int state)
{
    // Only states 0 and 2 change the picture. For 2 the order matters: showCover() stops old
    // movement and hides the ready mark, so shaking and showReady() have to come after it.
    if (state == 0) {
        showCover();
    } else if (state == 2) {
        showCover();
        shakeCover();
        showReady();
    }
    // Another player's state goes into the store shared by all seats, where showWatch() reads it;
    // the latest call wins.
    if (!isOwnSeat()) {
        DataManager::GetInstance()->tableState = state;
    }
}

// Puts the seat back to a closed cup without dice. The actions are stopped before the position is
// set, since a shake still running would move the cup away again; full opacity undoes openCover().
void PlayerLayer::showCover()
{
    m_pDiceLayer->removeAllChildWidgets();
    m_pReady->setVisible(false);
    m_pWatch->setVisible(false);
    m_pCup->stopAllActions();
    m_pCup->setOpacity(255);
    m_pCup->setPosition(seatPlace(m_nRoomPos).cup);
}

void PlayerLayer::shakeCover()
{
    // Another player readying while the own player is ready already: no rattle under the own ears.
    if (!isOwnSeat() && DataManager::GetInstance()->self.roomState == 2) {
        // Returning here skips the movement as well as the sound.
        return;
    }
    MusicManager::GetInstance()->playEffect(kDiceMoveEffect);
    m_pCup->setOpacity(255);
    std::vector<engine::Action*> moves;
    for (float dx : kShakeMoves) {
        moves.push_back(engine::MoveBy::create(kShakeStep, engine::Point(dx, 0)));
    }
    // The four moves add up to 25 - 45 + 45 - 25 = 0, so each run ends where it began, and five
    // runs of 0.4 s take 2 s. A shake cut short leaves the cup off its place until showCover()
    // resets it.
    m_pCup->runAction(engine::Repeat::create(engine::Sequence::create(moves), kShakeRuns));
}

void PlayerLayer::showReady()
{
    m_pReady->setVisible(true);
    m_pWatch->setVisible(false);
    MusicManager::GetInstance()->playEffect(kReadyEffect);
}

void PlayerLayer::startGame()
{
    // Only the ready mark goes; the cup stays closed until openCover().
    m_pReady->setVisible(false);
}

void PlayerLayer::showWatch()
{
    DataManager* store = DataManager::GetInstance();
    // Nothing of this seat enters the condition: it combines the store's table state with the
    // local player's room state, so it must be called again when either changes.
    m_pWatch->setVisible(store->tableState == 3 && store->self.roomState == 0);
}

// ---------------------------------------------------------------- dice

void PlayerLayer::setDicList(const std::vector<int>& values)
{
    // Extra values are dropped because there are only kMaxDice offsets to place them. Faces are
    // not checked here but in openCover(), which also does the drawing.
    const size_t kept = std::min(values.size(), static_cast<size_t>(kMaxDice));
    m_vecDice.assign(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(kept));
}

void PlayerLayer::openCover()
{
    // The dice of one game, never stacked on an earlier showing.
    m_pDiceLayer->removeAllChildWidgets();
    const engine::Point cup = seatPlace(m_nRoomPos).cup;
    for (size_t i = 0; i < m_vecDice.size(); ++i) {
        const int face = m_vecDice[i];
        const std::string picture = "ui/room_shaizi" + std::to_string(face) + ".png";
        engine::Size size;
        // A face outside 1 to 6 or without a picture is skipped, but the others keep their own
        // offsets. With 3, 7, 5 the dice stand at (0, 20) and (32, 0), and the place at (-32, 0)
        // stays empty.
        if (face < 1 || face > 6 || !engine::Widget::pictureSize(picture, size)) {
            continue;
        }
        engine::ImageView* die = engine::ImageView::create(picture);
        die->setPosition(cup + kDiceOffsets[i]);
        // The face is also the die's tag, so two dice with the same face share one tag.
        m_pDiceLayer->addChildWidget(die, 0, face);
    }
    // The cup is made transparent rather than removed, as showCover() needs it for the next game.
    // Stopping its actions ends a shake still under way.
    m_pCup->stopAllActions();
    m_pCup->setOpacity(0);
}

// ---------------------------------------------------------------- bid bubble

void PlayerLayer::showNowCall(int count, int face, bool zhai)
{
    m_nCallCount = count;
    m_nCallFace = face;
    m_bCallZhai = zhai;
    m_pCall->setVisible(true);
    m_pCallDice->loadTexture(TableRules::facePicture(face));
    m_pCallCount->setText(std::to_string(count));
    m_pCallOne->setVisible(zhai);
    if (zhai) {
        MusicManager::GetInstance()->playEffect(kZhaiEffect);
    }
    // The mark is mirrored for the two positions whose bubble stands left of the anchor, those
    // with x offset -80 in kSeatPlaces.
    m_pCallNow->setFlipX(m_nRoomPos == 2 || m_nRoomPos == 3);
}

void PlayerLayer::closeNowCall()
{
    // Hides the bubble only; the stored count, face and zhai flag remain.
    m_pCall->setVisible(false);
}

// ---------------------------------------------------------------- turn count-down

void PlayerLayer::startCoundDown()
{
    // Ends an earlier count-down first, so a restart never leaves two animations or a clock still
    // sounding.
    endCoundDown();
    engine::SpriteBatch* animation = AnimationManager::GetInstance()->createAnimation("Animation", "daojishi",
        kCountDownFrames, kCountDownFrameTime, seatPlace(m_nRoomPos).anchor + kCountDownOffset, 1);
    if (animation != nullptr) {
        addChild(animation, kCountDownZ);
        m_countDown.reset(animation);
    }
    // The ticks do not depend on the animation: they are scheduled even when it could not be
    // created.
    m_nTick = kCountDownStart;
    schedule(schedule_selector(PlayerLayer::countDownTick), 1.0f);
}

void PlayerLayer::countDownTick(float dt)
{
    (void)dt;
    --m_nTick;
    // With one tick a second, zero is reached after kCountDownStart seconds. From then on each
    // tick plays the clock on the own seat, until endCoundDown() unschedules it.
    if (m_nTick <= 0 && isOwnSeat()) {
        m_clockHandle = MusicManager::GetInstance()->playEffect(kClockEffect);
    }
}

void PlayerLayer::endCoundDown()
{
    // Each step copes with there being nothing to end, so this may be called at any time, as
    // startCoundDown() does before every start.
    if (engine::Node* animation = m_countDown.get()) {
        animation->removeFromParent();
    }
    m_countDown.reset(nullptr);
    if (m_clockHandle != 0) {
        MusicManager::GetInstance()->stopEffect(m_clockHandle);
        m_clockHandle = 0;
    }
    unschedule(schedule_selector(PlayerLayer::countDownTick));
}

bool PlayerLayer::isCountingDown() const
{
    // The scheduled tick is itself the state, so this remains true after zero until endCoundDown()
    // is called.
    return isScheduled(schedule_selector(PlayerLayer::countDownTick));
}

// ---------------------------------------------------------------- result

void PlayerLayer::openCall(bool grab, int sex)
{
    engine::Widget* stamp = engine::LayoutReader::load(kOpenLayout);
    engine::Widget* grabOpen = stamp != nullptr ? stamp->findByName(kGrabOpenName) : nullptr;
    engine::Widget* open = stamp != nullptr ? stamp->findByName(kOpenName) : nullptr;
    // The stamp is attached only after both pictures are found, so a bad layout shows nothing and
    // plays no voice.
    if (grabOpen == nullptr || open == nullptr) {
        ENGINE_WARN("seat view: %s lacks %s or %s", kOpenLayout, kGrabOpenName, kOpenName);
        return;
    }
    // The layout holds both pictures; exactly one of them is left visible.
    grabOpen->setVisible(grab);
    open->setVisible(!grab);
    const SeatPlace& place = seatPlace(m_nRoomPos);
    stamp->setPosition(place.anchor + place.stamp);
    m_pGroup->addWidget(stamp);
    // Sex 0 selects the woman's voice and any other value the man's.
    const bool man = sex != 0;
    MusicManager::GetInstance()->playEffect(
        grab ? (man ? kGrabOpenManEffect : kGrabOpenWomanEffect) : (man ? kOpenManEffect : kOpenWomanEffect));
    // Every call loads its own stamp, which fades for 1 s and then removes itself, so no pointer
    // to it is kept.
    stamp->runAction(engine::Sequence::create({ engine::FadeOut::create(kStampFade), engine::RemoveSelf::create() }));
}

void PlayerLayer::showResult()
{
    // Only 1 (won) and 0 (lost) have a picture; any other result leaves the seat unchanged.
    if (m_nResult != 0 && m_nResult != 1) {
        return;
    }
    m_pWinOrLose->loadTexture(m_nResult == 1 ? "ui/room_ying.png" : "ui/room_shu.png");
    // Without this, the Hide of an earlier showing could end the new one too soon. A full showing
    // lasts 0.5 s of shrinking from 1.5 to 1 plus 1 s of rest.
    m_pWinOrLose->stopAllActions();
    m_pWinOrLose->setVisible(true);
    m_pWinOrLose->setScale(kResultStartScale);
    m_pWinOrLose->runAction(engine::Sequence::create({ engine::ScaleTo::create(kResultScaleTime, 1.0f),
        engine::Delay::create(kResultStay), engine::Hide::create() }));
}

void PlayerLayer::setPlayerResult(const PackageOpenPlayer& record)
{
    // Copies the round's figures into the record and leaves name, id and portrait alone. The
    // labels and the bar keep their old values until refreshPlayer() or updatePlayerInfo(), which
    // lets the result be animated first.
    m_info.level = record.level;
    m_info.coins = record.coins;
    m_info.charm = record.charm;
    m_info.drunkenness = record.drunkenness;
    m_info.maxDrunkenness = record.maxDrunkenness;
}

void PlayerLayer::setDrunkValue()
{
    // Fills the bar whatever the record says; the next updatePlayerDrunk() computes it again.
    m_pDrunk->setPercent(100);
}

void PlayerLayer::playDrunkCutAnimation(int percent, int cut)
{
    // Held in members because setValueOfDrunk() runs only after the delay.
    m_nPendingPercent = percent;
    m_nPendingCut = cut;
    // The bar sits inside the panel while the animation is a child of this layer, so its position
    // goes through world coordinates.
    const engine::Point bar = convertToNodeSpace(m_pDrunk->worldPosition());
    engine::SpriteBatch* animation = AnimationManager::GetInstance()->createAnimation(
        kSoberFolder, kSoberSheet, kSoberFrames, kSoberFrameCount, kSoberFrameTime, bar, 1);
    if (animation != nullptr) {
        addChild(animation, kMarkerZ);
    }
    // The bar changes after 2 s, while the 27 frames of 0.1 s run for 2.7 s, so it moves during
    // the last part of the animation.
    runAction(engine::Sequence::create(
        { engine::Delay::create(kSoberDelay), engine::CallFunc::create([this]() { setValueOfDrunk(); }) }));
}

void PlayerLayer::setValueOfDrunk()
{
    m_pDrunk->setPercent(m_nPendingPercent);
    // A cut of -1 means that the bar moves without a rising number.
    if (m_nPendingCut == -1) {
        return;
    }
    const SeatPlace& place = seatPlace(m_nRoomPos);
    riseMarker(place.anchor + place.drunkMarker, kDrunkPicture, kDrunkCutLook, std::to_string(m_nPendingCut),
        kDrunkRiseTime);
}

// ---------------------------------------------------------------- faces and chat

engine::Point PlayerLayer::pointIn(const engine::Node* node, const engine::Point& seatPoint) const
{
    return node->convertToNodeSpace(convertToWorldSpace(seatPoint));
}

void PlayerLayer::showFace(int face)
{
    // The face is added two levels up, not to the seat, so that kFaceZ orders it among the room's
    // own children. A seat not yet placed that deep shows none.
    engine::Node* room = getGrandparent();
    if (face < 1 || face > kFaceCount || room == nullptr) {
        return;
    }
    const int tag = kFaceTagBase + m_nRoomPos;
    // The tag depends on the position, so a new face replaces the one still playing there and
    // leaves other seats' faces alone.
    room->removeChildByTag(tag);
    const std::string number = std::to_string(face);
    const engine::Point at = pointIn(room, seatPlace(m_nRoomPos).anchor + kFaceOffset);
    // Face 5, for example, uses the sheet "5" with frames named "fc5": 2 frames of 0.2 s run
    // twice, 0.8 s in all.
    engine::SpriteBatch* animation = AnimationManager::GetInstance()->createAnimation(
        "Animation/faceAnimation", number, "fc" + number, kFaceFrames[face - 1], kFaceFrameTime, at, kFaceRuns);
    if (animation != nullptr) {
        room->addChild(animation, kFaceZ, tag);
    }
}

void PlayerLayer::showChat(const std::string& text, const std::string& senderName)
{
    const std::string shown = paddedChatText(text);
    // A seat shows one bubble at a time; a new message drops the old one together with its pending
    // removal.
    removeChildByTag(kChatTag);

    // Measured on one line; a wide text wraps at the bubble's width.
    const engine::Size line = engine::TextMetric::contentSize(shown, kChatFontSize);
    float textWidth = line.width;
    float textHeight = line.height;
    // Up to one unit over the wrap width still counts as one line. Beyond that the line count is
    // rounded up: at a wrap width of 200, a text 450 wide needs ceil(2.25) = 3 lines and three
    // times the line height.
    if (line.width >= kChatWrapWidth + 1) {
        const float lines = std::ceil(line.width / kChatWrapWidth);
        textWidth = kChatWrapWidth;
        textHeight = line.height * lines;
    }

    engine::Node* group = engine::Node::create();
    engine::NineSliceSprite* bubble = engine::NineSliceSprite::create(kChatBubblePicture);
    engine::Size bubbleSize(textWidth + kChatPadWidth, textHeight + kChatPadHeight);
    if (bubble != nullptr) {
        // The bubble never gets lower than its picture, so a one-line text does not squash the
        // picture's borders. When the picture is missing, the text is still shown at the computed
        // size.
        bubbleSize.height = std::max(bubbleSize.height, bubble->getOriginalSize().height);
        bubble->setPreferredSize(bubbleSize);
    }
    const engine::Size groupSize(bubbleSize.width + 10, bubbleSize.height);
    group->setContentSize(groupSize);
    const engine::Point centre(groupSize.width / 2, groupSize.height / 2);
    if (bubble != nullptr) {
        bubble->setPosition(centre);
        group->addChild(bubble);
    }
    engine::Label* label = engine::Label::create(shown, FontHepler::getLbFontName(), kChatFontSize,
        engine::Size(textWidth, textHeight + kChatLabelExtraHeight), engine::HorizontalAlignment::Left,
        engine::VerticalAlignment::Center);
    label->setColor(engine::Color3B { 0, 0, 0 });
    label->setPosition(centre);
    group->addChild(label, 1);

    const bool tailRight = m_nRoomPos == 1 || m_nRoomPos == 2;
    engine::Sprite* tail = engine::Sprite::create(tailRight ? kChatTailRight : kChatTailLeft);
    if (tail != nullptr) {
        tail->setAnchorPoint(engine::Point(0, 0.5f));
        // The tail is anchored at its left edge, on the lower edge of the group. For a bubble 130
        // wide it starts at 130 + 10 - 50 = 90 on the right side, or at 10 on the left.
        tail->setPosition(tailRight ? bubbleSize.width + 10 - 50 : 10, 0);
        group->addChild(tail);
    }
    // Positions 1 and 2 shift the group by half its width, so their x depends on the text: a group
    // 200 wide at position 1 stands at 390 - 100 = 290. The other positions have a fixed x.
    const float half = groupSize.width / 2;
    switch (m_nRoomPos) {
    case 0:
        group->setPosition(90, 366);
        break;
    case 1:
        group->setPosition(390 - half, 534);
        break;
    case 2:
        group->setPosition(768 - half, 366);
        break;
    default:
        // Position 3 comes here and gets (378 + 80, 114 + 90) = (458, 204).
        group->setPosition(seatPlace(m_nRoomPos).anchor + engine::Point(80, 90));
        break;
    }
    addChild(group, 0, kChatTag);
    group->runAction(engine::Sequence::create({ engine::Delay::create(kChatSeconds), engine::RemoveSelf::create() }));

    // The history receives the padded text, the same string as in the bubble, after the sender's
    // name and a colon.
    ChatHistoryLayer::addHistory(senderName + ":" + shown);
}

// ---------------------------------------------------------------- profile

void PlayerLayer::selectPlayer()
{
    MusicManager::GetInstance()->playEffect(MusicManager::kClickEffect);
    // The opener is optional, and calling an empty std::function would throw.
    if (profileOpener()) {
        profileOpener()(*this);
    }
}
