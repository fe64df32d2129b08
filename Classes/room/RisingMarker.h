#pragma once

#include <string>

#include "engine/Geometry.h"

namespace engine {
class Node;
} // namespace engine

// The markers that rise over the table and go (coins won and lost, drunkenness gained and cut, a card
// or prop spent): a picture, an optional second picture at its right, and a number in a digit atlas at
// the right of the last picture, all vertically centred on the marker's point.
class RisingMarker
{
public:
    // How far a marker rises while it shows.
    static constexpr float kRise = 20;

    // The second picture and the digits of a kind of marker.
    struct Look
    {
        const char* second = nullptr; // none when null
        float secondGap = 0;          // from the first picture's right edge to the second's centre
        const char* charMap = nullptr;
        int glyphWidth = 0;
        int glyphHeight = 0;
        float numberGap = 0; // from the last picture's right edge to the number's left edge
    };

    // Adds the marker with `first` at `at` to `parent` (at `z`, with `tag`), rising for `seconds` and
    // then removed. False, with nothing added, when the first picture cannot be loaded; a missing second
    // picture or digit atlas is left out.
    static bool rise(engine::Node* parent, int z, int tag, const engine::Point& at, const char* first,
        const Look& look, const std::string& digits, float seconds);
};
