#pragma once

#include <string>

#include "engine/SpriteMenuItem.h"

namespace engine {

// A picture menu item made from picture files. An empty name means "no such picture".
class ImageMenuItem : public SpriteMenuItem
{
public:
    // Null when the normal picture is missing; a missing selected or disabled picture is left out.
    static ImageMenuItem* create(const std::string& normal, const std::string& selected, Ref* target = nullptr,
        SEL_MenuHandler handler = nullptr);
    static ImageMenuItem* create(const std::string& normal, const std::string& selected, const std::string& disabled,
        Ref* target = nullptr, SEL_MenuHandler handler = nullptr);

    const char* kindName() const override { return "ImageMenuItem"; }

    // Replace a picture from a file; false (picture unchanged) when the file is missing. An empty
    // name removes the selected or disabled picture.
    bool setNormalPictureFile(const std::string& file);
    bool setSelectedPictureFile(const std::string& file);
    bool setDisabledPictureFile(const std::string& file);

private:
    ImageMenuItem() = default;
};

} // namespace engine
