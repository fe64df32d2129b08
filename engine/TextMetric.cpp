/*
 * Splits UTF-8 text into characters and works out label widths, wrapped lines and content sizes
 * from them. sequenceLength sets every step through a text, so counting, cutting and measuring
 * agree on where a character starts. Advances add up to line widths, and contentSize measures the
 * lines that wrapping gives.
 */
#include "engine/TextMetric.h"

#include <algorithm>

namespace engine {

namespace {
// Length of the valid UTF-8 sequence starting at i, or 1 for a stray byte.
size_t sequenceLength(const std::string& text, size_t i)
{
    const unsigned char c = static_cast<unsigned char>(text[i]);
    size_t n = 1;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
    }
    // A sequence cut off by the end of the text counts as a stray byte, so the loop below never
    // reads past the end and callers always move on by at least one byte.
    if (i + n > text.size()) {
        return 1;
    }
    for (size_t k = 1; k < n; ++k) {
        const unsigned char cont = static_cast<unsigned char>(text[i + k]);
        if (cont < 0x80 || cont > 0xBF) {
            return 1;
        }
    }
    return n;
}

// Widths are sums of halves of the size, so a small tolerance absorbs float rounding.
constexpr float kTolerance = 1e-3f;
} // namespace

std::vector<std::string> TextMetric::characters(const std::string& text)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const size_t n = sequenceLength(text, i);
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

size_t TextMetric::characterCount(const std::string& text)
{
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i += sequenceLength(text, i)) {
        ++count;
    }
    return count;
}

std::string TextMetric::prefix(const std::string& text, size_t count)
{
    size_t i = 0;
    for (size_t taken = 0; i < text.size() && taken < count; ++taken) {
        i += sequenceLength(text, i);
    }
    return text.substr(0, i);
}

float TextMetric::advance(const std::string& character, float fontSize)
{
    if (character.empty() || character == "\n") {
        return 0;
    }
    const unsigned char c = static_cast<unsigned char>(character[0]);
    // A single byte of 0x80 or more is a stray one and gets the full width: at size 20 "a"
    // advances 10, "é" and a stray byte 20.
    return (character.size() == 1 && c < 0x80) ? 0.5f * fontSize : fontSize;
}

float TextMetric::lineWidth(const std::string& line, float fontSize)
{
    float width = 0;
    for (const std::string& ch : characters(line)) {
        width += advance(ch, fontSize);
    }
    return width;
}

std::vector<std::string> TextMetric::lines(const std::string& text, float fontSize, float width)
{
    std::vector<std::string> out;
    if (text.empty()) {
        return out;
    }
    std::string line;
    float lineW = 0;
    for (const std::string& ch : characters(text)) {
        if (ch == "\n") {
            out.push_back(line);
            line.clear();
            lineW = 0;
            continue;
        }
        const float a = advance(ch, fontSize);
        // At size 20 and width 50, "abcdef" keeps five characters of 10 and the sixth starts a new
        // line. Without the empty test, a first character wider than the limit would leave a blank
        // line before it.
        if (width > 0 && !line.empty() && lineW + a > width + kTolerance) {
            out.push_back(line);
            line.clear();
            lineW = 0;
        }
        line += ch;
        lineW += a;
    }
    // Also runs after a closing "\n", so "a\n" gives two lines, the second one empty.
    out.push_back(line);
    return out;
}

Size TextMetric::contentSize(const std::string& text, float fontSize, const Size& dimensions)
{
    if (text.empty()) {
        return Size();
    }
    if (dimensions.width > 0 && dimensions.height > 0) {
        return dimensions;
    }
    const std::vector<std::string> shown = lines(text, fontSize, dimensions.width);
    const float height = static_cast<float>(shown.size()) * fontSize;
    if (dimensions.width > 0) {
        return Size(dimensions.width, height);
    }
    // Reached without a width, where a height given alone has no effect: "ab\nc" at size 20
    // measures (20, 40).
    float widest = 0;
    for (const std::string& l : shown) {
        widest = std::max(widest, lineWidth(l, fontSize));
    }
    return Size(widest, height);
}

} // namespace engine
