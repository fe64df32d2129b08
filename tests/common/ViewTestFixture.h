#pragma once

#include "WidgetTestFixture.h"

#include <string>
#include <vector>

namespace engine {
class RecordingSoundSystem;
}

class DataManager;
class ViewManager;

// The widget test driver with the client's scene state fresh for each test: no current view in the
// view manager, an empty session store and building store, the shop's diamond-page and quick-purchase
// flags clear, and a new recording sound backend whose effect plays the test can count.
class ViewTestFixture : public WidgetTestFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    static ViewManager& views();
    static DataManager& store();
    // The session store and the building store back to a new session's, what they held drained.
    static void resetStores();

    engine::RecordingSoundSystem& sound() const { return *m_sound; }
    // How often a sound effect (an index of the music manager's list) was played since set-up.
    int effectPlays(int effect) const;
    // How often the button click (sound effect 5) was played since set-up.
    int clickCount() const;

private:
    static void resetClientState();

    engine::RecordingSoundSystem* m_sound = nullptr;
};
