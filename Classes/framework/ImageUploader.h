#pragma once

#include <string>

class UploadPortraitDelegate;

// The upload of the player's new portrait: a multipart form POST to the upload host, run to its end
// on the calling thread. The form holds the picture file as "upfile" (image/jpeg) and "submit" = "send";
// the address carries the user id and the next portrait index. Only a completed transfer answered
// with a 2xx status is a success; on a failure the picture file is removed.
class ImageUploader
{
public:
    static constexpr long kTimeoutSeconds = 60;
    static constexpr int kSuccess = 0;
    static constexpr int kFailure = -1;

    static ImageUploader* getInstance();

    // Not owned; told the result of every upload.
    void setDelegate(UploadPortraitDelegate* delegate) { m_delegate = delegate; }
    UploadPortraitDelegate* getDelegate() const { return m_delegate; }

    // Returns the result that the delegate was given.
    int uploadPic(int userId, const std::string& path);

    // The address of an upload: the upload URL + "?id=<user id>&index=<own portrait index + 1>".
    std::string uploadUrl(int userId) const;

private:
    ImageUploader() = default;

    UploadPortraitDelegate* m_delegate = nullptr;
};
