#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Menu;
class MenuItem;
class Node;
class RenderTexture;
} // namespace engine

// The test driver's view of pictures, text, menus and drawing records.
//
// resetPictureServices() puts the image registry, the texture and frame caches, the scissor stack and
// the draw recorder back to a new process's state (the engine fixture calls it on every set-up).

void resetPictureServices();

// The first bytes of a PNG of w x h pixels: enough for the picture's size to be read from the file.
std::string pngBytes(uint32_t w, uint32_t h);

// Picture shown by a node: a sprite's frame or texture name, a nine-slice or batch node's picture, a
// picture menu item's normal picture; "" for nodes without one.
std::string pictureOf(const engine::Node* node);
// Text of a label or atlas label; "" for other nodes.
std::string textOf(const engine::Node* node);

// A menu item's visible state.
struct MenuItemState {
    bool enabled = false;
    bool selected = false;
    bool visible = false;
    std::string normal;   // picture names; "" when there is none
    std::string selectedPicture;
    std::string disabled;
    std::string shown;    // the picture on screen now
};
MenuItemState menuItemState(const engine::MenuItem* item);
// One line per item in child order: "Kind tag=T enabled|disabled [selected] normal=... shown=...".
std::string dumpMenu(const engine::Menu* menu);

// The caches, one name per line (textures in load order, frames sorted, then "list <path>" lines).
std::string dumpTextureCache();
std::string dumpFrameCache();
// Scissor operations, one per line: "push x,y,w,h -> x,y,w,h depth N" or "pop ...".
std::string dumpScissorRecords();
// Draws recorded into a render texture, one per line: "Kind picture at x,y colour r,g,b,a blend s,d".
std::string dumpRenderTexture(const engine::RenderTexture* target);
