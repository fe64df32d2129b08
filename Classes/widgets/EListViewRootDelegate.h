#pragma once

class EListView;

// Hears that the player pulled the bottom of a list up far enough to ask for more rows.
class EListViewRootDelegate
{
public:
    virtual ~EListViewRootDelegate() = default;
    virtual void onListRootCallBack(EListView* view) = 0;
};
