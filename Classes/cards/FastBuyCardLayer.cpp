/*
 * Builds a dialog that sells cards of one type for diamonds, or points the player elsewhere when
 * the card cannot be bought. Creation stores the card and position, loads the layout and then
 * takes one of two branches, which fill the same places with either a slider and buy button or a
 * red tip and a way out. The chosen count is the shared state: the slider sets it, and the price
 * label and the request read it. The purchase answer is observed only between entering and leaving
 * the scene, and its arrival closes the dialog.
 */
#include "cards/FastBuyCardLayer.h"

#include <cmath>

#include "data/CardProduceInfo.h"
#include "data/CardType.h"
#include "data/DataManager.h"
#include "data/GameResCardFactory.h"
#include "data/GameResCardWareHourse.h"
#include "data/GameResManager.h"
#include "data/Notifications.h"
#include "engine/AtlasLabel.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/LabelWidget.h"
#include "engine/Layer.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/Make.h"
#include "engine/Menu.h"
#include "engine/NotificationCenter.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatch.h"
#include "engine/SpriteMenuItem.h"
#include "engine/Widget.h"
#include "engine/WidgetGroup.h"
#include "framework/AnimationManager.h"
#include "framework/FuncHelper.h"
#include "lobby/NotEnoughMoneyLayer.h"
#include "net/CardMessages.h"
#include "net/RequestSink.h"

namespace {
const char* const kLayout = "ui/fast_buy_card.json";
const char* const kTitleName = "lbTitle";
const char* const kCardName = "imgCard";
const char* const kUseName = "lbCardUse";
const char* const kEffectName = "lbCardEffect";
const char* const kBgName = "imgBg";
const char* const kCloseName = "btnClose";
const char* const kProduceName = "btnToProduce";
const char* const kBuyPlaceName = "btnConfig";
const char* const kSliderPlaceName = "imgSlider";

const char* const kSliderTrack = "ui/room_Ktiao02.png";
const char* const kSliderProgress = "ui/room_tiao01.png";
const char* const kSliderThumb = "ui/room_tiaoanniu.png";
const char* const kBubblePicture = "ui/room_txiaoqipao.png";
const char* const kButtonNormal = "ui/GY_an01.png";
const char* const kButtonPressed = "ui/GY_an02.png";
const char* const kDiamondPicture = "ui/GY_zuanshi.png";
const char* const kDigits = "ui/GY_jinbiSZ.png";
const char* const kFont = "黑体";
const char* const kConfirmText = "确认";
const char* const kFinishFolder = "Animation";
const char* const kFinishName = "card_produce_finish";
constexpr int kFinishFrames = 29;
constexpr float kFinishDelay = 0.04f;

// The card type whose effect line is not shown.
constexpr int kPlainCardType = 1;

const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

const std::string& uiText(const std::string& key)
{
    return DataManager::GetInstance()->UiTexts.get(key);
}
} // namespace

FastBuyCardLayer::FastBuyCardLayer() = default;

FastBuyCardLayer* FastBuyCardLayer::create(const CardInfo& card, const engine::Point& position)
{
    return engine::make<FastBuyCardLayer>(card, position);
}

// The card must be stored before intWithJsonTip runs, because that method searches the player's
// cards by the type held in m_card.
bool FastBuyCardLayer::init(const CardInfo& card, const engine::Point& position)
{
    setCardInfo(card);
    setCardPos(position);
    return intWithJsonTip();
}

bool FastBuyCardLayer::intWithJsonTip()
{
    if (!initWithColor()) {
        return false;
    }
    setDialogTouch(true);
    GameResManager* cards = GameResManager::getInstance();
    // The player's own card of this type replaces the catalogue copy, so the picture, effect,
    // level and price below belong to the owned card. The first match wins; without a match the
    // catalogue card stays.
    for (const CardProduceInfo& entry : cards->getMyCardList()) {
        const CardInfo* owned = entry.getCardInfo();
        if (owned != nullptr && owned->getCardTypeId() == m_card.getCardTypeId()) {
            m_card = *owned;
            break;
        }
    }

    engine::Widget* root = engine::LayoutReader::load(kLayout);
    if (root == nullptr) {
        return false;
    }
    auto* title = root->findAs<engine::LabelWidget>(kTitleName);
    auto* picture = root->findAs<engine::ImageView>(kCardName);
    auto* use = root->findAs<engine::LabelWidget>(kUseName);
    auto* effect = root->findAs<engine::LabelWidget>(kEffectName);
    engine::Widget* bg = root->findByName(kBgName);
    engine::Widget* closeButton = root->findByName(kCloseName);
    engine::Widget* produce = root->findByName(kProduceName);
    engine::Widget* buyPlace = root->findByName(kBuyPlaceName);
    engine::Widget* sliderPlace = root->findByName(kSliderPlaceName);
    // All nine widgets are checked together before anything is attached, so the code below and
    // both build methods use them without further null checks. A new widget name belongs in this
    // test and in the warning.
    if (title == nullptr || picture == nullptr || use == nullptr || effect == nullptr || bg == nullptr
        || closeButton == nullptr || produce == nullptr || buyPlace == nullptr || sliderPlace == nullptr) {
        ENGINE_WARN("%s lacks one of %s, %s, %s, %s, %s, %s, %s, %s, %s", kLayout, kTitleName, kCardName, kUseName,
                    kEffectName, kBgName, kCloseName, kProduceName, kBuyPlaceName, kSliderPlaceName);
        return false;
    }
    root->setAnchorPoint(engine::Point(0, 0));
    root->setPosition(engine::Point(0, 0));
    m_pPanel->addWidget(root);

    title->setText(uiText("cardfastbuytitle"));

    picture->loadTexture(m_card.getCommonImagePic());
    const engine::Size side = picture->size();
    // An empty picture would divide by zero. The two axes are scaled separately, so the result is
    // square whatever the shape: a 204 x 51 picture gets scales 0.5 and 2 and ends up 102 x 102.
    if (side.width > 0 && side.height > 0) {
        picture->setScaleX(kCardSide / side.width);
        picture->setScaleY(kCardSide / side.height);
    }

    // An unknown card type gives null here and an empty description in the text below.
    const CardType* type = cards->getCardTypeInfoByCardType(m_card.getCardTypeId());
    use->setFontSize(22);
    use->setText(FuncHelper::formatText(uiText("carduse"), { type != nullptr ? type->getEnabilityDesc() : std::string() }));

    effect->setFontSize(22);
    // The catalogue decides whether the card can still grow: if it has an entry for the same type
    // one level higher, the "not full" wording is chosen.
    const bool upgradable = cards->getCardInfoByCardTypeAndLevel(m_card.getCardTypeId(), m_card.getLevel() + 1) != nullptr;
    // The text is formatted in two steps: first the value and the level remark are joined, then
    // the result goes as one argument into the "cardeffect" text.
    const std::string effectText = FuncHelper::formatText(
        "%s  %s", { std::to_string(m_card.getPara1()), uiText(upgradable ? "fastbuycardnotfull" : "fastbuycardfull") });
    effect->setText(FuncHelper::formatText(uiText("cardeffect"), { effectText }));
    effect->setVisible(m_card.getCardTypeId() != kPlainCardType);

    // The menu has to exist and be placed before either build method runs, since makeButton
    // converts positions into its space and adds the item to it.
    m_pBuyMenu = engine::Menu::create();
    m_pBuyMenu->setPosition(engine::Point(0, 0));
    m_pBuyMenu->setHandlerPriority(kMenuPriority);
    root->addNode(m_pBuyMenu, 0, kMenuTag);

    setInsideWidget(bg);
    closeButton->onTouchEvent = [this](engine::Widget* sender, engine::WidgetTouchEvent event) { closeWin(sender, event); };
    produce->onTouchEvent = [this](engine::Widget* sender, engine::WidgetTouchEvent event) { toFactoryProduce(sender, event); };

    // Buying needs both an unlocked card and room in the warehouse. For a card that fails both
    // tests the lock wins, because buildWayOut is told only whether the card is locked.
    const bool unlocked = cards->isCardUnlock(m_card.getCardId());
    if (unlocked && cards->canHaveCardSpace(m_card)) {
        buildPurchase(root, sliderPlace, buyPlace);
    } else {
        buildWayOut(root, sliderPlace, buyPlace, !unlocked);
    }
    changePriorityWithMenu(kTouchPriority);
    // Both branches set m_pConfirm through makeButton. It is still null if the slider or a button
    // picture could not be created, and a dialog without its main button counts as failed.
    return m_pConfirm != nullptr;
}

// Replaces a placeholder widget of the layout with a menu item at the same spot that calls the
// given method on this dialog. On success the placeholder is removed, so the caller must not use
// it again; if a picture is missing the result is null and the placeholder stays.
engine::MenuItem* FastBuyCardLayer::makeButton(engine::Widget* place, void (FastBuyCardLayer::*action)())
{
    engine::Sprite* normal = engine::Sprite::create(kButtonNormal);
    engine::Sprite* pressed = engine::Sprite::create(kButtonPressed);
    engine::Sprite* disabled = engine::Sprite::create(kButtonPressed);
    if (normal == nullptr || pressed == nullptr || disabled == nullptr) {
        return nullptr;
    }
    engine::SpriteMenuItem* item = engine::SpriteMenuItem::create(normal, pressed, disabled);
    item->setCallback([this, action](engine::MenuItem*) { (this->*action)(); });
    // The placeholder's position must be read before its removal. It goes through world
    // coordinates because the item gets a different parent, the menu.
    item->setPosition(m_pBuyMenu->convertToNodeSpace(place->worldPosition()));
    place->removeFromParent(true);
    m_pBuyMenu->addChild(item, 0, kMenuTag);
    return item;
}

// Fills the dialog for a card that can be bought. The slider and the buy button are required, and
// returning early without them leaves m_pConfirm null, which makes intWithJsonTip fail. The
// bubble, the diamond and the price label are optional, so other methods test the stored bubble
// and label for null.
void FastBuyCardLayer::buildPurchase(engine::Widget* root, engine::Widget* sliderPlace, engine::Widget* buyPlace)
{
    m_pSlider = engine::Slider::create(kSliderTrack, kSliderProgress, kSliderThumb);
    if (m_pSlider == nullptr) {
        return;
    }
    m_pSlider->setMinimumValue(0);
    m_pSlider->setMaximumValue(kSliderMaximum);
    m_pSlider->setTouchPriority(kMenuPriority);

    const int free = calculateCanBuyNum();
    // The track is divided so that its left end means one card and its right end all free places.
    // With 11 free places a step is 100 / 10 = 10, the starting count is 11 / 2 = 5 and the thumb
    // stands at (5 - 1) x 10 = 40. A count below 2 puts the thumb in the middle.
    const double step = free < 2 ? kSliderMaximum : kSliderMaximum / (free - 1);
    m_nCount = free < 2 ? free : free / 2;
    const float value = m_nCount < 2 ? kSliderMaximum / 2 : static_cast<float>((m_nCount - 1) * step);
    m_pSlider->setValue(value);
    m_pSlider->setPosition(root->convertToNodeSpace(sliderPlace->worldPosition()));
    root->addNode(m_pSlider);
    // Only now: the first value is not a move.
    m_pSlider->onValueChanged = [this](engine::Slider* slider) { percentNumEvent(slider); };

    const engine::Size track = m_pSlider->getContentSize();
    const engine::Point at = m_pSlider->getPosition();
    engine::Sprite* bubble = engine::Sprite::create(kBubblePicture);
    if (bubble != nullptr) {
        // The x position is the track's left edge plus the value's share of its width. For a
        // slider at x 300 with a width of 200 and the value 40 that is 300 - 100 + 80 = 280.
        // percentNumEvent repeats this sum, so the two must change together.
        bubble->setPosition(engine::Point(at.x - 0.5f * track.width + track.width / kSliderMaximum * value,
                                          at.y + track.height + 5));
        engine::Label* count = engine::Label::create(std::to_string(m_nCount), kFont, 25);
        const engine::Size size = bubble->getContentSize();
        count->setPosition(engine::Point(size.width / 2, size.height / 2));
        // percentNumEvent finds the label again by this tag to rewrite the number.
        bubble->addChild(count, 0, kCountLabelTag);
        root->addNode(bubble);
        m_pCountBubble = bubble;
    }

    m_pConfirm = makeButton(buyPlace, &FastBuyCardLayer::sendBuyCardRequest);
    if (m_pConfirm == nullptr) {
        return;
    }
    const engine::Size size = m_pConfirm->getContentSize();
    if (engine::Sprite* diamond = engine::Sprite::create(kDiamondPicture)) {
        diamond->setPosition(engine::Point(0.5f * size.width - 70, 0.5f * size.height + 9));
        m_pConfirm->addChild(diamond);
    }
    m_pPriceLabel = engine::AtlasLabel::create("0", kDigits, 32, 40, '0');
    if (m_pPriceLabel != nullptr) {
        // Anchored at its left edge, the price grows to the right and keeps its distance from the
        // diamond however many digits it has.
        m_pPriceLabel->setAnchorPoint(engine::Point(0, 0.5f));
        m_pPriceLabel->setPosition(engine::Point(0.5f * size.width - 30, 0.5f * size.height));
        m_pPriceLabel->setScaleX(0.8f);
        m_pConfirm->addChild(m_pPriceLabel, 0, kPriceTag);
    }
    // The slider's placeholder can go only now that its position has been used. The price comes
    // last because it needs both the count and the label.
    sliderPlace->removeFromParent(true);
    refreshCardPrice();
}

// Fills the same places for a card that cannot be bought now. The locked flag picks the tip and
// the button's target together, so the text and the destination always agree.
void FastBuyCardLayer::buildWayOut(engine::Widget* root, engine::Widget* sliderPlace, engine::Widget* buyPlace,
                                   bool locked)
{
    GameResManager* cards = GameResManager::getInstance();
    std::string tip;
    if (locked) {
        const GameResCardFactory* factory = cards->getCardFactory();
        tip = FuncHelper::formatText(uiText("fastbuyfactorytip"), { factory != nullptr ? factory->getName() : std::string() });
    } else {
        const GameResCardWareHourse* warehouse = cards->getCardWareHourse();
        const std::string name = warehouse != nullptr ? warehouse->getName() : std::string();
        tip = FuncHelper::formatText(uiText("fastbuywarehousetip"), { name, name });
    }
    engine::Label* label = engine::Label::create(tip, kFont, 25);
    label->setColor(kRed);
    // The tip takes the slider's place, 10 units higher; the position is read before the
    // placeholder is removed below.
    label->setPosition(root->convertToNodeSpace(sliderPlace->worldPosition()) + engine::Point(0, 10));
    root->addNode(label);
    m_pTip = label;

    m_pConfirm = makeButton(buyPlace, locked ? &FastBuyCardLayer::toFactory : &FastBuyCardLayer::toWareHouse);
    if (m_pConfirm == nullptr) {
        return;
    }
    engine::Label* confirm = engine::Label::create(kConfirmText, kFont, 30);
    const engine::Size size = m_pConfirm->getContentSize();
    confirm->setPosition(engine::Point(size.width / 2, size.height / 2));
    m_pConfirm->addChild(confirm);
    sliderPlace->removeFromParent(true);
    // The produce button came with the layout and already has its handler. It is taken out here,
    // which leaves the confirm button as the one way to another screen.
    if (engine::Widget* produce = root->findByName(kProduceName)) {
        produce->removeFromParent(true);
    }
}

// Counts afresh from the current card list on each call, so slider moves and the buy button see
// changes in stock made while the dialog is open. With a capacity of 100, ten cards of 2 units and
// five of 4 units leave 100 - 20 - 20 = 60. An overfull warehouse gives a negative number, and a
// missing one counts as capacity 0.
int FastBuyCardLayer::calculateCanBuyNum() const
{
    GameResManager* cards = GameResManager::getInstance();
    const GameResCardWareHourse* warehouse = cards->getCardWareHourse();
    long long free = warehouse != nullptr ? warehouse->getCapacity() : 0;
    for (const CardProduceInfo& entry : cards->getMyCardList()) {
        // Entries without a card or with an id of 0 or less take up no room.
        if (entry.getCardId() > 0 && entry.getCardInfo() != nullptr) {
            free -= static_cast<long long>(entry.getCount()) * entry.getCardInfo()->getPlace();
        }
    }
    // The sum is kept in 64 bits so that count times place cannot overflow an int, and is limited
    // to the int range only here.
    return free < INT32_MIN ? INT32_MIN : (free > INT32_MAX ? INT32_MAX : static_cast<int>(free));
}

// Guards the divisions in calculateCardPrice; both rates must be above zero.
bool FastBuyCardLayer::hasRates() const
{
    const DataManager* store = DataManager::GetInstance();
    return store->coinsPerDiamond > 0 && store->minutesPerDiamond > 0;
}

int FastBuyCardLayer::calculateCardPrice() const
{
    if (!hasRates() || m_nCount <= 0) {
        return 0;
    }
    const DataManager* store = DataManager::GetInstance();
    // Coins and time are converted separately and added before rounding. Ten cards at 500 coins
    // and 90 seconds, with 1000 coins and 30 minutes per diamond, cost 5 + 900 / 1800 = 5.5, which
    // becomes 6 diamonds.
    const double diamonds = static_cast<double>(m_nCount) * m_card.getFactoryCoin() / store->coinsPerDiamond
        + static_cast<double>(m_nCount) * m_card.getFactoryTime() / (store->minutesPerDiamond * 60.0);
    // Narrowing to float first drops tiny rounding errors of the double sum: 3.0000000001 becomes
    // 3 and does not cost a fourth diamond.
    const double whole = std::ceil(static_cast<float>(diamonds));
    // Written as a negation so that a value that is not a number also gives 0.
    if (!(whole > 0)) {
        return 0;
    }
    // Converting a double beyond the int range is undefined, so large prices stop at INT32_MAX.
    return whole >= static_cast<double>(INT32_MAX) ? INT32_MAX : static_cast<int>(whole);
}

void FastBuyCardLayer::refreshCardPrice()
{
    if (m_pPriceLabel == nullptr) {
        return;
    }
    // calculateCardPrice gives 0 without rates, which would read as a free card, so the label is
    // emptied instead.
    if (!hasRates()) {
        m_pPriceLabel->setString("");
        return;
    }
    const int price = calculateCardPrice();
    m_pPriceLabel->setString(std::to_string(price));
    // Red marks a price above the player's diamonds, the same comparison that sends the buy button
    // to the shop.
    m_pPriceLabel->setColor(DataManager::GetInstance()->self.diamonds < price ? kRed : kWhite);
}

// Turns the slider's value back into a count, the reverse of the step in buildPurchase, then
// updates the bubble and the price.
void FastBuyCardLayer::percentNumEvent(engine::Slider* slider)
{
    const float value = slider->value();
    const float maximum = slider->maximumValue();
    const int free = calculateCanBuyNum();
    if (free >= 2) {
        // The 1 is there because the left end means one card, and the 0.5 rounds to the nearest
        // count. With 11 free places the value 46 gives 4.6 + 1 + 0.5 = 6.1, so 6 cards.
        m_nCount = static_cast<int>(static_cast<double>(value / (maximum / static_cast<float>(free - 1))) + 1 + 0.5);
    } else {
        // With one free place the choice is between 0 and 1, changing at the middle. With none,
        // the float division by zero gives infinity and the value divided by that is 0; an integer
        // division would not survive this.
        m_nCount = static_cast<int>(static_cast<double>(value / (maximum / static_cast<float>(free))) + 0.5);
    }
    // A negative number of free places can make the result negative.
    if (m_nCount < 0) {
        m_nCount = 0;
    }
    if (m_pCountBubble != nullptr) {
        if (auto* label = dynamic_cast<engine::Label*>(m_pCountBubble->getChildByTag(kCountLabelTag))) {
            label->setString(std::to_string(m_nCount));
        }
        const engine::Size track = slider->getContentSize();
        const engine::Point at = slider->getPosition();
        // Only x follows the thumb; the height set in buildPurchase is kept.
        m_pCountBubble->setPosition(engine::Point(at.x - 0.5f * track.width + track.width * value / kSliderMaximum,
                                                  m_pCountBubble->getPosition().y));
    }
    refreshCardPrice();
}

void FastBuyCardLayer::sendBuyCardRequest()
{
    // Room is checked again at the moment of buying, since the stock may have changed after the
    // dialog was built.
    if (calculateCanBuyNum() <= 0 || !hasRates()) {
        return;
    }
    const int price = calculateCardPrice();
    if (DataManager::GetInstance()->self.diamonds < price) {
        enterShop();
        return;
    }
    // A count of 0 has the price 0, and nothing is sent for it.
    if (price <= 0) {
        return;
    }
    UserCardBuyRequest request;
    request.cardTypeId = m_card.getCardTypeId();
    request.count = m_nCount;
    // Sending does not close the dialog; onSendBuyCardCallBack does that when the answer arrives.
    RequestSink::send(request);
    m_busy.start(kBusySeconds);
}

// Replaces this dialog with the one for missing diamonds. This dialog is passed to openOver, so
// its removal comes last.
void FastBuyCardLayer::enterShop()
{
    // Set before the dialog enters the scene: it takes the quick-purchase route from there.
    NotEnoughMoneyLayer::m_bIsFastBuyToEnterShop = true;
    NotEnoughMoneyLayer::openOver(this);
    removeFromParent(true);
}

void FastBuyCardLayer::onSendBuyCardCallBack(engine::Ref* result)
{
    (void)result;
    GameResManager::getInstance()->getMyCards();
    if (engine::Node* parent = getParent()) {
        // The animation is added to the parent because this dialog is about to leave the scene. It
        // takes the dialog's z-order, and m_cardPos is a position in the parent's space. If it
        // cannot be created, the dialog still closes.
        if (engine::SpriteBatch* finish = AnimationManager::GetInstance()->createAnimation(
                kFinishFolder, kFinishName, kFinishFrames, kFinishDelay, m_cardPos, 1)) {
            parent->addChild(finish, getZOrder());
        }
    }
    removeFromParent(true);
    m_busy.end();
}

void FastBuyCardLayer::toFactory()
{
    engine::NotificationCenter::shared().post(notify::GOTO_CARD_FACTORY);
    removeFromParent(true);
}

// The counterpart of toFactory for a card that is unlocked but has no room; buildWayOut chooses
// between the two.
void FastBuyCardLayer::toWareHouse()
{
    engine::NotificationCenter::shared().post(notify::GOTO_CARD_WAREHOUSE);
    removeFromParent(true);
}

void FastBuyCardLayer::toFactoryProduce(engine::Ref* sender, engine::WidgetTouchEvent event)
{
    (void)sender;
    // The handler is called for the other phases of a touch too; acting on the end alone posts the
    // notification once per tap.
    if (event != engine::WidgetTouchEvent::Ended) {
        return;
    }
    engine::NotificationCenter::shared().post(notify::GOTO_CARD_FACTORY_PRODUCE);
    removeFromParent(true);
}

void FastBuyCardLayer::enter()
{
    BaseModalLayer::enter();
    engine::NotificationCenter::shared().addObserver(
        this, callfuncO_selector(FastBuyCardLayer::onSendBuyCardCallBack), notify::EVENT_ACK_USER_CARD_BUY);
}

// Undoes the registration made in enter, so that no purchase answer is delivered to a dialog that
// has left the scene.
void FastBuyCardLayer::exit()
{
    engine::NotificationCenter::shared().removeAllObservers(this);
    BaseModalLayer::exit();
}
