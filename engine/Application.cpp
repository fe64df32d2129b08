/*
 * Keeps the latest constructed application reachable as the current one until it is destroyed.
 */
#include "engine/Application.h"

namespace engine {

namespace {
Application* g_current = nullptr;
}

Application::Application() { g_current = this; }

Application::~Application()
{
    // An older instance going away must not clear a newer one's registration.
    if (g_current == this) {
        g_current = nullptr;
    }
}

Application* Application::current() { return g_current; }

} // namespace engine
