#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

// The text metric of labels. No font is rasterised, so sizes follow a fixed rule that tests can
// compute by hand:
//  - a one-byte UTF-8 character (0x00..0x7F) advances 0.5 x size, every other character 1.0 x size
//    (a byte that does not start a valid UTF-8 sequence counts as one character of 1.0 x size);
//  - the line height is the size, and "\n" ends a line (it has no width of its own);
//  - wrapping at a width W > 0 is greedy per character: the character that would make the line wider
//    than W starts the next line; there is no word rule. A line always keeps its first character, even
//    one wider than W;
//  - content size: without dimensions (widest line, lines x size); with dimensions (W, 0):
//    (W, lines x size); with (W, H): (W, H); empty text: (0, 0) in every case.
class TextMetric
{
public:
    // The characters of a UTF-8 text, each as its bytes.
    static std::vector<std::string> characters(const std::string& text);
    static size_t characterCount(const std::string& text);
    // The first `count` characters (never cut inside a character).
    static std::string prefix(const std::string& text, size_t count);

    static float advance(const std::string& character, float fontSize);
    static float lineWidth(const std::string& line, float fontSize);
    // The lines the text shows as; width <= 0 wraps only at "\n".
    static std::vector<std::string> lines(const std::string& text, float fontSize, float width);
    static Size contentSize(const std::string& text, float fontSize, const Size& dimensions = Size());
};

} // namespace engine
