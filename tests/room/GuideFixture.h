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
#include "engine/LabelWidget.h"
#include "engine/Log.h"
#include "engine/MemoryUserDefaults.h"
#include "engine/RecordingSoundSystem.h"
#include "engine/Widget.h"
#include "framework/FuncHelper.h"
#include "framework/MusicManager.h"
#include "framework/ViewManager.h"
#include "widgets/PlayerGuideLayer.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace guidetest {

constexpr int32_t kOwnId = 1001;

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

    std::string labelText(const std::string& name) const
    {
        const auto* label = dynamic_cast<const engine::LabelWidget*>(findWidget(name));
        return label != nullptr ? label->text() : std::string("<no label " + name + ">");
    }
};

} // namespace guidetest
