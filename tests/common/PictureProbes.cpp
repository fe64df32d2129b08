/*
 * Turns engine state into plain strings that a test can compare with a literal. The probes for
 * single nodes find out what kind of node they hold by trying dynamic casts in turn, and dumpMenu
 * builds its lines from the snapshot menuItemState takes of each item. The cache, scissor and
 * render texture dumps walk records the engine already keeps and write one line for each, in the
 * order the engine hands them over. The shared services keep their contents between calls, so a
 * dump shows everything since the last resetPictureServices().
 */
#include "PictureProbes.h"

#include <sstream>

#include "engine/AtlasLabel.h"
#include "engine/ImageRegistry.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/NineSliceSprite.h"
#include "engine/RenderRecorder.h"
#include "engine/RenderTexture.h"
#include "engine/ScissorStack.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatch.h"
#include "engine/SpriteFrameCache.h"
#include "engine/SpriteMenuItem.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

using namespace engine;

void resetPictureServices()
{
    SpriteFrameCache::shared().reset();
    TextureCache::shared().reset();
    ImageRegistry::shared().reset();
    ScissorStack::shared().reset();
    RenderRecorder::shared().reset();
}

std::string pngBytes(uint32_t w, uint32_t h)
{
    std::string out("\x89PNG\r\n\x1a\n", 8);
    // Appends a number with its highest byte first, as PNG stores them: 300 (0x12C) becomes 00 00
    // 01 2C. The counter is signed because the loop ends when it falls below zero.
    auto be32 = [&out](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) {
            out.push_back(static_cast<char>((v >> s) & 0xFF));
        }
    };
    // The IHDR data length: 4 bytes of width, 4 of height and the 5 bytes added last. The result
    // stops after those 13 bytes, 29 in all, with no checksum and no image data.
    be32(13);
    out += "IHDR";
    be32(w);
    be32(h);
    // The explicit length keeps the zero bytes. Built from the bare literal, the string would end
    // at the first zero and hold 2 bytes instead of 5.
    out += std::string("\x08\x06\x00\x00\x00", 5);
    return out;
}

std::string pictureOf(const Node* node)
{
    // The first cast that succeeds decides, so a node that fits several kinds is read as the
    // earliest one here. A null node fails every cast and gives "".
    if (const Sprite* s = dynamic_cast<const Sprite*>(node)) {
        return s->pictureName();
    }
    if (const NineSliceSprite* n = dynamic_cast<const NineSliceSprite*>(node)) {
        return n->pictureName();
    }
    if (const SpriteBatch* b = dynamic_cast<const SpriteBatch*>(node)) {
        // The texture is used unchecked, so a batch passed here must have one.
        return b->getTexture()->name();
    }
    if (const SpriteMenuItem* i = dynamic_cast<const SpriteMenuItem*>(node)) {
        return SpriteMenuItem::pictureNameOf(i->getNormalPicture());
    }
    if (const AtlasLabel* a = dynamic_cast<const AtlasLabel*>(node)) {
        return a->getCharacterMap();
    }
    return std::string();
}

std::string textOf(const Node* node)
{
    if (const Label* l = dynamic_cast<const Label*>(node)) {
        return l->getString();
    }
    if (const AtlasLabel* a = dynamic_cast<const AtlasLabel*>(node)) {
        return a->getString();
    }
    return std::string();
}

MenuItemState menuItemState(const MenuItem* item)
{
    MenuItemState s;
    // Without an item the defaults stand: all flags false and all names empty.
    if (item == nullptr) {
        return s;
    }
    s.enabled = item->isEnabled();
    s.selected = item->isSelected();
    s.visible = item->isVisible();
    if (const SpriteMenuItem* p = dynamic_cast<const SpriteMenuItem*>(item)) {
        s.normal = SpriteMenuItem::pictureNameOf(p->getNormalPicture());
        s.selectedPicture = SpriteMenuItem::pictureNameOf(p->getSelectedPicture());
        s.disabled = SpriteMenuItem::pictureNameOf(p->getDisabledPicture());
        // The pictures are tried as normal, selected, disabled, and a later visible one overwrites
        // an earlier one. With normal hidden and selected visible, shown is the selected picture's
        // name; with none visible it stays "".
        for (const Node* picture : { p->getNormalPicture(), p->getSelectedPicture(), p->getDisabledPicture() }) {
            if (picture != nullptr && picture->isVisible()) {
                s.shown = SpriteMenuItem::pictureNameOf(picture);
            }
        }
    }
    return s;
}

std::string dumpMenu(const Menu* menu)
{
    std::ostringstream o;
    for (const MenuItem* item : menu->items()) {
        const MenuItemState s = menuItemState(item);
        o << item->kindName() << " tag=" << item->getTag() << (s.enabled ? " enabled" : " disabled");
        if (s.selected) {
            o << " selected";
        }
        if (!s.visible) {
            o << " hidden";
        }
        // An empty normal name leaves out both picture fields, so items that are not picture items
        // end after their flags.
        if (!s.normal.empty()) {
            o << " normal=" << s.normal << " shown=" << s.shown;
        }
        o << "\n";
    }
    return o.str();
}

std::string dumpTextureCache()
{
    std::string out;
    for (const std::string& name : TextureCache::shared().names()) {
        out += name + "\n";
    }
    return out;
}

std::string dumpFrameCache()
{
    std::string out;
    for (const std::string& name : SpriteFrameCache::shared().frameNames()) {
        out += name + "\n";
    }
    for (const std::string& list : SpriteFrameCache::shared().loadedLists()) {
        out += "list " + list + "\n";
    }
    return out;
}

namespace {
std::string rectText(const Rect& r)
{
    std::ostringstream o;
    // Whole values print without a decimal point, so a rect at 10,20 of 300 by 40 reads
    // "10,20,300,40".
    o << r.origin.x << "," << r.origin.y << "," << r.size.width << "," << r.size.height;
    return o.str();
}
} // namespace

std::string dumpScissorRecords()
{
    std::ostringstream o;
    for (const ScissorStack::Record& r : ScissorStack::shared().records()) {
        o << (r.push ? "push " : "pop ") << rectText(r.requested) << " -> " << rectText(r.effective) << " depth "
          << r.depth << "\n";
    }
    return o.str();
}

std::string dumpRenderTexture(const RenderTexture* target)
{
    std::ostringstream o;
    for (const DrawRecord& d : target->draws()) {
        // The int() casts print colour parts as numbers. A byte-sized value streamed directly
        // would come out as a character, 65 as "A".
        o << d.kind << " " << d.picture << " at " << d.worldPosition.x << "," << d.worldPosition.y << " colour "
          << int(d.color.r) << "," << int(d.color.g) << "," << int(d.color.b) << "," << int(d.opacity) << " blend "
          << d.blend.source << "," << d.blend.destination << (d.customQuad ? " quad" : "") << "\n";
    }
    return o.str();
}
