#pragma once

#include <string>

// Names the system font every label of the client uses. The one instance exists from the moment the
// library is loaded.
class FontHepler
{
public:
    static FontHepler* GetInstance();

    // "黑体".
    static const std::string& getLbFontName();

private:
    FontHepler() = default;
};
