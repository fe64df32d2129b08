#pragma once

// What the dice table shows, read off the room layer: the counted dice, the pieces tagged on the
// table, the level-up picture and the rising markers.

#include <cstddef>
#include <set>
#include <string>

#include "common/PictureProbes.h"
#include "engine/LabelWidget.h"
#include "engine/Node.h"
#include "engine/WidgetGroup.h"
#include "room/RoomLayer.h"

namespace roomtest {

// The count panel's number of counted dice, or "" without the label.
inline std::string countText(const RoomLayer* room)
{
    auto* label = room->countPanel()->findWidgetAs<engine::LabelWidget>("lblDiceCount");
    return label != nullptr ? label->text() : "";
}

// How many pieces with this tag stand on the table (or any other node).
inline size_t tagged(const engine::Node* table, int tag)
{
    size_t n = 0;
    for (engine::Node* child : table->children()) {
        n += child->getTag() == tag ? 1 : 0;
    }
    return n;
}

inline bool levelUpShown(const RoomLayer* room)
{
    for (engine::Node* child : room->children()) {
        if (pictureOf(child) == "ui/room_levelup.png") {
            return true;
        }
    }
    return false;
}

// The rising markers on the table: "plus 300" and "minus 300" for coins, "drunk 25" for drink.
inline std::multiset<std::string> markers(const RoomLayer* room)
{
    std::multiset<std::string> out;
    for (engine::Node* child : room->children()) {
        if (child->children().size() < 2) {
            continue;
        }
        const std::string first = pictureOf(child->firstChild());
        const std::string amount = textOf(child->lastChild());
        if (first == "ui/room_jia.png") {
            out.insert("plus " + amount);
        } else if (first == "ui/room_jian.png") {
            out.insert("minus " + amount);
        } else if (first == "ui/room_zuijiu.png") {
            out.insert("drunk " + amount);
        }
    }
    return out;
}

} // namespace roomtest
