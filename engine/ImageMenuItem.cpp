/*
 * Turns picture file names into sprites for a menu item. The normal picture is required, while the
 * other two go through optionalPicture, which gives null both for an empty name and for a file
 * that fails to load. The setters load first and replace afterwards, so a failed load leaves the
 * item as it was.
 */
#include "engine/ImageMenuItem.h"

#include "engine/Log.h"
#include "engine/Sprite.h"

namespace engine {

namespace {
Sprite* optionalPicture(const std::string& file)
{
    if (file.empty()) {
        return nullptr;
    }
    Sprite* sprite = Sprite::create(file);
    if (sprite == nullptr) {
        ENGINE_WARN("menu item picture %s is missing; left out", file.c_str());
    }
    return sprite;
}
} // namespace

ImageMenuItem* ImageMenuItem::create(const std::string& normal, const std::string& selected, Ref* target,
    SEL_MenuHandler handler)
{
    return create(normal, selected, std::string(), target, handler);
}

ImageMenuItem* ImageMenuItem::create(const std::string& normal, const std::string& selected,
    const std::string& disabled, Ref* target, SEL_MenuHandler handler)
{
    Sprite* normalPicture = Sprite::create(normal);
    // Checked before the item is allocated, so this early return leaves nothing to free.
    if (normalPicture == nullptr) {
        return nullptr;
    }
    ImageMenuItem* item = new ImageMenuItem();
    item->init(normalPicture, optionalPicture(selected), optionalPicture(disabled), target, handler);
    item->autorelease();
    return item;
}

bool ImageMenuItem::setNormalPictureFile(const std::string& file)
{
    Sprite* sprite = Sprite::create(file);
    if (sprite == nullptr) {
        return false;
    }
    setNormalPicture(sprite);
    return true;
}

bool ImageMenuItem::setSelectedPictureFile(const std::string& file)
{
    Sprite* sprite = optionalPicture(file);
    // A null sprite with an empty name is a request to remove the picture; only null with a real
    // name is a failure.
    if (sprite == nullptr && !file.empty()) {
        return false;
    }
    setSelectedPicture(sprite);
    return true;
}

bool ImageMenuItem::setDisabledPictureFile(const std::string& file)
{
    Sprite* sprite = optionalPicture(file);
    if (sprite == nullptr && !file.empty()) {
        return false;
    }
    setDisabledPicture(sprite);
    return true;
}

} // namespace engine
