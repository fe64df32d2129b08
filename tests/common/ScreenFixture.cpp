/*
 * Adds request recording, text keys and answer delivery to the view fixture, so a test can feed a
 * screen answers and read what it sends back.
 */
#include "ScreenFixture.h"

#include "common/MessageCases.h"
#include "data/DataManager.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "framework/ViewManager.h"
#include "widgets/BaseScene.h"
#include "widgets/MessageLayer.h"

void ScreenFixture::SetUp()
{
    ViewTestFixture::SetUp();
    // Comes after the base set-up, so that nothing installed there replaces this sink.
    requests.install();
}

void ScreenFixture::TearDown()
{
    ViewTestFixture::TearDown();
    // Last, so a test that quieted the log also keeps its tear-down quiet.
    engine::setLogEnabled(true);
}

void ScreenFixture::textsAsKeys(const std::vector<std::string>& keys)
{
    for (const std::string& key : keys) {
        store().UiTexts.set(key, key);
    }
}

void ScreenFixture::deliver(int id, const wire::WireEncoder& body)
{
    msgtest::deliver(id, body);
}

std::string ScreenFixture::noticeText()
{
    BaseScene* scene = views().getCurrentView();
    // A missing scene, a missing notice, a node of another kind or a notice without a label all
    // end as "".
    auto* notice = scene != nullptr ? dynamic_cast<MessageLayer*>(scene->getChildByTag(BaseScene::kNoticeTag)) : nullptr;
    return notice != nullptr && notice->getLabel() != nullptr ? notice->getLabel()->getString() : "";
}
