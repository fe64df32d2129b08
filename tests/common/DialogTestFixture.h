#pragma once

// Dialogs driven as a player would: the screen fixture's package, recorded requests and delivered
// answers, a view shown through the view manager, and the dialogs' interface texts equal to their keys
// unless a test sets them.

#include <gtest/gtest.h>

#include <string>

#include "common/ScreenFixture.h"
#include "common/WireEncoder.h"
#include "data/DataManager.h"
#include "engine/AtlasLabelWidget.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "framework/ViewManager.h"
#include "widgets/BaseScene.h"
#include "widgets/ImgMessageLayer.h"
#include "widgets/LoadingLayer.h"

class DialogTestFixture : public ScreenFixture
{
protected:
    static constexpr int kNoticeTag = BaseScene::kNoticeTag;

    void SetUp() override
    {
        ScreenFixture::SetUp();
        textsAsKeys({ "shopcoinnotenough", "staticshopfast", "staticentershop", "roomhappycoin",
            "roomnotenouchcoin1", "roomnotenouchcoin2", "roomxingjiulingtip", "roomlabatip", "roomquithead",
            "roomquitback", "roomhostlock", "roomhostunlock", "unlock", "locked", "cannotlock", "roomkick",
            "roomcardbody", "roombuysuccess", "roombuyfailed", "roomuseprop" });
    }

    // Shows a view without a fade and lets the switch happen.
    BaseScene* show(int view)
    {
        views().showViewbyName(view);
        step();
        return views().getCurrentView();
    }
    BaseScene* scene() const { return views().getCurrentView(); }

    // Adds a dialog to a parent (the current scene by default) and lets it enter.
    template <typename T>
    T* open(T* dialog, engine::Node* parent = nullptr, int z = 0)
    {
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr) {
            return nullptr;
        }
        (parent != nullptr ? parent : scene())->addChild(dialog, z);
        step();
        return dialog;
    }

    // Whether the atlas label of that name shows its digits in red, as a price the player cannot pay.
    bool redAtlas(const std::string& name) const
    {
        auto* label = findWidgetAs<engine::AtlasLabelWidget>(name);
        return label != nullptr && label->getColor() == engine::Color3B(255, 0, 0);
    }
    // The picture notice kind on the current scene, or -1.
    int pictureNotice() const
    {
        auto* notice = scene() != nullptr ? dynamic_cast<ImgMessageLayer*>(scene()->getChildByTag(kNoticeTag)) : nullptr;
        return notice != nullptr ? static_cast<int>(notice->getKind()) : -1;
    }
    // The busy indicator of the current scene, or null.
    LoadingLayer* busy() const
    {
        return scene() != nullptr ? dynamic_cast<LoadingLayer*>(scene()->getLoadingLayer()) : nullptr;
    }
};
