#include "engine/LoadingBar.h"

#include <algorithm>

namespace engine {

LoadingBar* LoadingBar::create(const std::string& path, int percent)
{
    LoadingBar* bar = new LoadingBar();
    bar->loadTexture(path);
    bar->setPercent(percent);
    bar->autorelease();
    return bar;
}

void LoadingBar::loadTexture(const std::string& path)
{
    m_picture = path;
    Size picture;
    if (!m_nineSlice && pictureSize(path, picture)) {
        setSize(picture);
    }
}

void LoadingBar::setPercent(int percent) { m_percent = std::clamp(percent, 0, 100); }

void LoadingBar::setNineSlice(bool nineSlice, const Rect& capInsets)
{
    m_nineSlice = nineSlice;
    m_capInsets = capInsets;
}

float LoadingBar::filledWidth() const { return size().width * static_cast<float>(m_percent) / 100.0f; }

std::string LoadingBar::debugDetails() const
{
    return Widget::debugDetails() + " picture=" + m_picture + " percent=" + std::to_string(m_percent);
}

} // namespace engine
