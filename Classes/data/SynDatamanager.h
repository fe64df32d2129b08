#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/Notifications.h"
#include "data/PreloadDownloadDelegate.h"
#include "engine/Ref.h"

class PortraitPreloadLink;

// Two jobs that outlive every screen.
//
// The preload: right after a login a fixed chain of requests asks for the players the first screens
// show (nearby players 176, three charts 73, the room list 147 and the hall 145, the stage leaders
// 101); each step waits for its answer's notification, starts the portrait downloads of the players
// it names, and goes on to the next. The end of the chain posts "EVENT_ACK_PRELOAD_DATA". An answer
// that never comes stops the chain at its step (the loading screen's stall limit then applies).
//
// The unconfirmed orders: every store payment result sent to the game server (message 154) stays in
// the user-defaults store under "%dlostorder" (own user id) until an answer confirms it, and is sent
// again at the next visit of the home page. The stored text is the non-empty orders joined by "|".
// Since an order is "channel=" followed by the platform name and the store's own text, which may
// itself hold a "|", reading the store joins every piece that does not start with "channel=" back
// onto the order before it.
//
// Created on first use, kept for the life of the process; drawing thread only.
class SynDatamanager : public engine::Ref, public PreloadDownloadDelegate
{
public:
    static constexpr const char* kPreloadDone = notify::EVENT_ACK_PRELOAD_DATA;
    static constexpr const char* kOrderPrefix = "channel=";

    static SynDatamanager* getInstance();

    // ---- preload
    // Starts the chain at its first step (a chain under way starts over).
    void loadPreData();
    void onLoadPreDataFinish();
    // Starts the downloads of one player's portrait: the small picture unless it is cached, then the
    // normal one only when the small one was missing, then the big one only when the normal one was
    // missing too. A URL already being downloaded is not started again; an empty name starts nothing.
    void startDownload(const std::string& portraitName);
    bool isInDownload(const std::string& url) const override;
    // A preloaded portrait's download ended, with or without a picture: the URL leaves the list (and its
    // downloader is let go), so a later sprite or preload that finds no cached picture fetches it.
    void onPreloadFinished(const std::string& url, bool stored) override;
    void forgetDownload(const std::string& url);
    // The session ended: the list of URLs being downloaded is emptied and the downloads still running
    // are let go (their answers reach nobody), so the next session starts from a clean list.
    void endSession();
    // Observer of "EVENT_ACK_USER_ROOMS_LIST": asks to enter the session store's halls (145). During
    // the chain's hall step an empty hall list moves the chain on instead.
    void onRequestRoomList(engine::Ref* object);
    // Which step the chain waits for: 0 none, 1 nearby, 2..4 the charts, 5 the hall, 6 the leaders.
    int preloadStep() const { return m_step; }

    // ---- unconfirmed orders
    // Reads the store and sends every order again; nothing on channels whose name contains "apple".
    void initLostOrder();
    // Keeps a non-empty order (once) and writes the store.
    void addMayLostOrder(const std::string& order);
    // Removes the first order containing the text and writes the store; false when none does (an empty
    // text never matches).
    bool updateLostOrder(const std::string& text);
    // Sends message 154 for each non-empty order, in order.
    void handleLostOrder();
    void saveOrder();
    std::string getLostOrderKey() const;
    // Observer of "ORDER_HANDLER_STATE": a confirmed answer removes its order.
    void onHandleLostorderCallBack(engine::Ref* object);
    const std::vector<std::string>& getLostOrders() const { return m_lostOrders; }
    // The orders of a stored text, with pieces that do not start an order joined back.
    static std::vector<std::string> splitOrders(const std::string& stored);

    // ---- seams
    // The portrait cache and its downloads (the wiring installs the portrait cache's); not owned.
    // Without one the preload starts no download (the chain itself still runs).
    static void setPortraitLink(PortraitPreloadLink* link);
    static PortraitPreloadLink* portraitLink();
    // The channel name the "apple" test reads (the wiring installs the platform layer's); empty without.
    static void setChannelNameSource(std::function<std::string()> source);
    static const std::function<std::string()>& channelNameSource() { return s_channelName; }

    // Tests: back to a new process's state (no chain, no downloads, no orders); the seams are the
    // wiring's.
    void reset();

private:
    SynDatamanager();
    ~SynDatamanager() override;

    void startStep(int step);
    void onNearData(engine::Ref* object);
    void onHeroData(engine::Ref* object);
    void onHallData(engine::Ref* object);
    void onTopHeadData(engine::Ref* object);
    void stopObserving(const char* name);
    void startOne(const std::string& url);
    std::string channelName() const;

    static PortraitPreloadLink* s_portraitLink;
    static std::function<std::string()> s_channelName;

    int m_step = 0;
    // The portrait URLs being downloaded, each with its downloader (retained).
    struct Download
    {
        std::string url;
        engine::Ref* downloader;
    };
    std::vector<Download> m_downloads;
    std::vector<std::string> m_lostOrders;
};
