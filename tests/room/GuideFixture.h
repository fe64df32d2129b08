#pragma once

// The tutorial rooms under test: the package's real layouts, fresh stores with the own player 1001,
// the real view manager showing views 1006 and 1007, every request recorded, the tutorial texts
// "guide<step>" reading "text <step>" (with the keys a test leaves out missing), and a card table of
// the four card types the tutorials know, in bar order 11, 1, 12, 13 (or fewer).
//
//     showTutorial(1006);                  // the view and its fade
//     tapWidget("btnReady");
//     EXPECT_EQ(layer()->getStep(), 101);

#include "common/ScreenFixture.h"
#include "data/DataManager.h"
#include "data/EventManager.h"
#include "data/GameResManager.h"
#include "data/HXmlParse.h"
#include "engine/ImageView.h"
#include "engine/LabelWidget.h"
#include "engine/Log.h"
#include "engine/MemoryUserDefaults.h"
#include "engine/RecordingSoundSystem.h"
#include "engine/Widget.h"
#include "engine/WidgetFinder.h"
#include "framework/FuncHelper.h"
#include "framework/MusicManager.h"
#include "framework/ViewManager.h"
#include "room/GuidePlayerLayer.h"
#include "widgets/BaseScene.h"
#include "widgets/PlayerGuideLayer.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace guidetest {

constexpr int32_t kOwnId = 1001;

inline void expectNear(const engine::Point& actual, const engine::Point& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 0.01) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01) << what;
}

// The world rectangle of a widget: its world position minus half its size, and its size.
inline engine::Rect worldRect(const engine::Widget* widget)
{
    const engine::Point at = widget->worldPosition();
    const engine::Size size = widget->size();
    return engine::Rect(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height);
}

inline void expectRect(const engine::Rect& actual, const engine::Rect& expected)
{
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 0.01);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 0.01);
    EXPECT_NEAR(actual.size.width, expected.size.width, 0.01);
    EXPECT_NEAR(actual.size.height, expected.size.height, 0.01);
}

class GuideFixture : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        engine::setLogEnabled(false);
        store().self.userId = kOwnId;
        store().self.nickname = "me";
        store().self.coins = 777;
    }

    // Tutorial texts for the steps from..to, but for the keys left out.
    static void loadTexts(int from, int to, const std::set<int>& leftOut = {})
    {
        for (int step = from; step <= to; ++step) {
            if (leftOut.count(step) == 0) {
                DataManager::GetInstance()->GuideTexts.set("guide" + std::to_string(step), text(step));
            }
        }
    }
    static std::string text(int step) { return "text " + std::to_string(step); }

    // A card table with the first `types` of the card types 11, 1, 12, 13, one level-1 card each.
    static void loadCards(int types)
    {
        static const int kTypes[] = { 11, 1, 12, 13 };
        static const char* const kImages[] = { "card_XJlv1", "card_QKlv1", "card_FJKlv1", "card_FYlv1" };
        std::string typeTable = "id^^cardtypeid^^name^^enabilitydesc^^valide";
        std::string cardTable
            = "cardid^^cardtypeid^^fightid^^name^^level^^star^^starlevel^^place^^image^^descript"
              "^^para1^^para2^^developlevel^^developtime^^developcoin^^developmoney^^factorylevel"
              "^^factorytime^^factorycoin";
        for (int i = 0; i < types; ++i) {
            const std::string type = std::to_string(kTypes[i]);
            typeTable += "```" + std::to_string(i + 1) + "^^" + type + "^^card" + type + "^^does^^1";
            cardTable += "```" + std::to_string(kTypes[i] * 100 + 1) + "^^" + type + "^^1^^card" + type
                + "^^1^^1^^1^^1^^" + kImages[i] + "^^does^^1^^0^^0^^0^^0^^0^^1^^1^^100";
        }
        HXmlParse::parserTxtWithString(1002, typeTable);
        HXmlParse::parserTxtWithString(1003, cardTable);
    }

    // The tutorial runs from its first frame on: `kShowSeconds` have gone when this returns.
    static constexpr double kShowSeconds = 1.1;
    void showTutorial(int view)
    {
        ViewManager::GetInstance()->showViewbyName(view);
        runSeconds(kShowSeconds);
    }

    // The stored tutorial progress ("guideIndex_5").
    static int progress() { return FuncHelper::getGuideIndex(5); }

    // A touch at a point: whether the tutorial filter took it.
    bool filterTakes(const engine::Point& at)
    {
        PlayerGuideLayer* filter = currentFilter();
        const TouchReport report = tap(at);
        return filter != nullptr && report.claimedBy(filter);
    }
    // A tap on a widget that must pass the filter and reach the widget.
    void tapThrough(const std::string& name)
    {
        PlayerGuideLayer* filter = currentFilter();
        const TouchReport report = tapWidget(name);
        EXPECT_FALSE(filter != nullptr && report.claimedBy(filter)) << name << " was taken by the filter";
        EXPECT_TRUE(report.claimed()) << name << " reached nothing";
    }
    virtual PlayerGuideLayer* currentFilter() const = 0;

    // The tutorial text and its next button start where the layout puts them; each step nudges them
    // further, the nudges adding up.
    struct Nudges
    {
        engine::Point textStart;
        engine::Point nextStart;
        engine::Point textBy;
        engine::Point nextBy;
    };
    Nudges nudgesFromHere() const
    {
        return { findWidget("taGuideText")->getPosition(), findWidget("btnNext")->getPosition(), {}, {} };
    }
    // Adds a step's nudges and expects the text and the button where all the nudges so far put them.
    void expectNudged(Nudges& nudges, const engine::Point& textBy, const engine::Point& nextBy) const
    {
        nudges.textBy = engine::Point(nudges.textBy.x + textBy.x, nudges.textBy.y + textBy.y);
        nudges.nextBy = engine::Point(nudges.nextBy.x + nextBy.x, nudges.nextBy.y + nextBy.y);
        expectNear(findWidget("taGuideText")->getPosition(),
            engine::Point(nudges.textStart.x + nudges.textBy.x, nudges.textStart.y + nudges.textBy.y),
            "text, nudged");
        expectNear(findWidget("btnNext")->getPosition(),
            engine::Point(nudges.nextStart.x + nudges.nextBy.x, nudges.nextStart.y + nudges.nextBy.y),
            "next button, nudged");
    }

    static engine::Point worldOf(const engine::Node* node)
    {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    // The text box's tail stands `offset` from the bubble picture.
    void expectTailAt(const engine::Node* tail, const engine::Point& offset) const
    {
        const engine::Point bubble = findWidget("imgGuideBg")->worldPosition();
        expectNear(worldOf(tail), engine::Point(bubble.x + offset.x, bubble.y + offset.y), "tail");
    }

    // A seat's bid bubble: its count and face picture ("6 x ui/room_dice4.png"), or "" while it is closed.
    static std::string bidBubble(GuidePlayerLayer* seat)
    {
        engine::Widget* count = engine::WidgetFinder::find(seat, "lblDiceCount");
        auto* label = dynamic_cast<engine::LabelWidget*>(count);
        auto* face = dynamic_cast<engine::ImageView*>(engine::WidgetFinder::find(seat, "imgDice"));
        if (label == nullptr || face == nullptr || !count->isVisibleWithAncestors()) {
            return std::string();
        }
        return label->text() + " x " + face->picture();
    }
};

// One tutorial's room: its scene, its view, the stored progress it starts from and the steps of its
// texts.
template <typename Scene>
class TutorialFixture : public GuideFixture
{
protected:
    struct Tutorial
    {
        const char* name;
        int view;
        int startProgress;
        int firstText;
        int lastText;
    };
    explicit TutorialFixture(const Tutorial& tutorial) : m_tutorial(tutorial) {}

    void SetUp() override
    {
        GuideFixture::SetUp();
        FuncHelper::setGuideIndex(5, m_tutorial.startProgress);
    }

    // The tutorial's texts (but for the keys left out) and cards, then its view.
    void start(int cardTypes = 4, const std::set<int>& textsLeftOut = {})
    {
        loadTexts(m_tutorial.firstText, m_tutorial.lastText, textsLeftOut);
        loadCards(cardTypes);
        showTutorial(m_tutorial.view);
        ASSERT_NE(layer(), nullptr) << "the " << m_tutorial.name << " is not the running scene";
    }

    static auto* layer()
    {
        auto* scene = dynamic_cast<Scene*>(views().getCurrentView());
        return scene != nullptr ? scene->getContentLayer() : nullptr;
    }
    PlayerGuideLayer* currentFilter() const override
    {
        return layer() != nullptr ? layer()->touchFilter() : nullptr;
    }

    // The dice counted so far after an open, as the count panel shows them.
    static std::string countedDice()
    {
        return dynamic_cast<engine::LabelWidget*>(layer()->countPanel()->findWidget("lblDiceCount"))->text();
    }

    // A guest of this session leaves by the back key: the home page opens with the stored progress as
    // it was, and the tutorial stops with its accelerometer off.
    void leaveEarly()
    {
        auto* guide = layer();
        ASSERT_NE(guide, nullptr);
        guide->retain();
        DataManager::GetInstance()->newGuest = true;
        views().getCurrentView()->Back();
        runSeconds(1.1);
        EXPECT_EQ(views().getCurrentViewType(), 1002);
        EXPECT_EQ(progress(), m_tutorial.startProgress);
        EXPECT_FALSE(guide->isRunning());
        EXPECT_FALSE(guide->isAccelerometerEnabled());
        guide->release();
    }

    // The tutorial has ended: its progress is stored and flushed at once, it sent no request and left
    // the table message it found in the queue, and the hall follows the fade.
    void expectEnded(int storedProgress, int flushesBefore)
    {
        EXPECT_EQ(progress(), storedProgress);
        EXPECT_GT(userDefaults().flushCount(), flushesBefore);
        EXPECT_EQ(userDefaults().unflushedKeys().count("guideIndex_5"), 0u);
        EXPECT_TRUE(requests.ids().empty()) << "the tutorial sent a request";
        EXPECT_EQ(DataManager::GetInstance()->roomMessageCount(), 1u) << "the tutorial took a table message";
        runSeconds(1.1);
        EXPECT_EQ(views().getCurrentViewType(), 1004);
    }

private:
    Tutorial m_tutorial;
};

} // namespace guidetest
