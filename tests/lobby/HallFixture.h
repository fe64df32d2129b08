#pragma once

// The stage hall under test: the package's own layouts, the sample tables (stages 1 to 3, four card
// kinds) plus the two hall props, fresh stores, every request recorded, and answers encoded and handed
// to the real dispatcher.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ScreenFixture.h"
#include "common/WireEncoder.h"
#include "data/DataManager.h"
#include "data/GameResManager.h"
#include "data/HXmlParse.h"
#include "engine/AtlasLabel.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/ScrollPanel.h"
#include "framework/FuncHelper.h"
#include "framework/ViewManager.h"
#include "lobby/HallLayer.h"
#include "lobby/HallScene.h"

namespace halltest {

constexpr int kOwnId = 4242;

// The table types the loading screen reads the downloaded tables as.
constexpr int kCardTypeTable = 1002;
constexpr int kCardTable = 1003;
constexpr int kPropTable = 1005;
constexpr int kGateTable = 1007;

inline wire::WireEncoder propRow(int id, int count)
{
    return wire::WireEncoder().i32(id).i32(count);
}

// The own player's base data answer (3) with a stage level and a prop bag.
inline wire::WireEncoder baseData(int stageLevel, const std::vector<wire::WireEncoder>& props = {})
{
    return wire::WireEncoder()
        .i32(101).i32(102).i32(7).str("Captain").i32(103).i32(104).i32(55).i32(-1).i32(105).str("me.png")
        .strings8({})
        .records32(props)
        .records32({})
        .i32(stageLevel)
        .byte(0);
}

class HallFixture : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        const std::string tables = std::string(DICE_TEST_FIXTURES) + "/tables/";
        HXmlParse::parserTxt(kCardTypeTable, (tables + "ct.png").c_str());
        HXmlParse::parserTxt(kCardTable, (tables + "ci.png").c_str());
        HXmlParse::parserTxt(kPropTable, (tables + "ii.png").c_str());
        HXmlParse::parserTxt(kGateTable, (tables + "si.png").c_str());
        addProp(HallLayer::kSlotOneProp, "Hangover Cure", "prop_xingjiu.png");
        addProp(HallLayer::kHornProp, "Horn", "prop_laba.png");
        DataManager* data = DataManager::GetInstance();
        data->self.userId = kOwnId;
        data->self.stageLevel = 1;
        setProgress(123);
    }

    static void addProp(int id, const std::string& name, const std::string& picture)
    {
        std::string row = std::to_string(id) + "^^" + name + "^^" + name + " helps^^" + picture + "^^1^^1^^7^^1";
        RecordRef<PropInfo> prop(new PropInfo());
        prop->setData(row);
        DataManager::GetInstance()->propInfos.set("propinfo" + std::to_string(id), prop);
    }

    static void setProgress(int progress) { FuncHelper::setGuideIndex(FuncHelper::kFirstGameGuide, progress); }

    // Shows the hall through the view manager and lets its entry transition end.
    HallLayer* showHall()
    {
        views().showViewbyName(kViewHall);
        runFrames(3);
        auto* scene = dynamic_cast<HallScene*>(views().getCurrentView());
        return scene != nullptr ? scene->getContentLayer() : nullptr;
    }

    // Hands an answer to the dispatcher and lets a frame run.
    void deliver(int id, const wire::WireEncoder& body)
    {
        ScreenFixture::deliver(id, body);
        step();
    }

    template <typename T = engine::Widget>
    T* widget(const std::string& name) const
    {
        T* found = findWidgetAs<T>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The digits of an atlas label under a tag of a node, or "-" when there is none.
    static std::string digitsOf(engine::Node* holder, int tag)
    {
        auto* label = holder != nullptr ? dynamic_cast<engine::AtlasLabel*>(holder->getChildByTag(tag)) : nullptr;
        return label != nullptr ? label->getString() : "-";
    }
};

} // namespace halltest
