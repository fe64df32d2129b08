#pragma once

#include <functional>
#include <string>
#include <vector>

class PlatformBridge;

// The client's composition root: the one place where each seam between the client's parts gets its
// default. A lower part (the connection, the stores) never reaches up to a screen or to the platform
// layer itself; it asks through a seam, and install() connects every seam to its piece:
//   - the request sink (the connection manager) and the connection's initial key (the app settings');
//   - the dispatcher's screens (the view manager and its current scene) and platform layer;
//   - the platform layer's bridge (the host's) and network delegate (the view manager);
//   - the purchase hooks of the building and card store (the current scene, the platform layer);
//   - the start-up links of the logo and loading screens;
//   - the notices' platform hooks (update page, leaving the game);
//   - the portrait preload's link to the portrait cache and its channel name source;
//   - the scenes' login window (the registered-account dialog);
//   - the stores' links (StoreLinks): player data, table downloads, sound effects, the preload keeper.
//
// GameApp::launch calls install(); calling it again puts every default back (the test wiring's reset
// does that before and after every test). A new seam is one row of the wiring's table, which both
// install() and seams() read. Drawing thread only.
class ClientWiring
{
public:
    static void install();

    // The host's bridge to the Java part (the JNI bridge on the device, the desktop's own on the
    // desktop), installed now and by every install(); not owned. Null: every Java call is skipped.
    static void setHostBridge(PlatformBridge* bridge);
    static PlatformBridge* hostBridge();

    // One seam as it stands: whether anything is installed, and whether it is the default install()
    // puts there.
    struct Seam
    {
        std::string name;
        std::function<bool()> isSet;
        std::function<bool()> isDefault;
    };
    // Every seam install() sets, in the order above.
    static std::vector<Seam> seams();
};
