/*
 * Lays the face buttons out on the pages of a page view and answers their touches. Each button
 * carries its face number as its tag, which clickFace turns into a chat kind and sends before it
 * closes the dialog. Turning a page only swaps the pictures of the two dots.
 */
#include "room/RoomFaceLayer.h"

#include <algorithm>
#include <string>

#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Make.h"
#include "engine/PageView.h"
#include "engine/Panel.h"
#include "engine/ScaleBy.h"
#include "engine/Sequence.h"
#include "engine/Widget.h"
#include "framework/MusicManager.h"
#include "net/GameMessages.h"
#include "net/RequestSink.h"

namespace {
const char* const kLayout = "ui/room_face.json";
const char* const kDotNames[2] = { "imgPage1", "imgPage2" };
const char* const kDotShown = "ui/face_dian01.png";
const char* const kDotOther = "ui/face_dian02.png";
const char* const kPageBack = "pic/face_back.png";
const float kPulseTime = 0.1f;
const float kPulseScale = 0.5f;

// Centres of the face pictures on their page (faces 1 to 15 on the first, 16 to 20 on the second).
const engine::Point kFacePositions[RoomFaceLayer::kFaceCount] = {
    { 60, 270 }, { 184, 270 }, { 308, 270 }, { 432, 270 }, { 556, 286 },
    { 60, 156 }, { 184, 164 }, { 308, 158 }, { 432, 156 }, { 556, 158 },
    { 60, 50 }, { 184, 50 }, { 308, 48 }, { 432, 48 }, { 558, 54 },
    { 60, 270 }, { 184, 267 }, { 303, 273 }, { 432, 263 }, { 556, 267 },
};
} // namespace

// Faces count from 1 and the table from 0, so face 1 reads entry 0. A number outside 1 to 20 gives
// a default point instead of reading past the table.
engine::Point RoomFaceLayer::facePosition(int face)
{
    return face >= 1 && face <= kFaceCount ? kFacePositions[face - 1] : engine::Point();
}

RoomFaceLayer* RoomFaceLayer::create()
{
    return engine::make<RoomFaceLayer>();
}

bool RoomFaceLayer::init()
{
    if (!initWithLayout(kLayout, kTouchPriority)) {
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        m_pDots[i] = widgetAs<engine::ImageView>(kDotNames[i]);
    }
    // pageViewEvent uses both dots without a null test, so init must fail here when one is
    // missing.
    if (!widgetsFound()) {
        return false;
    }

    const engine::Size pageSize(kPageWidth, kPageHeight);
    m_pPageView = engine::PageView::create(pageSize);
    m_pPageView->setTouchEnabled(true);
    // Works out to (171, 159): half a page left of 480, and half a page below 320 plus 2.
    m_pPageView->setPosition(engine::Point(480 - kPageWidth / 2, 320 - kPageHeight / 2 + 2));
    // Rounds up: (20 + 15 - 1) / 15 gives 2 pages. There are just two dots, so more than 30 faces
    // would also need more of them.
    const int pages = (kFaceCount + kFacesPerPage - 1) / kFacesPerPage;
    for (int page = 0; page < pages; ++page) {
        engine::Panel* holder = engine::Panel::create(pageSize);
        engine::ImageView* back = engine::ImageView::create();
        back->setNineSlice(true);
        back->loadTexture(kPageBack);
        back->setSize(pageSize);
        back->setPosition(engine::Point(kPageWidth / 2, kPageHeight / 2));
        back->setTouchEnabled(true);
        holder->addChildWidget(back);
        // The first page ends at min(20, 15) = 15 and the second at min(20, 30) = 20, so the last
        // page may be partly filled.
        const int last = std::min(kFaceCount, (page + 1) * kFacesPerPage);
        for (int face = page * kFacesPerPage + 1; face <= last; ++face) {
            const std::string picture = "Animation/face/face_" + std::to_string(face) + ".png";
            engine::Button* button = engine::Button::create(picture);
            button->setTouchEnabled(true);
            // The tag is the only place clickFace gets the face number from.
            button->setTag(face);
            button->setName("face" + std::to_string(face));
            button->setPosition(kFacePositions[face - 1]);
            button->onTouchEvent
                = [this](engine::Widget* sender, engine::WidgetTouchEvent event) { clickFace(sender, event); };
            holder->addChildWidget(button, 0, face);
        }
        m_pPageView->addPage(holder);
    }
    m_pPageView->onPageTurned = [this](engine::PageView* sender) { pageViewEvent(sender); };
    m_pPanel->addWidget(m_pPageView);
    return true;
}

void RoomFaceLayer::clickFace(engine::Ref* sender, engine::WidgetTouchEvent event)
{
    auto* button = dynamic_cast<engine::Widget*>(sender);
    if (button == nullptr) {
        return;
    }
    if (event == engine::WidgetTouchEvent::Began) {
        // A press while the last pulse still runs starts again from the face's own size.
        button->stopAllActions();
        button->setScale(1.0f);
        engine::ScaleBy* pulse = engine::ScaleBy::create(kPulseTime, kPulseScale);
        // The face shrinks to half its size in 0.1 s, and the reversed action brings it back in
        // another 0.1 s.
        button->runAction(engine::Sequence::create({ pulse, pulse->reverse() }));
    } else if (event == engine::WidgetTouchEvent::Ended) {
        GameCharRequest request;
        // Face 7 goes out as kind 107; RoomLayer::showFace takes the same base off again.
        request.kind = button->getTag() + kFaceKindBase;
        request.text.clear();
        RequestSink::send(request);
        MusicManager::GetInstance()->playEffect(MusicManager::kClickEffect);
        // Kept as the last step, so that nothing uses the dialog after it has left its parent.
        removeFromParent();
    }
}

void RoomFaceLayer::pageViewEvent(engine::Ref*)
{
    // The page index counts from 0 like m_pDots, so on page 1 the second dot gets the shown
    // picture and the first the other one.
    const int current = m_pPageView->currentPageIndex();
    for (int i = 0; i < 2; ++i) {
        m_pDots[i]->loadTexture(i == current ? kDotShown : kDotOther);
    }
}
