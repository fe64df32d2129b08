/*
 * Gives each test fresh views, stores and sound on top of the widget fixture. The client keeps
 * this state in singletons and static flags that outlive a test, so it is cleared both at set-up
 * and at tear-down.
 */
#include "ViewTestFixture.h"

#include "data/DataManager.h"
#include "data/GameResManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/RecordingSoundSystem.h"
#include "framework/MusicManager.h"
#include "framework/ViewManager.h"
#include "lobby/NotEnoughMoneyLayer.h"
#include "lobby/ShopLayer.h"

#include <memory>

void ViewTestFixture::resetStores()
{
    DataManager::destoryInstance();
    GameResManager::destoryInstance();
    // Records the stores held go back through the pool.
    engine::AutoreleasePool::shared().drain();
}

void ViewTestFixture::resetClientState()
{
    // Reset while the stores still exist; they go last, in resetStores().
    ViewManager::GetInstance()->reset();
    ShopLayer::m_bToBuyDiamond = false;
    NotEnoughMoneyLayer::m_bIsFastBuyToEnterShop = false;
    resetStores();
}

void ViewTestFixture::SetUp()
{
    WidgetTestFixture::SetUp();
    resetClientState();
    auto sound = std::make_unique<engine::RecordingSoundSystem>();
    // The pointer is taken before the move, which hands ownership to the sound system and leaves
    // the local empty. It serves sound() and effectPlays() while this backend stays the shared
    // one.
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

DataManager& ViewTestFixture::store()
{
    return *DataManager::GetInstance();
}

int ViewTestFixture::effectPlays(int effect) const
{
    // The effect must be a valid index of soundList; it is not checked here.
    const std::string file = MusicManager::soundList[effect];
    int count = 0;
    for (const engine::RecordingSoundSystem::Entry& e : m_sound->plays()) {
        // Matches the end of the path, so "a/click.mp3" counts for "click.mp3". The size test must
        // come first: with a path shorter than the name, the unsigned subtraction would wrap and
        // compare() would throw.
        const bool same = e.path.size() >= file.size()
            && e.path.compare(e.path.size() - file.size(), file.size(), file) == 0;
        // Checking the kind keeps other records of the same file, such as ones that are not plays
        // of an effect, out of the count.
        if (e.kind == engine::RecordingSoundSystem::Kind::EffectPlay && same) {
            ++count;
        }
    }
    return count;
}

int ViewTestFixture::clickCount() const
{
    return effectPlays(MusicManager::kClickEffect);
}
