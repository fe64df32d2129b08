#include "ScreenFixture.h"

#include "common/MessageCases.h"
#include "data/DataManager.h"
#include "engine/Log.h"

void ScreenFixture::SetUp()
{
    ViewTestFixture::SetUp();
    requests.install();
}

void ScreenFixture::TearDown()
{
    ViewTestFixture::TearDown();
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
