#include "framework/LoadScene.h"

#include "framework/LoadLayer.h"
#include "framework/MusicManager.h"
#include "framework/StartupLinks.h"

namespace {
constexpr int kLoadingMusic = 0;
}

LoadScene* LoadScene::create()
{
    auto* scene = new LoadScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool LoadScene::init()
{
    if (!BaseScene::init()) {
        return false;
    }
    // show chat, enter sound, grade and mission check, back to login
    setSceneFlags(false, false, false, false);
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
    if (networkAvailable && !networkAvailable()) {
        showNetErrorMsg();
    }
}
