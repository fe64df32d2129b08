/*
 * Edits UTF-8 text in whole characters, taking each byte outside 0x80..0xBF as the start of one.
 * Counting and cutting share that test, so the limited append measures both strings the same way.
 */
#include "engine/TextEditing.h"

namespace engine {

namespace {
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
} // namespace

size_t TextEditing::characterCount(const std::string& text)
{
    size_t count = 0;
    for (unsigned char c : text) {
        if (!isContinuation(c)) {
            ++count;
        }
    }
    return count;
}

std::string TextEditing::firstCharacters(const std::string& text, size_t count)
{
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[i]))) {
            // Cuts only where the next character starts, so the last one kept has all its bytes: 2
            // characters of "aéb" end at byte 3.
            if (seen == count) {
                return text.substr(0, i);
            }
            ++seen;
        }
    }
    return text;
}

bool TextEditing::deleteLastCharacter(std::string& text)
{
    if (text.empty()) {
        return false;
    }
    size_t end = text.size();
    while (end > 0 && isContinuation(static_cast<unsigned char>(text[end - 1]))) {
        --end;
    }
    // A run of continuation bytes with no lead byte goes as one unit.
    text.erase(end > 0 ? end - 1 : 0);
    return true;
}

std::string TextEditing::appendLimited(std::string& text, const std::string& insert, size_t maxCharacters)
{
    std::string added = insert;
    if (maxCharacters > 0) {
        const size_t have = characterCount(text);
        // The comparison keeps the unsigned subtraction from wrapping when the text is already at
        // or over the limit.
        added = have >= maxCharacters ? std::string() : firstCharacters(insert, maxCharacters - have);
    }
    text += added;
    return added;
}

} // namespace engine
