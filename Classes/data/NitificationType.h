#pragma once

// Kinds of the picture notice a scene shows (BaseScene::showMessage). Kinds 1 and 2 look the same.
enum NitificationType {
    kNotifySuccess = 0,
    kNotifyFailure = 1,
    kNotifyFailureOther = 2,
    kNotifyItemBought = 3,
    kNotifyPurchaseFailed = 4,
};
