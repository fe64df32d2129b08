/*
 * Switches between up to three child pictures as the item's state changes. A new picture goes in
 * through replace, and a state change goes to MenuItem first; both then end in showPictures, which
 * leaves one picture visible. The slots are plain pointers to children of the item, so they stay
 * valid only while those children do.
 */
#include "engine/SpriteMenuItem.h"

#include "engine/Sprite.h"

namespace engine {

SpriteMenuItem* SpriteMenuItem::create(Node* normal, Node* selected, Node* disabled, Ref* target, SEL_MenuHandler handler)
{
    SpriteMenuItem* item = new SpriteMenuItem();
    // A failed init has attached nothing, and autorelease has not run yet, so the item can be
    // deleted directly.
    if (!item->init(normal, selected, disabled, target, handler)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

SpriteMenuItem* SpriteMenuItem::create(Node* normal, Node* selected, Ref* target, SEL_MenuHandler handler)
{
    return create(normal, selected, nullptr, target, handler);
}

bool SpriteMenuItem::init(Node* normal, Node* selected, Node* disabled, Ref* target, SEL_MenuHandler handler)
{
    if (normal == nullptr) {
        return false;
    }
    setTarget(target, handler);
    setNormalPicture(normal);
    setSelectedPicture(selected);
    setDisabledPicture(disabled);
    return true;
}

void SpriteMenuItem::replace(Node*& slot, Node* picture)
{
    // Setting the same picture again must not remove it, since that could drop its last reference.
    if (picture == slot) {
        return;
    }
    if (slot != nullptr) {
        removeChild(slot, true);
    }
    slot = picture;
    if (picture != nullptr) {
        picture->setAnchorPoint(Point(0, 0));
        picture->setPosition(Point(0, 0));
        addChild(picture);
    }
    showPictures();
}

void SpriteMenuItem::setNormalPicture(Node* picture)
{
    if (picture == nullptr) {
        return;
    }
    replace(m_normal, picture);
    // Runs even for an unchanged picture, so a picture that has been resized can be set again to
    // update the item.
    setContentSize(picture->getContentSize());
}

void SpriteMenuItem::setSelectedPicture(Node* picture) { replace(m_selectedPicture, picture); }

void SpriteMenuItem::setDisabledPicture(Node* picture) { replace(m_disabled, picture); }

void SpriteMenuItem::showPictures()
{
    // Disabled wins over selected: a disabled, selected item without a disabled picture shows the
    // normal one, not the selected one.
    Node* shown = m_normal;
    if (!isEnabled()) {
        if (m_disabled != nullptr) {
            shown = m_disabled;
        }
    } else if (isSelected() && m_selectedPicture != nullptr) {
        shown = m_selectedPicture;
    }
    for (Node* picture : { m_normal, m_selectedPicture, m_disabled }) {
        if (picture != nullptr) {
            picture->setVisible(picture == shown);
        }
    }
}

void SpriteMenuItem::select()
{
    // The base call comes first because showPictures reads the state back through isSelected.
    MenuItem::select();
    showPictures();
}

void SpriteMenuItem::unselect()
{
    MenuItem::unselect();
    showPictures();
}

void SpriteMenuItem::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    showPictures();
}

bool SpriteMenuItem::isPicture(const Node* node) const
{
    // The null test keeps a null node from matching an empty slot.
    return node != nullptr && (node == m_normal || node == m_selectedPicture || node == m_disabled);
}

bool SpriteMenuItem::cascadesColorTo(const Node* child) const { return isPicture(child); }

bool SpriteMenuItem::cascadesOpacityTo(const Node* child) const { return isPicture(child); }

std::string SpriteMenuItem::pictureNameOf(const Node* picture)
{
    if (picture == nullptr) {
        return std::string();
    }
    if (const Sprite* sprite = dynamic_cast<const Sprite*>(picture)) {
        return sprite->pictureName();
    }
    return picture->kindName();
}

std::string SpriteMenuItem::debugDetails() const
{
    std::string out = MenuItem::debugDetails() + " normal=" + pictureNameOf(m_normal);
    if (m_selectedPicture != nullptr) {
        out += " selectedPicture=" + pictureNameOf(m_selectedPicture);
    }
    if (m_disabled != nullptr) {
        out += " disabledPicture=" + pictureNameOf(m_disabled);
    }
    return out;
}

} // namespace engine
