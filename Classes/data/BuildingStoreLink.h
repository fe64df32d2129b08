#pragma once

#include <vector>

#include "net/PlayerRecords.h"

// What the session store needs from the building and card store: the research lab's level for the
// lab gate, and the card bag of the base-data answer. The building store installs itself with
// DataManager::setBuildingStoreLink; until then the lab gate stays shut and the card bag is not
// handed on.
class BuildingStoreLink
{
public:
    virtual ~BuildingStoreLink() = default;

    // The research lab's level, or -1 when the player has no lab yet.
    virtual int cardLabLevel() const = 0;
    // The card bag of a base-data answer.
    virtual void setMyCardList(const std::vector<PackageUserCardItem>& cards) = 0;
};
