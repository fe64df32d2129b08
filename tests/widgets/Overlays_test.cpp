#include "common/ViewTestFixture.h"
#include "data/ChatInfo.h"
#include "data/DataManager.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/NineSliceSprite.h"
#include "engine/NotificationCenter.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "widgets/BaseScene.h"
#include "widgets/GameGuideLayer.h"
#include "widgets/LitterChatLayer.h"
#include "widgets/LitterMarqueeLayer.h"
#include "widgets/PlayerGuideLayer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::Point;

namespace {

MsgInfo hornLine(int priority, const std::string& name, const std::string& content)
{
    MsgInfo line;
    line.setPriority(priority);
    line.setSendUserName(name);
    line.setContent(content);
    return line;
}

class Overlays : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        LitterMarqueeLayer::resetPending();
    }
    void TearDown() override
    {
        LitterMarqueeLayer::resetPending();
        ViewTestFixture::TearDown();
    }

    std::vector<MsgInfo>& horns() { return DataManager::GetInstance()->hornList; }
    // Adds a line as the dispatcher does: in priority order, then the notice.
    void arrive(const MsgInfo& line)
    {
        auto& list = horns();
        auto at = list.begin();
        while (at != list.end() && at->getPriority() <= line.getPriority()) {
            ++at;
        }
        list.insert(at, line);
        engine::NotificationCenter::shared().post("LABA_MAG_UPDATE");
    }
    // A ticker on a scene of its own, placed at (100, 500).
    LitterMarqueeLayer* showTicker(bool hall)
    {
        LitterMarqueeLayer* ticker
            = hall ? LitterMarqueeLayer::createWithHall() : LitterMarqueeLayer::create();
        ticker->setPosition(100, 500);
        startSceneWith(ticker);
        return ticker;
    }
    // Leaves the screen the ticker is on.
    void leave() { runningScene()->removeAllChildren(); }
    // Steps one frame at a time until the ticker shows that text (false after `seconds`).
    bool stepUntilShown(const LitterMarqueeLayer* t, const std::string& text, double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 35) + 1; ++i) {
            if (t->getLabel()->getString() == text) {
                return true;
            }
            step();
        }
        return t->getLabel()->getString() == text;
    }
    // How far a label moves in one frame step.
    static constexpr float kStep = 160.0f / 35 + 0.01f;
    static float labelWidth(const LitterMarqueeLayer* t) { return t->getLabel()->getContentSize().width; }
    static float frameWidth(const LitterMarqueeLayer* t) { return t->getFrame()->getContentSize().width; }
    std::vector<std::string> contents()
    {
        std::vector<std::string> out;
        for (const MsgInfo& m : horns()) {
            out.push_back(m.getContent());
        }
        return out;
    }
};

} // namespace

TEST_F(Overlays, TickerScrollsEachLineAcrossAtOneHundredSixtyPointsASecond)
{
    const struct
    {
        bool hall;
        float frame;
    } sizes[] = { { false, 385 }, { true, 602 } };
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.frame);
        horns() = { hornLine(1, "ann", "hello table"), hornLine(2, "", "no sender") };
        LitterMarqueeLayer* ticker = showTicker(size.hall);
        ASSERT_TRUE(ticker->isScrolling());
        EXPECT_EQ(frameWidth(ticker), size.frame);
        EXPECT_EQ(ticker->getChildByTag(LitterMarqueeLayer::kFrameTag), ticker->getFrame());
        EXPECT_EQ(ticker->getLabel()->getString(), "ann:hello table");
        // It started just right of the frame (and has made the entering frame's step since).
        EXPECT_NEAR(ticker->getLabel()->getPositionX(), size.frame, kStep);
        EXPECT_EQ(ticker->getLabel()->getPositionY(), 19);
        const float width = labelWidth(ticker);
        ASSERT_GT(width, 0);
        EXPECT_FLOAT_EQ(ticker->getDuration(), (width + size.frame) / 160);
        // The viewport clips the text and takes no touch: a tap on the ticker reaches what lies below.
        EXPECT_TRUE(ticker->getViewport()->isClippingToBounds());
        EXPECT_FALSE(tap(Point(200, 519)).claimed());

        runSeconds(ticker->getDuration() - 0.1);
        EXPECT_EQ(contents(), (std::vector<std::string> { "hello table", "no sender" }));
        ASSERT_TRUE(stepUntilShown(ticker, "no sender", 0.2));
        // The first line has gone; the next starts at the right edge.
        EXPECT_EQ(contents(), std::vector<std::string> { "no sender" });
        EXPECT_NEAR(ticker->getLabel()->getPositionX(), size.frame, kStep);
        runSeconds(ticker->getDuration() + 0.1);
        EXPECT_TRUE(horns().empty());
        EXPECT_FALSE(ticker->isScrolling());
        leave();
        EXPECT_EQ(LitterMarqueeLayer::fPercent, -1);
    }
}

TEST_F(Overlays, ALineInterruptedAQuarterThroughResumesOnTheNextScreen)
{
    horns() = { hornLine(1, "ann", "first line of the horn"), hornLine(2, "bob", "second") };
    LitterMarqueeLayer* home = showTicker(false);
    const float width = labelWidth(home);
    const float duration = home->getDuration();
    runSeconds(duration / 4);
    const Point stoppedAt = home->getLabel()->getPosition();
    leave();

    // The stored fraction is exactly what was left of the way: about three quarters.
    const float left = (stoppedAt.x + width) / (width + 385);
    EXPECT_FLOAT_EQ(LitterMarqueeLayer::fPercent, left);
    EXPECT_NEAR(left, 0.75, 2.0 / 35 / duration);
    EXPECT_EQ(LitterMarqueeLayer::m_vMsgStopPos, stoppedAt);
    EXPECT_EQ(contents().size(), 2u);

    // The stage hall's wide ticker goes on with the same line, from where it stood, in the time left.
    LitterMarqueeLayer* hall = showTicker(true);
    EXPECT_EQ(hall->getLabel()->getString(), "ann:first line of the horn");
    EXPECT_NEAR(hall->getLabel()->getPositionX(), (width + 602) * left - width, kStep);
    EXPECT_FLOAT_EQ(hall->getLabel()->getPositionY(), stoppedAt.y);
    EXPECT_FLOAT_EQ(hall->getDuration(), (width + 602) / 160 * left);
    EXPECT_EQ(LitterMarqueeLayer::fPercent, -1);
    ASSERT_TRUE(stepUntilShown(hall, "bob:second", hall->getDuration() + 0.1));
    // The following line starts at the right edge, with its whole time.
    EXPECT_FLOAT_EQ(hall->getDuration(), (labelWidth(hall) + 602) / 160);
    EXPECT_NEAR(hall->getLabel()->getPositionX(), 602, kStep);
}

TEST_F(Overlays, LinesArrivingWhileALineScrollsAreNeitherCutNorLost)
{
    LitterMarqueeLayer* ticker = showTicker(false);
    EXPECT_FALSE(ticker->isScrolling());
    // Hidden: a new line starts at once.
    arrive(hornLine(5, "ann", "five"));
    ASSERT_TRUE(ticker->isScrolling());
    EXPECT_EQ(ticker->getLabel()->getString(), "ann:five");
    runSeconds(0.5);
    // A line that sorts before the one on screen waits; the running one goes on.
    arrive(hornLine(2, "bob", "two"));
    EXPECT_EQ(ticker->getLabel()->getString(), "ann:five");
    EXPECT_EQ(contents(), (std::vector<std::string> { "two", "five" }));
    runSeconds(ticker->getDuration());
    // The line that scrolled past is the one removed, so the newcomer is shown and not dropped.
    EXPECT_EQ(contents(), std::vector<std::string> { "two" });
    EXPECT_EQ(ticker->getLabel()->getString(), "bob:two");
    runSeconds(ticker->getDuration() + 0.05);
    EXPECT_TRUE(horns().empty());
    EXPECT_FALSE(ticker->isScrolling());
}

TEST_F(Overlays, AnInterruptedLineResumesOnlyWhileItIsStillFirst)
{
    horns() = { hornLine(5, "ann", "five") };
    showTicker(false);
    runSeconds(0.5);
    leave();
    ASSERT_GT(LitterMarqueeLayer::fPercent, 0);
    horns().insert(horns().begin(), hornLine(1, "bob", "one"));

    LitterMarqueeLayer* next = showTicker(false);
    EXPECT_EQ(next->getLabel()->getString(), "bob:one");
    EXPECT_NEAR(next->getLabel()->getPositionX(), 385, kStep);
    EXPECT_FLOAT_EQ(next->getDuration(), (labelWidth(next) + 385) / 160);
    // The earlier line comes again from the start: what was pending belonged to the other screen.
    ASSERT_TRUE(stepUntilShown(next, "ann:five", next->getDuration() + 0.1));
    EXPECT_NEAR(next->getLabel()->getPositionX(), 385, kStep);
    EXPECT_FLOAT_EQ(next->getDuration(), (labelWidth(next) + 385) / 160);
}

// ---------------------------------------------------------------- corner chat

namespace {

RecordRef<ChatInfo> chatLine(const std::string& name, const std::string& content)
{
    auto* record = new ChatInfo();
    record->senderName = name;
    record->content = content;
    return RecordRef<ChatInfo>(record);
}

BaseScene* chatScene()
{
    auto* scene = new BaseScene();
    scene->init();
    scene->autorelease();
    return scene;
}

} // namespace

TEST_F(Overlays, CornerChatShowsEachUnseenLineOnceAndFadesIt)
{
    auto& chats = DataManager::GetInstance()->allChats;
    chats = { chatLine("old", "seen before"), chatLine("a", "one"), chatLine("b", "two"),
        chatLine("c", "three") };
    chats[0]->notShownYet = false;

    BaseScene* first = chatScene();
    startScene(first);
    auto* chat = dynamic_cast<LitterChatLayer*>(first->getLitterChatLayer());
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->getParent(), first);
    EXPECT_EQ(chat->getZOrder(), BaseScene::kCornerChatZ);
    EXPECT_EQ(chat->getPosition(), Point(30, 80));
    const std::vector<std::string> expected = { "c:three", "b:two", "a:one" };
    const float heights[] = { 10, 50, 90 };
    for (int i = 0; i < LitterChatLayer::kLines; ++i) {
        EXPECT_EQ(chat->getLine(i)->getString(), expected[static_cast<size_t>(i)]);
        EXPECT_EQ(chat->getLine(i)->getPositionY(), heights[i]);
    }
    for (const auto& c : chats) {
        EXPECT_FALSE(c->notShownYet) << c->content;
    }
    runSeconds(1.9);
    EXPECT_EQ(chat->getLine(0)->getOpacity(), 255);
    runSeconds(1.0);
    const uint8_t fading = chat->getLine(0)->getOpacity();
    EXPECT_LT(fading, 255);
    EXPECT_GT(fading, 0);

    // A new line while the bottom one fades: it shows at full strength; the others stay as they were.
    chats.push_back(chatLine("d", "four"));
    first->loadLitterChat();
    EXPECT_EQ(chat->getLine(0)->getString(), "d:four");
    EXPECT_EQ(chat->getLine(0)->getOpacity(), 255);
    EXPECT_EQ(chat->getLine(1)->getString(), "b:two");
    runSeconds(4.1);
    EXPECT_EQ(chat->getLine(0)->getOpacity(), 0);

    // The next scene has nothing new to show.
    BaseScene* second = chatScene();
    startScene(second);
    runSeconds(1.5);
    auto* nextChat = dynamic_cast<LitterChatLayer*>(second->getLitterChatLayer());
    ASSERT_NE(nextChat, nullptr);
    for (int i = 0; i < LitterChatLayer::kLines; ++i) {
        EXPECT_EQ(nextChat->getLine(i)->getString(), "");
    }
}

// ---------------------------------------------------------------- tutorial touch filter

namespace {

class Tapped : public engine::Ref
{
public:
    void onTap(engine::Ref*) { ++taps; }
    int taps = 0;
};

} // namespace

TEST_F(Overlays, FilterLetsTouchesThroughOnlyInsideItsRectangles)
{
    Tapped allowed;
    Tapped blocked;
    engine::MenuItem* allowedItem
        = engine::MenuItem::create(engine::Size(100, 50), &allowed, menu_selector(Tapped::onTap));
    allowedItem->setPosition(200, 200);
    engine::MenuItem* blockedItem
        = engine::MenuItem::create(engine::Size(100, 50), &blocked, menu_selector(Tapped::onTap));
    blockedItem->setPosition(600, 200);
    engine::Menu* menu = engine::Menu::create({ allowedItem, blockedItem });
    menu->setPosition(0, 0);
    engine::Scene* scene = startSceneWith(menu);

    PlayerGuideLayer* filter = PlayerGuideLayer::create();
    scene->addChild(filter, 10000);
    filter->addTouchRect(allowedItem->worldBoundingBox());

    const struct
    {
        const char* what;
        Point at;
        int allowedTaps, blockedTaps;
        bool filterTakes;
    } cases[] = {
        { "inside the rectangle", Point(200, 200), 1, 0, false },
        { "on a control outside it", Point(600, 200), 1, 0, true },
        { "on nothing", Point(900, 600), 1, 0, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TouchReport report = tap(c.at);
        EXPECT_EQ(report.claimedBy(filter), c.filterTakes);
        EXPECT_EQ(allowed.taps, c.allowedTaps);
        EXPECT_EQ(blocked.taps, c.blockedTaps);
    }
    // A new tutorial step: the old rectangle closes, the new one opens.
    filter->clearTouchRect();
    filter->addTouchRect(blockedItem->worldBoundingBox());
    tap(Point(200, 200));
    tap(Point(600, 200));
    EXPECT_EQ(allowed.taps, 1);
    EXPECT_EQ(blocked.taps, 1);

    // Gone with its scene: nothing filters any more.
    filter->removeFromParent();
    EXPECT_EQ(dumpTouchHandlers().find("PlayerGuideLayer"), std::string::npos);
    tap(Point(200, 200));
    EXPECT_EQ(allowed.taps, 2);
}

TEST_F(Overlays, FilterDarknessStartsClearAndCutsTheHighlightOut)
{
    PlayerGuideLayer* filter = PlayerGuideLayer::create();
    startSceneWith(filter);
    engine::RenderTexture* darkness = filter->getDarkness();
    EXPECT_EQ(darkness->getZOrder(), PlayerGuideLayer::kDarknessZ);
    EXPECT_EQ(darkness->getPosition(), Point(480, 320));
    EXPECT_EQ(darkness->clearColor()[3], 0);
    EXPECT_NE(dumpTouchHandlers().find("-203 swallow PlayerGuideLayer"), std::string::npos);

    registerPicture("pic/profile_tishi.png", engine::Size(50, 50));
    filter->setHighlightRect(engine::Rect(100, 200, 300, 100));
    EXPECT_FLOAT_EQ(darkness->clearColor()[3], 0.8f);
    ASSERT_EQ(darkness->draws().size(), 1u);
    const engine::DrawRecord& hole = darkness->draws()[0];
    EXPECT_EQ(hole.picture, "pic/profile_tishi.png");
    EXPECT_EQ(hole.worldBox.origin, Point(100, 200));
    EXPECT_EQ(hole.worldBox.size, engine::Size(300, 100));
    EXPECT_EQ(hole.blend.source, engine::BlendFunc::kZero);
    EXPECT_EQ(hole.blend.destination, engine::BlendFunc::kOneMinusSourceAlpha);
}

// ---------------------------------------------------------------- speaking character

TEST_F(Overlays, SpeakingCharacterTypesOneCharacterEveryTwoHundredthsOfASecond)
{
    registerPicture("npc/guide.png", engine::Size(960, 640));
    GameGuideLayer* guide = GameGuideLayer::create();
    startSceneWith(guide);
    EXPECT_EQ(guide->npcSayPosY(), -1);

    guide->npcSay("你好ab");
    ASSERT_NE(guide->getSayNode(), nullptr);
    EXPECT_EQ(guide->npcSayPosY(), -150);
    EXPECT_EQ(guide->shownText(), "");
    step();
    step();
    EXPECT_EQ(guide->shownText(), "你好");
    // A second call while typing shows the whole text at once.
    guide->npcSay("你好ab");
    EXPECT_FALSE(guide->isTyping());
    EXPECT_EQ(guide->shownText(), "你好ab");

    guide->npcSayShow();
    runSeconds(0.25);
    EXPECT_EQ(guide->npcSayPosY(), 0);
    guide->npcSayClose();
    EXPECT_EQ(guide->npcSayPosY(), -1);
}
