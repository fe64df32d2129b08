#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"

// Base of every record read from a text table: a reference-counted engine object with no fields of
// its own. Each derived record fills itself from one row in setData and offers a getter and a setter
// per field.
class BaseDataInfo : public engine::Ref
{
public:
    // Cuts text at every separator, empty pieces included: "a^^^^b" on "^^" gives "a", "", "b"; a
    // text without the separator gives itself, an empty text one empty piece.
    static std::vector<std::string> split(const std::string& text, const std::string& separator);

    // Whether a picture name from a downloaded table stays inside its folder: no "..", no leading
    // "/", no backslash. Such names are refused (no picture) instead of reaching elsewhere.
    static bool isSafePictureName(const std::string& name);
};
