#pragma once

// The view ids that name the client's scenes. ViewManager builds the scene of an id; there is no 1011,
// and nothing asks for the main map (1003) or the activity screen (1012).
enum ViewType {
    kViewNone = -1, // no view shown through the view manager yet
    kViewLogo = 1000,
    kViewLoading = 1001,
    kViewHome = 1002,
    kViewMainMap = 1003,
    kViewHall = 1004,
    kViewRoom = 1005,
    kViewDiceTutorial = 1006,
    kViewCardTutorial = 1007,
    kViewShop = 1008,
    kViewShopDiamonds = 1009, // the shop, opened on its diamond page
    kViewRankings = 1010,
    kViewActivity = 1012,
    kViewCardFactory = 1013,
    kViewResearchLab = 1014,
    kViewWarehouse = 1015,
    kViewSocial = 1016,
    kViewNearby = 1017,
};
