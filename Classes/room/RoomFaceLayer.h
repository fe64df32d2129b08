#pragma once

#include "engine/Make.h"
#include "widgets/LayoutDialog.h"

namespace engine {
class ImageView;
class PageView;
} // namespace engine

// The face picker ("ui/room_face.json"): two pages of face buttons (faces 1 to 15, then 16 to 20) in a
// 618 x 326 page view, with one page dot per page ("imgPage1", "imgPage2"). A tap on a face shows it
// at the table (chat kind 100 + face) and closes the dialog; so does a tap outside. Swallows touches at
// -129.
class RoomFaceLayer : public LayoutDialog
{
public:
    static constexpr int kTouchPriority = -129;
    static constexpr int kFaceCount = 20;
    static constexpr int kFacesPerPage = 15;
    static constexpr int kFaceKindBase = 100;
    static constexpr float kPageWidth = 618;
    static constexpr float kPageHeight = 326;

    // Where face n (1 to 20) sits on its page.
    static engine::Point facePosition(int face);

    // Null when the layout or one of its widgets is missing.
    static RoomFaceLayer* create();
    const char* kindName() const override { return "RoomFaceLayer"; }

    // The face buttons' handler: a press pulses the face, a release sends it.
    void clickFace(engine::Ref* sender, engine::WidgetTouchEvent event);
    // The page view's handler: the dots follow the page shown.
    void pageViewEvent(engine::Ref* sender);

    engine::PageView* getPageView() const { return m_pPageView; }

private:
    friend class engine::MakeAccess;
    RoomFaceLayer() = default;
    bool init();

    engine::PageView* m_pPageView = nullptr;
    engine::ImageView* m_pDots[2] = { nullptr, nullptr };
};
