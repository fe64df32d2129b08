#pragma once

#include "data/NitificationType.h"
#include "engine/Make.h"
#include "widgets/BaseModalLayer.h"

namespace engine {
class Sprite;
}

// The picture notice: a bare dialog showing a backing, the text picture and the icon of a notice kind.
// It pops in like every dialog, takes every touch at priority -202 without reacting to it, and removes
// itself 0.5 s after it appears.
class ImgMessageLayer : public BaseModalLayer
{
public:
    static constexpr int kTouchPriority = -202;
    static constexpr float kShowSeconds = 0.5f;

    // Null for a kind outside the table or a missing picture.
    static ImgMessageLayer* create(NitificationType kind);

    // The text picture and the icon of a kind; false for a kind outside the table.
    static bool picturesOf(NitificationType kind, const char** text, const char** icon);

    const char* kindName() const override { return "ImgMessageLayer"; }

    NitificationType getKind() const { return m_kind; }

private:
    friend class engine::MakeAccess;
    ImgMessageLayer() = default;
    bool init(NitificationType kind);

    NitificationType m_kind = kNotifySuccess;
};
