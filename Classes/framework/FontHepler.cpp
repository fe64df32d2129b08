#include "framework/FontHepler.h"

namespace {
const std::string kLabelFont = "黑体";
}

FontHepler* FontHepler::GetInstance()
{
    static FontHepler instance;
    return &instance;
}

// Made while the library loads, as every label may ask for the font before anything else runs.
[[maybe_unused]] FontHepler* const g_loadedInstance = FontHepler::GetInstance();

const std::string& FontHepler::getLbFontName()
{
    return kLabelFont;
}
