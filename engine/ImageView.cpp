/*
 * Shows one picture and keeps the widget's size in step with it. Both loadTexture and setNineSlice
 * store their state, adjust the size, and then call refresh(), which rebuilds from the stored
 * members.
 */
#include "engine/ImageView.h"

namespace engine {

ImageView* ImageView::create(const std::string& path)
{
    ImageView* view = new ImageView();
    view->loadTexture(path);
    view->autorelease();
    return view;
}

void ImageView::loadTexture(const std::string& path)
{
    if (path.empty()) {
        return;
    }
    m_picture = path;
    Size picture;
    // A nine-sliced view keeps its set size when the picture changes.
    if (!m_nineSlice && pictureSize(path, picture)) {
        setSize(picture);
    }
    refresh();
}

void ImageView::refresh() { showPicture(m_renderer, m_picture, m_nineSlice, m_capInsets); }

void ImageView::setNineSlice(bool nineSlice, const Rect& capInsets)
{
    m_nineSlice = nineSlice;
    m_capInsets = capInsets;
    Size picture;
    if (!nineSlice && pictureSize(m_picture, picture)) {
        setSize(picture);
    }
    refresh();
}

std::string ImageView::debugDetails() const
{
    return Widget::debugDetails() + " picture=" + m_picture;
}

} // namespace engine
