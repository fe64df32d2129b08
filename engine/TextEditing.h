#pragma once

#include <cstddef>
#include <string>

namespace engine {

// UTF-8 helpers for text entry: lengths and limits count characters, never bytes, and no edit ever
// leaves half a character behind.
class TextEditing
{
public:
    // Characters in `text`; a stray continuation byte does not start a character.
    static size_t characterCount(const std::string& text);
    // The first `count` characters of `text`.
    static std::string firstCharacters(const std::string& text, size_t count);
    // Removes the last character (all of its bytes); false when the text is empty.
    static bool deleteLastCharacter(std::string& text);
    // Appends as much of `insert` as fits in `maxCharacters` (0: no limit); returns what was appended.
    static std::string appendLimited(std::string& text, const std::string& insert, size_t maxCharacters);
};

} // namespace engine
