#pragma once

// Told how the upload of the own new portrait ended: 0 success, -1 failure.
class UploadPortraitDelegate
{
public:
    virtual ~UploadPortraitDelegate() = default;
    virtual void onUploadResult(int result) = 0;
};
