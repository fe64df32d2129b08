/*
 * Shows an endlessly turning spinner that can block touches and end itself after a time. node and
 * createBigLoading only build the pictures; the startLoad overloads then switch the blocking, and
 * those given seconds also arm a time-out. The time-out is an action on this layer, found again by
 * its tag, and it ends the indicator through the owning scene where there is one.
 */
#include "widgets/LoadingLayer.h"

#include "engine/CallFunc.h"
#include "engine/Delay.h"
#include "engine/Make.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "framework/ViewManager.h"
#include "widgets/BaseScene.h"

namespace {
const char* const kSmallSpinner = "pic/loading.png";
const char* const kBigBacking = "pic/loadingdi.png";
const char* const kBigSpinner = "pic/loadingbig.png";
const engine::Point kCentre(480, 320);

void spin(engine::Sprite* sprite)
{
    sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(LoadingLayer::kTurnSeconds, 360)));
}
} // namespace

LoadingLayer::LoadingLayer() = default;

LoadingLayer::~LoadingLayer() = default;

LoadingLayer* LoadingLayer::node() { return engine::makeWith<LoadingLayer>(&LoadingLayer::initSmall); }

LoadingLayer* LoadingLayer::createBigLoading() { return engine::makeWith<LoadingLayer>(&LoadingLayer::initBig); }

bool LoadingLayer::initSmall()
{
    m_pSpinner = engine::Sprite::create(kSmallSpinner);
    if (m_pSpinner == nullptr) {
        return false;
    }
    m_pSpinner->setPosition(kCentre);
    // Only the small spinner carries the tag by which startLoad finds it, so a point passed to a
    // big indicator moves nothing.
    addChild(m_pSpinner, 0, kSpinnerTag);
    spin(m_pSpinner);
    return true;
}

bool LoadingLayer::initBig()
{
    engine::Sprite* backing = engine::Sprite::create(kBigBacking);
    m_pSpinner = engine::Sprite::create(kBigSpinner);
    // Both pictures are checked before either is added, so a failed creation leaves no half-built
    // indicator.
    if (backing == nullptr || m_pSpinner == nullptr) {
        m_pSpinner = nullptr;
        return false;
    }
    backing->setPosition(kCentre);
    addChild(backing);
    m_pSpinner->setPosition(kCentre);
    addChild(m_pSpinner);
    spin(m_pSpinner);
    return true;
}

void LoadingLayer::startLoad(bool block, int seconds)
{
    setBlockTouches(block);
    // Drops the time-out of an earlier call, so the wait starts anew: a second call with 10
    // seconds, made 5 seconds after the first, ends 15 seconds after the first.
    stopActionByTag(kTimeOutActionTag);
    engine::Action* timeOut = engine::Sequence::create({ engine::Delay::create(static_cast<float>(seconds)),
        engine::CallFunc::create(this, callfunc_selector(LoadingLayer::onTimeOut)) });
    timeOut->setTag(kTimeOutActionTag);
    runAction(timeOut);
}

void LoadingLayer::startLoad(bool block, int seconds, const engine::Point& point)
{
    if (engine::Node* spinner = getChildByTag(kSpinnerTag)) {
        spinner->setPosition(point);
    }
    startLoad(block, seconds);
}

// Arms no time-out and leaves one already running in place.
void LoadingLayer::startLoad()
{
    setBlockTouches(true);
}

void LoadingLayer::setBlockTouches(bool block)
{
    m_bBlockTouches = block;
    // Registered only while blocking and in the running scene.
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(block);
}

void LoadingLayer::onTimeOut()
{
    // The scene this indicator belongs to ends it, so a time-out can never take another scene's
    // indicator (during a scene change two scenes run).
    if (BaseScene* scene = dynamic_cast<BaseScene*>(getParent())) {
        // A scene may hold a different indicator than this child; then, as with a parent that is
        // no BaseScene, this layer removes only itself.
        if (scene->getLoadingLayer() == this) {
            scene->loadEnd();
            return;
        }
    }
    removeFromParent(true);
}

void LoadingLayer::exit()
{
    engine::Layer::exit();
    ViewManager::GetInstance()->clearResource();
}

bool LoadingLayer::touchBegan(engine::Touch* touch)
{
    (void)touch;
    // Claiming every touch, together with the swallowing set above, keeps it from the receivers
    // that come after this layer.
    return true;
}
