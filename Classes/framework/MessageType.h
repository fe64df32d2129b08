#pragma once

// Kinds of the native message box on the device (0: no box on screen).
enum MessageType {
    kMessageNone = 0,
    kMessagePortraitUploadFailed = 1,
    kMessageConnectFailed = 2,
    kMessageNewVersion = 3,
    kMessageServerMaintenance = 4,
    kMessageNetError = 5,
};
