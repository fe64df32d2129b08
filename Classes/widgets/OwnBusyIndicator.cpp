/*
 * Ties a wait to the indicator it started, by a weak reference that end compares with the scene's
 * present one.
 */
#include "widgets/OwnBusyIndicator.h"

#include "engine/Layer.h"
#include "framework/ViewManager.h"
#include "widgets/BaseScene.h"

void OwnBusyIndicator::start(int seconds)
{
    if (BaseScene* scene = ViewManager::GetInstance()->getCurrentView()) {
        scene->loadStart(true, seconds);
        m_pBusy.reset(scene->getLoadingLayer());
    }
}

void OwnBusyIndicator::end()
{
    BaseScene* scene = ViewManager::GetInstance()->getCurrentView();
    // Read before the reset below, which empties the reference.
    engine::Layer* own = m_pBusy.get();
    m_pBusy.reset(nullptr);
    if (scene != nullptr && own != nullptr && scene->getLoadingLayer() == own) {
        scene->loadEnd();
    }
}
