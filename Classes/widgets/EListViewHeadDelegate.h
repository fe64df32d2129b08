#pragma once

class EListView;

// Hears that the player pulled the top of a list down far enough to ask for a refresh.
class EListViewHeadDelegate
{
public:
    virtual ~EListViewHeadDelegate() = default;
    virtual void onListHeadCallBack(EListView* view) = 0;
};
