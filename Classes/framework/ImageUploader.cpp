/*
 * Sends one portrait to the upload host and reports the outcome twice, to the delegate and as the
 * return value. The call blocks until the transfer ends, so the delegate hears of it on the
 * caller's own thread before uploadPic returns.
 */
#include "framework/ImageUploader.h"

#include "data/DataManager.h"
#include "engine/BlockingHttp.h"
#include "engine/FileAccess.h"
#include "engine/Log.h"
#include "framework/PicCacheManager.h"
#include "framework/UploadPortraitDelegate.h"

#include <cstdio>
#include <vector>

ImageUploader* ImageUploader::getInstance()
{
    static ImageUploader instance;
    return &instance;
}

std::string ImageUploader::uploadUrl(int userId) const
{
    const PicCacheManager* cache = PicCacheManager::getInstance();
    // Widened before 1 is added, so the largest int cannot overflow; portrait index 4 is sent as
    // 5.
    const long long index
        = static_cast<long long>(PicCacheManager::getPicIndex(DataManager::GetInstance()->self.portrait)) + 1;
    return cache->getBaseUrl() + "?id=" + std::to_string(userId) + "&index=" + std::to_string(index);
}

int ImageUploader::uploadPic(int userId, const std::string& path)
{
    int result = kFailure;
    if (engine::FileAccess::shared().exists(path)) {
        const std::vector<engine::BlockingHttp::FormPart> parts = {
            engine::BlockingHttp::FormPart::file("upfile", path, "image/jpeg"),
            engine::BlockingHttp::FormPart::text("submit", "send"),
        };
        const engine::BlockingHttp::Result answer
            = engine::BlockingHttp::shared().postMultipart(uploadUrl(userId), parts, kTimeoutSeconds);
        // Both tests are needed: a completed transfer answered with 404 is still a failure.
        if (answer.completed && answer.status >= 200 && answer.status < 300) {
            result = kSuccess;
        } else {
            ENGINE_WARN(
                "portrait upload failed (completed %d, status %ld)", answer.completed ? 1 : 0, answer.status);
        }
    } else {
        ENGINE_WARN("portrait upload: the picture file is not there");
    }
    // Also reached when the file was missing; the removal then fails harmlessly and its result is
    // ignored. By the time the delegate hears of a failure, the picture can no longer be counted
    // on.
    if (result != kSuccess) {
        std::remove(path.c_str());
    }
    if (m_delegate != nullptr) {
        m_delegate->onUploadResult(result);
    }
    return result;
}
