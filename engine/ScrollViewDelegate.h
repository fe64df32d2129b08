#pragma once

namespace engine {

class ScrollView;

// Hears a scroll view move its content (and zoom, which this engine never does).
class ScrollViewDelegate
{
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

} // namespace engine
