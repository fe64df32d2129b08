/*
 * Sets up the loading scene around one content layer, then on entry starts the music and asks an
 * optional hook once whether a network is available.
 */
#include "framework/LoadScene.h"

#include "engine/Make.h"
#include "framework/LoadLayer.h"
#include "framework/MusicManager.h"
#include "framework/StartupLinks.h"

namespace {
constexpr int kLoadingMusic = 0;
}

LoadScene* LoadScene::create()
{
    return engine::make<LoadScene>();
}

bool LoadScene::init()
{
    if (!BaseScene::init()) {
        return false;
    }
    setSceneFlags(SceneFlags::none());
    m_pLayer = LoadLayer::create();
    if (m_pLayer == nullptr) {
        return false;
    }
    addChild(m_pLayer);
    return true;
}

void LoadScene::enter()
{
    BaseScene::enter();
    MusicManager::GetInstance()->playMusic(kLoadingMusic);
    const auto& networkAvailable = StartupLinks::links().networkAvailable;
    // Without an installed hook the network counts as available, so no box appears.
    if (networkAvailable && !networkAvailable()) {
        showNetErrorMsg();
    }
}
