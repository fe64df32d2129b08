#pragma once

#include <cstddef>
#include <string>

// Texts between the client (UTF-8) and the Java part (UTF-16), converted with their lengths, so that
// a text may hold any character, a zero character included. A byte sequence that is not UTF-8, and a
// lone surrogate, become U+FFFD; nothing is cut off.
class JavaText
{
public:
    static std::u16string toUtf16(const std::string& utf8);
    static std::string toUtf8(const char16_t* utf16, size_t length);
    static std::string toUtf8(const std::u16string& utf16) { return toUtf8(utf16.data(), utf16.size()); }
};
