/*
 * Drives the purchase handling of the resource manager with platform pay states, receipt answers
 * and goods requests, and checks what is shown, sent, played and stored. SetUp puts recorders in
 * place of the purchase hooks and the sound system; each test then calls the manager or posts an
 * event and compares the records in order. Answers are placed in the shared data before their
 * event is posted, since the event itself carries no result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BuildingStoreFixture.h"
#include "engine/RecordingSoundSystem.h"
#include "engine/FileAccess.h"
#include "engine/MemoryUserDefaults.h"
#include "framework/MusicManager.h"

namespace {

class Purchases : public BuildingStoreFixture
{
protected:
    void SetUp() override
    {
        BuildingStoreFixture::SetUp();
        auto sound = std::make_unique<engine::RecordingSoundSystem>();
        // Taken before the move, which leaves the local pointer empty. The sound system owns the
        // object; this pointer only reads its records.
        m_sound = sound.get();
        engine::SoundSystem::setShared(std::move(sound));
        GameResManager::PurchaseHooks hooks;
        // Every hook appends one line, so comparing shown checks the order of the calls as well as
        // their arguments.
        hooks.hideBusyIndicator = [this] { shown.push_back("hide busy"); };
        hooks.showPurchaseFailed = [this](const std::string& text) { shown.push_back("failed " + text); };
        hooks.showPictureNotice = [this](int kind) { shown.push_back("notice " + std::to_string(kind)); };
        hooks.successFinishPurchase = [this] { shown.push_back("platform done"); };
        GameResManager::setPurchaseHooks(hooks);
    }
    void TearDown() override
    {
        BuildingStoreFixture::TearDown();
        // m_sound must not be used after this point.
        engine::SoundSystem::setShared(nullptr);
    }

    std::vector<std::string> shown;
    engine::RecordingSoundSystem* m_sound = nullptr;
};

TEST_F(Purchases, StoreStatesOfThePlatform)
{
    struct Case
    {
        int state;
        std::vector<std::string> shown;
        std::vector<std::string> sent;
        int purchasingPosts;
    };
    // 450 bytes split as 200 + 200 + 50, hence the 3 expected for state 1. The same string serves
    // as the failure text in the last three cases.
    const std::string receipt(450, 'r');
    const Case cases[] = {
        { 0, {}, {}, 1 },
        { 1, {}, { "144:3" }, 0 }, // 450 bytes in pieces of at most 200
        { 2, { "hide busy" }, {}, 0 },
        { 3, { "hide busy" }, {}, 0 },
        { 5, { "hide busy" }, {}, 0 },
        { 9, { "hide busy" }, {}, 0 },
        { 4, { "hide busy", "failed " + receipt }, {}, 0 },
        { 10, { "hide busy", "failed " + receipt }, {}, 0 },
        { -1, { "hide busy", "failed " + receipt }, {}, 0 },
    };
    for (const Case& c : cases) {
        shown.clear();
        // The post count runs on across the cases, so each one checks only its own increase.
        const int before = postCount("PURCHASING_IN_APP_STORE");
        res().onGamePayState(c.state, receipt);
        EXPECT_EQ(c.shown, shown) << "state " << c.state;
        EXPECT_EQ(c.sent, takeSent()) << "state " << c.state;
        EXPECT_EQ(c.purchasingPosts, postCount("PURCHASING_IN_APP_STORE") - before) << "state " << c.state;
    }
}

TEST_F(Purchases, ReceiptAnswer)
{
    data().receiptResult = 2;
    engine::NotificationCenter::shared().post("EVENT_ACK_USER_BUY_ORDER");
    EXPECT_EQ((std::vector<std::string> { "hide busy", "notice 4" }), shown);
    EXPECT_TRUE(m_sound->plays().empty());
    // Checked before the successful answer, so the flag found at the end must come from that
    // answer.
    EXPECT_FALSE(userDefaults().getBool("shopped77"));

    shown.clear();
    data().receiptResult = 0;
    engine::NotificationCenter::shared().post("EVENT_ACK_USER_BUY_ORDER");
    EXPECT_EQ((std::vector<std::string> { "hide busy", "notice 3", "platform done" }), shown);
    // Fatal, because the next check reads the first play.
    ASSERT_EQ(1u, m_sound->plays().size());
    EXPECT_EQ(engine::FileAccess::shared().fullPath(MusicManager::soundList[GameResManager::kBoughtEffect]),
        m_sound->plays()[0].path);
    EXPECT_TRUE(userDefaults().getBool("shopped77"));
}

TEST_F(Purchases, GoodsRequestsRememberTheKind)
{
    res().getShopDiamondData();
    EXPECT_EQ(GameResManager::kGoodsDiamonds, res().getLastGoodsKind());
    res().getShopPropData();
    EXPECT_EQ(GameResManager::kGoodsProps, res().getLastGoodsKind());
    // Both requests go out as 225 and differ only in the number after it: 0 for diamonds, 1 for
    // props.
    EXPECT_EQ((std::vector<std::string> { "225:0", "225:1" }), takeSent());
}

} // namespace
