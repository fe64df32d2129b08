#pragma once

class EListView;

// Hears every change of a list's offset and scale.
class EListViewDelegate
{
public:
    virtual ~EListViewDelegate() = default;
    virtual void scrollViewDidScroll(EListView* view) = 0;
    virtual void scrollViewDidZoom(EListView* view) = 0;
};
