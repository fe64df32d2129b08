#include "ViewTestFixture.h"

#include "data/DataManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/RecordingSoundSystem.h"
#include "framework/MusicManager.h"
#include "framework/ViewManager.h"
#include "lobby/NotEnoughMoneyLayer.h"
#include "lobby/ShopLayer.h"

#include <memory>

void ViewTestFixture::resetClientState()
{
    ViewManager::GetInstance()->reset();
    ShopLayer::m_bToBuyDiamond = false;
    NotEnoughMoneyLayer::m_bIsFastBuyToEnterShop = false;
    DataManager::destoryInstance();
    // Records the store held go back through the pool.
    engine::AutoreleasePool::shared().drain();
}

void ViewTestFixture::SetUp()
{
    WidgetTestFixture::SetUp();
    resetClientState();
    auto sound = std::make_unique<engine::RecordingSoundSystem>();
    m_sound = sound.get();
    engine::SoundSystem::setShared(std::move(sound));
}

void ViewTestFixture::TearDown()
{
    // Scenes end first, so their exit steps still find the view manager as they left it.
    WidgetTestFixture::TearDown();
    resetClientState();
}

ViewManager& ViewTestFixture::views()
{
    return *ViewManager::GetInstance();
}

int ViewTestFixture::clickCount() const
{
    const std::string click = MusicManager::soundList[MusicManager::kClickEffect];
    int count = 0;
    for (const engine::RecordingSoundSystem::Entry& e : m_sound->plays()) {
        const bool isClick = e.path.size() >= click.size()
            && e.path.compare(e.path.size() - click.size(), click.size(), click) == 0;
        if (e.kind == engine::RecordingSoundSystem::Kind::EffectPlay && isClick) {
            ++count;
        }
    }
    return count;
}
