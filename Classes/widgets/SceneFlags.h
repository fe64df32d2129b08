#pragma once

// The four flags of a scene. A new scene has every flag set; its creation step clears the ones it
// does not want, by name:
//
//     bool ShopScene::init()
//     {
//         SceneFlags flags;
//         flags.showChat = false;
//         return initWithContentLayer(m_pLayer, flags);
//     }
struct SceneFlags
{
    // Show the corner chat overlay.
    bool showChat = true;
    // Play the enter sound.
    bool playEnterSound = true;
    // Check for a new grade and finished missions on entering.
    bool checkGradeAndMission = true;
    // Go back to login when the connection drops (the scene then shows the network-error box).
    bool backToLogin = true;

    // Every flag cleared.
    static SceneFlags none()
    {
        SceneFlags flags;
        flags.showChat = false;
        flags.playEnterSound = false;
        flags.checkGradeAndMission = false;
        flags.backToLogin = false;
        return flags;
    }
};
