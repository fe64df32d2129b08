/*
 * Shows a portrait from the picture cache, has it downloaded when the cache lacks it, and pins a
 * badge to it. Entering the scene or calling refreshData runs loadPicture, which either settles on
 * a picture at once or registers for the URL's two notifications and waits for onDownloadFinish or
 * onDownloadFailed. There a new picture is followed by ruleSize, which rescales the sprite and
 * then lays out the badge again, because the badge is a child and inherits that scale.
 */
#include "framework/SpriteEx.h"

#include "data/DataManager.h"
#include "engine/FileAccess.h"
#include "engine/NotificationCenter.h"
#include "framework/Downloader.h"
#include "framework/PicCacheManager.h"
#include "framework/SinglePreDownLoad.h"
#include "widgets/QuenGraySprite.h"

namespace {

const char* const kVipPicture = "ui/v_vip.png";
const char* const kFailedSuffix = "falied";

} // namespace

SpriteEx* SpriteEx::create(const std::string& path)
{
    SpriteEx* sprite = new SpriteEx();
    sprite->autorelease();
    if (!sprite->setPictureFile(path)) {
        return nullptr;
    }
    // Remembered only once the picture has loaded, so loadPicture can fall back on it for a URL
    // without a cache path.
    sprite->m_createdWith = path;
    return sprite;
}

SpriteEx* SpriteEx::create()
{
    SpriteEx* sprite = new SpriteEx();
    sprite->autorelease();
    return sprite;
}

std::string SpriteEx::debugDetails() const
{
    return Sprite::debugDetails() + " url=" + m_downloadUrl;
}

void SpriteEx::setDownloadUrl(const std::string& url)
{
    // Setting the same URL again keeps the count, so it does not grant further retries.
    if (url != m_downloadUrl) {
        m_failedCount = 0;
    }
    m_downloadUrl = url;
}

void SpriteEx::enter()
{
    Sprite::enter();
    loadPicture(true);
}

void SpriteEx::exit()
{
    // Registrations last only while the sprite is in the scene; the next enter() runs loadPicture,
    // which registers again if the file is still missing.
    stopObserving();
    Sprite::exit();
}

void SpriteEx::refreshData()
{
    loadPicture(false);
}

void SpriteEx::loadPicture(bool scaleFirst)
{
    // A download of an earlier URL no longer concerns this sprite.
    if (m_observedUrl != m_downloadUrl) {
        stopObserving();
    }
    // Fits the picture already on the sprite to the destination size, so it looks right even if
    // nothing better is found below.
    if (scaleFirst) {
        ruleSize();
    }
    PicCacheManager* cache = PicCacheManager::getInstance();
    if (cache->isDefaultPicPath(m_downloadUrl)) {
        setPictureFile(m_downloadUrl);
    } else if (!m_downloadUrl.empty()) {
        const std::string path = cache->getPicPathByUrl(m_downloadUrl);
        if (path.empty()) {
            // No cache file can be named for this URL: nothing is fetched.
            if (!m_createdWith.empty()) {
                setPictureFile(m_createdWith);
            }
        } else if (!showFile(path)) {
            // Small first, then middle: when both files exist the middle one replaces the small
            // one and stays until the download ends.
            if (showFile(cache->getSmallPathByUrl(m_downloadUrl))) {
                ruleSize();
            }
            if (showFile(cache->getMiddlePathByUrl(m_downloadUrl))) {
                ruleSize();
            }
            // Registered before the request is made, so its result cannot be announced while
            // nobody listens.
            observe(m_downloadUrl);
            // A running preload posts the same two notifications, so a second request would be
            // needless. If the preload fails, onDownloadFailed makes this sprite's own request.
            if (!SinglePreDownLoad::isPreloading(m_downloadUrl)) {
                Downloader::GetInstance()->sendHttpRequest(m_downloadUrl);
            }
            return;
        }
    }
    ruleSize();
}

bool SpriteEx::showFile(const std::string& path)
{
    return !path.empty() && engine::FileAccess::shared().exists(path) && setPictureFile(path);
}

void SpriteEx::observe(const std::string& url)
{
    engine::NotificationCenter& centre = engine::NotificationCenter::shared();
    centre.addObserver(this, callfuncO_selector(SpriteEx::onDownloadFinish), url);
    centre.addObserver(this, callfuncO_selector(SpriteEx::onDownloadFailed), url + kFailedSuffix);
    m_observedUrl = url;
}

void SpriteEx::stopObserving()
{
    if (m_observedUrl.empty()) {
        return;
    }
    engine::NotificationCenter& centre = engine::NotificationCenter::shared();
    // Uses the URL that was registered, since m_downloadUrl may already hold a different one.
    centre.removeObserver(this, m_observedUrl);
    centre.removeObserver(this, m_observedUrl + kFailedSuffix);
    m_observedUrl.clear();
}

void SpriteEx::onDownloadFinish(engine::Ref* object)
{
    (void)object;
    showFile(PicCacheManager::getInstance()->getPicPathByUrl(m_downloadUrl));
    // The new picture may have other pixel dimensions than the placeholder, so the scale is worked
    // out again.
    ruleSize();
}

void SpriteEx::onDownloadFailed(engine::Ref* object)
{
    (void)object;
    ruleSize();
    ++m_failedCount;
    // Failures 1 to 3 ask again; from the fourth on the sprite keeps the picture it has.
    if (m_failedCount <= kMaxRetries) {
        Downloader::GetInstance()->sendHttpRequest(m_downloadUrl);
    }
}

void SpriteEx::ruleSize()
{
    const engine::Size picture = getContentSize();
    if (picture.width > 0 && picture.height > 0 && m_destSize.width > 0 && m_destSize.height > 0) {
        // Each axis is scaled on its own, so the proportions may change: a 200 x 50 picture for a
        // 100 x 100 destination gets scales 0.5 and 2.
        setScaleX(m_destSize.width / picture.width);
        setScaleY(m_destSize.height / picture.height);
    }
    layoutVip();
}

// ---------------------------------------------------------------- VIP badge

engine::Sprite* SpriteEx::getVipSprite() const
{
    return dynamic_cast<engine::Sprite*>(getChildByTag(kVipTag));
}

engine::Size SpriteEx::shownSize() const
{
    if (m_destSize.width > 0 && m_destSize.height > 0) {
        return m_destSize;
    }
    // Without a destination size ruleSize leaves the scale alone, so the scaled picture is the
    // size on screen.
    return engine::Size(getContentSize().width * getScaleX(), getContentSize().height * getScaleY());
}

void SpriteEx::replaceBadge(engine::Sprite* badge)
{
    if (engine::Node* old = getChildByTag(kVipTag)) {
        removeChild(old);
    }
    if (badge != nullptr) {
        addChild(badge, kVipZ, kVipTag);
    }
}

void SpriteEx::refreshVip(const engine::Point& point, float scale, bool visible)
{
    engine::Sprite* badge = engine::Sprite::create(kVipPicture);
    // The old badge goes even when the new picture could not be loaded, so a stale one never
    // remains under the tag.
    replaceBadge(badge);
    if (badge == nullptr) {
        m_badgeKind = BadgeKind::None;
        return;
    }
    m_badgeKind = BadgeKind::Scaled;
    m_badgeAnchor = engine::Point(0, 0);
    m_badgePoint = point;
    m_badgeScale = scale;
    badge->setVisible(visible);
    layoutVip();
}

void SpriteEx::refreshVip(const engine::Point& point, bool visible)
{
    engine::Sprite* badge = engine::Sprite::create(kVipPicture);
    replaceBadge(badge);
    if (badge == nullptr) {
        m_badgeKind = BadgeKind::None;
        return;
    }
    // m_badgeScale is not set for this kind, because layoutVip derives both scales from the shown
    // size.
    m_badgeKind = BadgeKind::Fitted;
    m_badgeAnchor = engine::Point(0, 0);
    m_badgePoint = point;
    badge->setVisible(visible);
    layoutVip();
}

void SpriteEx::refreshVip(
    const engine::Point& anchor, const engine::Point& point, float scale, bool hasVip, int userId)
{
    const bool own = userId == DataManager::GetInstance()->self.userId;
    engine::Sprite* badge = nullptr;
    if (hasVip) {
        badge = engine::Sprite::create(kVipPicture);
    } else if (own) {
        badge = QuenGraySprite::create(kVipPicture);
    }
    // Another player without VIP leaves badge null here, which simply removes the old badge.
    replaceBadge(badge);
    if (badge == nullptr) {
        m_badgeKind = BadgeKind::None;
        return;
    }
    m_badgeKind = BadgeKind::Anchored;
    m_badgeAnchor = anchor;
    // For this kind layoutVip uses point and scale as given, without the top-left rule for y <= 0.
    m_badgePoint = point;
    m_badgeScale = scale;
    badge->setVisible(hasVip || own);
    layoutVip();
}

void SpriteEx::layoutVip()
{
    engine::Sprite* badge = getVipSprite();
    if (badge == nullptr || m_badgeKind == BadgeKind::None) {
        return;
    }
    // Badge sizes and places are given in shown (destination) units; the badge is a child of the
    // scaled portrait, so they are divided by the portrait's scale.
    const float sx = getScaleX() != 0 ? getScaleX() : 1.0f;
    // A scale of 0 is treated as 1 to avoid dividing by zero below.
    const float sy = getScaleY() != 0 ? getScaleY() : 1.0f;
    const engine::Size shown = shownSize();
    const engine::Size picture = badge->getContentSize();
    float badgeScaleX = m_badgeScale;
    float badgeScaleY = m_badgeScale;
    engine::Point place = m_badgePoint;
    switch (m_badgeKind) {
    case BadgeKind::Scaled:
        if (m_badgePoint.y <= 0) {
            // The y axis points up, so the top corner lies at the shown height less the badge
            // height: 100 shown, a badge 40 high at scale 0.5, gives y = 80.
            place = engine::Point(0, shown.height - picture.height * m_badgeScale);
        }
        break;
    case BadgeKind::Fitted: {
        // For a portrait shown at 100 x 100 the badge becomes 25 x 16; a 50 x 32 badge picture
        // then gets scale 0.5 on both axes, and its top-left place is (0, 84).
        const float width = shown.width / 4;
        const float height = shown.height * 0.16f;
        badgeScaleX = picture.width > 0 ? width / picture.width : 1.0f;
        badgeScaleY = picture.height > 0 ? height / picture.height : 1.0f;
        place = m_badgePoint.y <= 0 ? engine::Point(0, shown.height - height)
                                    : engine::Point(m_badgePoint.x, m_badgePoint.y - height);
        break;
    }
    case BadgeKind::Anchored:
    case BadgeKind::None:
        break;
    }
    badge->setAnchorPoint(m_badgeAnchor);
    // Dividing cancels the inherited scale: a badge scale of 0.5 on a portrait scaled by 0.25 is
    // set to 2, and 2 x 0.25 shows as 0.5.
    badge->setScaleX(badgeScaleX / sx);
    badge->setScaleY(badgeScaleY / sy);
    badge->setPosition(place.x / sx, place.y / sy);
}
