#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/DialogTestFixture.h"
#include "data/HallTypeInfo.h"
#include "engine/ImageView.h"
#include "engine/Layer.h"
#include "engine/Slider.h"
#include "framework/MusicManager.h"
#include "framework/ViewType.h"
#include "lobby/NotEnoughMoneyLayer.h"
#include "lobby/ShopBuyFastLayer.h"
#include "lobby/ShopLayer.h"
#include "room/GameConfigLayer.h"
#include "room/GameFaceLayer.h"
#include "room/GameMessageLayer.h"
#include "room/RoomBuyCoinLayer.h"
#include "room/RoomBuyItemLayer.h"
#include "room/RoomCardMsgBoxLayer.h"
#include "room/RoomCardTipsLayer.h"
#include "room/RoomHappyCoinLayer.h"
#include "room/RoomKickLayer.h"
#include "room/RoomRongyuLayer.h"
#include "room/RoomSettingLayer.h"
#include "room/RoomSoundSettingLayer.h"
#include "room/RoomWarningLayer.h"

namespace {

class RoomDialogsTest : public DialogTestFixture
{
protected:
    void SetUp() override
    {
        DialogTestFixture::SetUp();
        show(kViewRoom);
        table = engine::Layer::create();
        scene()->addChild(table);
        store().self.userId = 1001;
        store().coinsPerDiamond = 100;
    }

    // The message ids and their bodies' 32-bit numbers, "231 5000; 224 0 1 341 1" style (a 224's
    // leading byte included).
    std::string sentRequests() const
    {
        std::string out;
        for (const RecordingSink::Sent& s : requests.sent()) {
            out += (out.empty() ? "" : "; ") + std::to_string(s.id);
            wire::WireDecoder body = s.read();
            if (s.id == 224) {
                out += " " + std::to_string(body.byte());
            }
            while (body.left() >= 4) {
                out += " " + std::to_string(body.i32());
            }
        }
        return out;
    }

    engine::Layer* table = nullptr;
};

// The price of coins and of props: five times the entry fee at the exchange rate for the coin purchase,
// the coin shortfall at the rate for a prop, always rounded up to a whole diamond; red when the player
// has fewer diamonds; without a rate no price and nothing sent.
TEST_F(RoomDialogsTest, DiamondCostsOfTheRoomsPurchases)
{
    struct Case
    {
        std::string dialog; // "coins" or "prop <slot>"
        int feeOrCoins;     // the hall's entry fee for coins, the own coins for a prop
        int rate;
        int diamonds;
        std::string price; // the digit label of the coin purchase, the coins-short dialog's cost for a prop
        bool red;
        std::string after; // requests after "btnBuy", or the dialog it handed over to
    };
    const Case cases[] = {
        { "coins", 1000, 100, 50, "50", false, "231 5000" },
        { "coins", 1000, 100, 49, "50", true, "not enough diamonds" },
        { "coins", 1000, 300, 17, "17", false, "231 5000" },
        { "coins", 1000, 0, 50, "", false, "notice 1" },
        { "coins", 1000, -1, 50, "", false, "notice 1" },
        { "prop 2", 3999, 100, 0, "1", false, "coins short" },
        { "prop 2", 4000, 100, 0, "", false, "224 0 1 341 1" },
        { "prop 1", 22000, 10, 0, "100", false, "coins short" },
        { "prop 1", 23000, -1, 0, "", false, "224 0 1 321 1" },
        { "prop 1", 0, 0, 0, "0", false, "coins short" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog + " " + std::to_string(c.feeOrCoins) + " at " + std::to_string(c.rate));
        requests.clear();
        store().coinsPerDiamond = c.rate;
        store().self.diamonds = c.diamonds;
        store().pendingPurchaseKind = -1;
        NotEnoughMoneyLayer::m_bIsFastBuyToEnterShop = false;
        if (c.dialog == "coins") {
            store().hallInfo.entryFee = c.feeOrCoins;
            open(RoomBuyCoinLayer::create(), table, RoomBuyCoinLayer::kZOrder);
            EXPECT_EQ(labelText("taBuyCoin"), "roomnotenouchcoin15000roomnotenouchcoin2");
            EXPECT_EQ(atlasText("lblPrice"), c.price);
            EXPECT_EQ(redAtlas("lblPrice"), c.red);
            EXPECT_FALSE(findWidget("btnClose")->isVisible());
        } else {
            store().self.coins = c.feeOrCoins;
            RoomBuyItemLayer* dialog = RoomBuyItemLayer::create();
            ASSERT_NE(dialog, nullptr);
            dialog->setBuyItem(c.dialog == "prop 1" ? 1 : 2);
            open(dialog, table, RoomBuyItemLayer::kZOrder);
            EXPECT_EQ(labelText("taBuyItem"), c.dialog == "prop 1" ? "roomxingjiulingtip" : "roomlabatip");
            EXPECT_EQ(atlasText("lblPrice"), c.dialog == "prop 1" ? "23000" : "4000");
        }
        tapWidget("btnBuy");
        std::string after = sentRequests();
        if (ShopBuyFastLayer* shortOf = findKind<ShopBuyFastLayer>()) {
            after = "coins short";
            EXPECT_EQ(shortOf->getKind(), ShopTypeProp);
            EXPECT_EQ(std::to_string(shortOf->getDiamondCost()), c.price);
            EXPECT_EQ(shortOf->getParent(), table);
            EXPECT_TRUE(NotEnoughMoneyLayer::m_bIsFastBuyToEnterShop);
            EXPECT_EQ(findKind<RoomBuyItemLayer>(), nullptr);
            shortOf->removeFromParent(true);
        } else if (NotEnoughMoneyLayer* none = findKind<NotEnoughMoneyLayer>()) {
            after = "not enough diamonds";
            EXPECT_EQ(none->getParent(), table);
            EXPECT_EQ(findKind<RoomBuyCoinLayer>(), nullptr);
            none->removeFromParent(true);
        } else if (pictureNotice() >= 0) {
            after = "notice " + std::to_string(pictureNotice());
        }
        EXPECT_EQ(after, c.after);
        if (!requests.sent().empty()) {
            ASSERT_NE(busy(), nullptr);
            EXPECT_TRUE(busy()->isBlockTouches());
        }
        // A purchase that went ahead records its kind for the table's answer handlers.
        const int kind = c.after == "notice 1" ? -1 : (c.dialog == "coins" ? 0 : 1);
        EXPECT_EQ(store().pendingPurchaseKind, kind);
        table->removeAllChildren();
        scene()->removeChildByTag(kNoticeTag);
        ViewManager::GetInstance()->loadEnd();
        step();
    }
}

// The lock: the host asks for the other state and waits for the answer, which tells the result and
// closes the bubble; a guest is told that only the host may, and the bubble closes at once. An answer
// while the player is not the host changes nothing.
TEST_F(RoomDialogsTest, RoomLockByHostOrGuest)
{
    for (bool host : { true, false }) {
        for (bool locked : { false, true }) {
            for (int answer : host ? std::vector<int> { 0, 1, 2 } : std::vector<int> { 0 }) {
                SCOPED_TRACE(std::string(host ? "host" : "guest") + (locked ? " locked " : " open ") + std::to_string(answer));
                requests.clear();
                store().isHost = host;
                store().roomInfo.locked = locked;
                RoomSettingLayer* bubble = open(RoomSettingLayer::create(), table);
                ASSERT_NE(bubble, nullptr);
                EXPECT_EQ(bubble->getLockPicture()->picture(),
                          locked ? RoomSettingLayer::kLockedPicture : RoomSettingLayer::kOpenPicture);
                const int clicks = clickCount();
                tapWidget("btnLock");
                if (host) {
                    EXPECT_EQ(sentRequests(), "201 " + std::to_string(locked ? 0 : 1));
                    EXPECT_EQ(clickCount() - clicks, 1);
                    ASSERT_EQ(findKind<RoomSettingLayer>(), bubble);
                    bubble->retain();
                    deliver(201, wire::WireEncoder().i32(answer));
                    const char* notices[] = { "unlock", "locked", "cannotlock" };
                    EXPECT_EQ(noticeText(), notices[answer]);
                    const std::string picture = answer == 0 ? RoomSettingLayer::kOpenPicture
                        : answer == 1                      ? RoomSettingLayer::kLockedPicture
                        : locked                           ? RoomSettingLayer::kLockedPicture
                                                           : RoomSettingLayer::kOpenPicture;
                    EXPECT_EQ(bubble->getLockPicture()->picture(), picture);
                    bubble->release();
                    EXPECT_EQ(store().roomInfo.locked, answer == 1);
                } else {
                    EXPECT_EQ(sentRequests(), "");
                    EXPECT_EQ(noticeText(), locked ? "roomhostunlock" : "roomhostlock");
                    if (answer == 0) {
                        // Heard while not the host: a bubble that is up stays.
                        RoomSettingLayer* again = open(RoomSettingLayer::create(), table);
                        deliver(201, wire::WireEncoder().i32(1));
                        EXPECT_EQ(findKind<RoomSettingLayer>(), again);
                        EXPECT_EQ(again->getLockPicture()->picture(),
                                  locked ? RoomSettingLayer::kLockedPicture : RoomSettingLayer::kOpenPicture);
                        again->removeFromParent(true);
                    }
                }
                EXPECT_EQ(findKind<RoomSettingLayer>(), nullptr);
                scene()->removeChildByTag(kNoticeTag);
                step();
            }
        }
    }
}

// The bubble opens the sound settings beside itself and closes; a touch outside its picture closes it.
TEST_F(RoomDialogsTest, BubbleOpensTheSoundSettingsAndClosesOnATouchOutside)
{
    open(RoomSettingLayer::create(), table);
    const int clicks = clickCount();
    tapWidget("btnSound");
    EXPECT_EQ(findKind<RoomSettingLayer>(), nullptr);
    RoomSoundSettingLayer* sound = findKind<RoomSoundSettingLayer>();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->getParent(), table);
    EXPECT_EQ(sound->getZOrder(), RoomSettingLayer::kSoundSettingZ);
    EXPECT_EQ(clickCount() - clicks, 1);

    table->removeAllChildren();
    open(RoomSettingLayer::create(), table);
    // A corner of the bubble, away from its buttons.
    tap(findWidget("imgSettingBubble")->worldPosition() + engine::Point(80, 110));
    EXPECT_NE(findKind<RoomSettingLayer>(), nullptr);
    tap(engine::Point(100, 100));
    EXPECT_EQ(findKind<RoomSettingLayer>(), nullptr);
}

// The warning names twice the current hall type's wager, or keeps its layout's text without one.
TEST_F(RoomDialogsTest, LeaveWarningNamesTheCost)
{
    auto* hallType = new HallTypeInfo();
    hallType->setWager(300);
    store().hallTypes[7] = RecordRef<HallTypeInfo>(hallType);
    store().currentHallId = 7;
    open(RoomWarningLayer::create(), table);
    EXPECT_EQ(labelText("taWarningMsg"), "roomquithead600roomquitback");
    const int clicks = clickCount();
    tapWidget("btnquxiao");
    EXPECT_EQ(findKind<RoomWarningLayer>(), nullptr);
    EXPECT_EQ(clickCount() - clicks, 1);

    store().currentHallId = 8;
    open(RoomWarningLayer::create(), table);
    EXPECT_EQ(labelText("taWarningMsg"), "");
}

// The sliders start at the volumes and set them as they move.
TEST_F(RoomDialogsTest, SoundSlidersFollowAndSetTheVolumes)
{
    registerPicture(RoomSoundSettingLayer::kTrackPicture, engine::Size(300, 24));
    MusicManager::GetInstance()->setMusicVolume(0.456f);
    MusicManager::GetInstance()->setEffectVolume(1.0f);
    RoomSoundSettingLayer* settings = open(RoomSoundSettingLayer::create(), table);
    ASSERT_NE(settings, nullptr);
    engine::Slider* music = settings->getMusicSlider();
    EXPECT_FLOAT_EQ(music->value(), 45);
    EXPECT_FLOAT_EQ(settings->getEffectSlider()->value(), 100);
    EXPECT_EQ(music->touchPriority(), RoomSoundSettingLayer::kSliderPriority);
    const engine::Point at = findWidget("imgYinyue")->worldPosition();
    const engine::Point placed = music->convertToWorldSpaceAR(engine::Point(0, 0));
    EXPECT_NEAR(placed.x, at.x, 0.01f);
    EXPECT_NEAR(placed.y, at.y, 0.01f);

    // The left quarter of the track.
    drag(at, at + engine::Point(-75, 0));
    EXPECT_NEAR(MusicManager::GetInstance()->getMusicVolume(), 0.25f, 0.01f);
    const engine::Point effects = findWidget("imgYinxiao")->worldPosition();
    drag(effects, effects + engine::Point(-150, 0));
    EXPECT_NEAR(MusicManager::GetInstance()->getEffectVolume(), 0.0f, 0.01f);

    const int clicks = clickCount();
    tapWidget("btnClose");
    EXPECT_EQ(findKind<RoomSoundSettingLayer>(), nullptr);
    EXPECT_EQ(clickCount() - clicks, 1);
}

// The standard dialogs close on a touch outside their background and keep one on it; their texts come
// from the interface texts, the free-coins text from the store when the notice is made.
TEST_F(RoomDialogsTest, NoticesTheirTextsAndTheirInsideArea)
{
    store().UiTexts.set("roomhappycoin", "%d left, %d coins");
    store().happyCoinByte = 2;
    store().happyCoins = 500;
    RoomHappyCoinLayer* happy = open(RoomHappyCoinLayer::create(), table, 1000);
    store().happyCoinByte = -1;
    step();
    EXPECT_EQ(labelText("taContent"), "2 left, 500 coins");
    ASSERT_NE(happy->getInsideNode(), nullptr);
    EXPECT_EQ(happy->getInsideNode()->getContentSize(), findWidget("imgBg")->size());
    tap(findWidget("imgBg")->worldPosition() + engine::Point(0, 100));
    EXPECT_EQ(findKind<RoomHappyCoinLayer>(), happy);
    tap(engine::Point(20, 20));
    EXPECT_EQ(findKind<RoomHappyCoinLayer>(), nullptr);

    open(RoomKickLayer::create(), table);
    EXPECT_EQ(labelText("taContent"), "roomkick");
    tapWidget("btnOK");
    EXPECT_EQ(findKind<RoomKickLayer>(), nullptr);

    open(RoomRongyuLayer::create(), table);
    tapWidget("btnClose");
    EXPECT_EQ(findKind<RoomRongyuLayer>(), nullptr);

    open(RoomCardMsgBoxLayer::create(), table);
    EXPECT_EQ(labelText("taCardMsg"), "roomcardbody");
    tapWidget("btnquxiao");
    EXPECT_EQ(findKind<RoomCardMsgBoxLayer>(), nullptr);
    open(RoomCardMsgBoxLayer::create(), table);
    tapWidget("btnqueren");
    EXPECT_TRUE(store().warehouseUpgradeTab);
    step();
    EXPECT_EQ(views().getCurrentViewType(), kViewCardFactory);
}

// A tip is at most 200 wide, over as many lines as it needs; a touch outside it closes it.
TEST_F(RoomDialogsTest, CardTipWrapsAt200)
{
    struct Case
    {
        size_t characters; // one-byte characters, 10 pixels each at size 20
        float width;
        int lines;
    };
    const Case cases[] = { { 45, 200, 3 }, { 20, 200, 1 }, { 21, 200, 2 }, { 5, 50, 1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.characters);
        RoomCardTipsLayer* tip = open(RoomCardTipsLayer::create(), table);
        tip->showTips(2, std::string(c.characters, 'a'));
        EXPECT_FLOAT_EQ(tip->getTextWidth(), c.width);
        EXPECT_EQ(tip->getLineCount(), c.lines);
        ASSERT_NE(tip->getTipGroup(), nullptr);
        EXPECT_EQ(tip->getTipGroup()->getPosition(), engine::Point(240, 110));
        tip->removeFromParent(true);
    }
    RoomCardTipsLayer* tip = open(RoomCardTipsLayer::create(), table);
    tip->showTips(0, "tip");
    EXPECT_EQ(dumpTouchHandlers().find("-203 swallow RoomCardTipsLayer") != std::string::npos, true)
        << dumpTouchHandlers();
    // The tip stands on the middle of its lower edge at (135, 110): a tap near its top keeps it, a tap
    // just below it closes it.
    const engine::Size group = tip->getTipGroup()->getContentSize();
    tap(engine::Point(135 + group.width / 2 - 4, 110 + group.height - 4));
    EXPECT_NE(findKind<RoomCardTipsLayer>(), nullptr) << "a tap on the tip";
    tap(engine::Point(135, 106));
    EXPECT_EQ(findKind<RoomCardTipsLayer>(), nullptr) << "a tap below the tip";
}

// The three empty frames are window frames of 15 rows that take every touch.
TEST_F(RoomDialogsTest, EmptyFramesAreFifteenRowWindows)
{
    const std::vector<BaseModalLayer* (*)()> makers = {
        [] { return static_cast<BaseModalLayer*>(GameConfigLayer::create()); },
        [] { return static_cast<BaseModalLayer*>(GameFaceLayer::create()); },
        [] { return static_cast<BaseModalLayer*>(GameMessageLayer::create()); },
    };
    for (auto make : makers) {
        BaseModalLayer* frame = make();
        ASSERT_NE(frame, nullptr);
        open(frame, table);
        EXPECT_EQ(frame->getPosition(), engine::Point(126, (428 - 20 * 15) / 2));
        EXPECT_TRUE(tap(engine::Point(480, 320)).claimedBy(frame));
        frame->removeFromParent(true);
        EXPECT_EQ(scene()->getChildByTag(BaseModalLayer::kMaskTag), nullptr);
    }
}

} // namespace
