#pragma once

#include "engine/Geometry.h"
#include "engine/Sprite.h"

#include <string>

// A portrait sprite. It starts with the picture it was made with (usually a default portrait) and,
// when it enters the scene, shows the picture of its download URL scaled to its destination size:
// a default picture by its package path; the cached file of the URL; or, while that is missing, the
// cached small or normal picture of the same portrait, until the download (its own, or the preload's
// when that is fetching the URL already) announces the file. A failed download is asked again up to 3
// times. A URL that cannot name a cache file shows the picture the sprite was made with and fetches
// nothing.
//
// The VIP badge ("ui/v_vip.png", z order 10, tag 1000) is placed in destination-size units and keeps
// its place and size when the picture changes.
class SpriteEx : public engine::Sprite
{
public:
    static constexpr int kMaxRetries = 3;
    static constexpr int kVipTag = 1000;
    static constexpr int kVipZ = 10;

    // Null when the picture is missing.
    static SpriteEx* create(const std::string& path);
    // Without a picture; the URL's picture comes when the sprite enters.
    static SpriteEx* create();

    SpriteEx() = default;
    const char* kindName() const override { return "SpriteEx"; }
    std::string debugDetails() const override;

    void enter() override;
    void exit() override;

    // The notification of the URL (picture stored) and of the URL + "falied".
    virtual void onDownloadFinish(engine::Ref* object);
    virtual void onDownloadFailed(engine::Ref* object);
    virtual int getUserId() const { return m_userId; }
    virtual void setUserId(int userId) { m_userId = userId; }
    virtual const std::string& getDownloadUrl() const { return m_downloadUrl; }
    // A different URL starts its own count of failures.
    virtual void setDownloadUrl(const std::string& url);
    virtual const engine::Size& getDestSize() const { return m_destSize; }
    virtual void setDestSize(const engine::Size& size) { m_destSize = size; }

    // Shows the picture of the current URL again (after setDownloadUrl on a sprite in the scene).
    void refreshData();
    // Scales the picture to the destination size (nothing while either has no area).
    void ruleSize();
    int getFailedCount() const { return m_failedCount; }

    // The badge at a scale; at the top-left corner when point.y <= 0, otherwise at the point.
    void refreshVip(const engine::Point& point, float scale, bool visible);
    // The badge a quarter of the destination wide and 0.16 of it high; at the top-left corner when
    // point.y <= 0, otherwise at the point moved down by the badge's height.
    void refreshVip(const engine::Point& point, bool visible);
    // Another player's badge only with VIP; the own player's always, in grey without VIP.
    void refreshVip(
        const engine::Point& anchor, const engine::Point& point, float scale, bool hasVip, int userId);
    // The badge shown now, or null.
    engine::Sprite* getVipSprite() const;

private:
    // Shows the picture of the URL; scaleFirst for the entering step.
    void loadPicture(bool scaleFirst);
    // Shows an existing file; false (picture unchanged) when it is not there.
    bool showFile(const std::string& path);
    void observe(const std::string& url);
    void stopObserving();

    enum class BadgeKind { None, Scaled, Fitted, Anchored };
    // Puts the badge where its last refreshVip asked, in the sprite's current scale.
    void layoutVip();
    // The size the portrait is shown at: the destination size, or the scaled picture without one.
    engine::Size shownSize() const;
    void replaceBadge(engine::Sprite* badge);

    int m_userId = 0;
    std::string m_downloadUrl;
    engine::Size m_destSize;
    int m_failedCount = 0;
    std::string m_createdWith;
    std::string m_observedUrl;

    BadgeKind m_badgeKind = BadgeKind::None;
    engine::Point m_badgeAnchor;
    engine::Point m_badgePoint;
    float m_badgeScale = 1;
};
