#pragma once

#include <string>

#include "engine/MenuItem.h"

namespace engine {

// A menu item shown by pictures: a normal one, and optionally one while selected and one while
// disabled (the normal picture stands in for a missing one). The pictures are children of the item at
// its origin, and the item takes the normal picture's content size.
//
// The item's colour and opacity reach its pictures only; other children (captions, badges, atlases)
// keep their own.
class SpriteMenuItem : public MenuItem
{
public:
    // Null without a normal picture.
    static SpriteMenuItem* create(Node* normal, Node* selected, Node* disabled, Ref* target = nullptr,
        SEL_MenuHandler handler = nullptr);
    static SpriteMenuItem* create(Node* normal, Node* selected, Ref* target = nullptr, SEL_MenuHandler handler = nullptr);

    const char* kindName() const override { return "SpriteMenuItem"; }
    std::string debugDetails() const override;

    Node* getNormalPicture() const { return m_normal; }
    Node* getSelectedPicture() const { return m_selectedPicture; }
    Node* getDisabledPicture() const { return m_disabled; }
    // Each replaces the earlier picture (removed from the item); null removes the selected or disabled
    // picture, and is ignored for the normal one.
    void setNormalPicture(Node* picture);
    void setSelectedPicture(Node* picture);
    void setDisabledPicture(Node* picture);
    // The picture's name for inspection: a sprite's picture name, else its kind; "" when there is none.
    static std::string pictureNameOf(const Node* picture);

    void select() override;
    void unselect() override;
    void setEnabled(bool enabled) override;

    bool cascadesColorTo(const Node* child) const override;
    bool cascadesOpacityTo(const Node* child) const override;

protected:
    SpriteMenuItem() = default;
    bool init(Node* normal, Node* selected, Node* disabled, Ref* target, SEL_MenuHandler handler);

private:
    void replace(Node*& slot, Node* picture);
    void showPictures();
    bool isPicture(const Node* node) const;

    Node* m_normal = nullptr;
    Node* m_selectedPicture = nullptr;
    Node* m_disabled = nullptr;
};

} // namespace engine
