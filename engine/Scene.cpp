/*
 * Builds scene nodes that take their size from the director once, when they are constructed.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Scene* Scene::create()
{
    Scene* scene = new Scene();
    scene->autorelease();
    return scene;
}

Scene::Scene()
{
    m_anchor = Point(0.5f, 0.5f);
    m_ignoreAnchor = true;
    m_contentSize = Director::shared().visibleSize();
}

} // namespace engine
