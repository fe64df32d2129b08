#pragma once

// The dice room under test: the package's real layouts, fresh stores with the own player 1001, the
// real dispatcher showing scenes through the view manager, every request recorded, and interface
// texts that read as their keys. Server messages are encoded with the wire encoder and handed to the
// dispatcher as they would arrive; the room's pump applies the queued ones, one per drawn frame.
//
//     enterRoom();                              // 193, then the 1 s fade
//     addPlayers({ 1001, 1002 });               // 194 for each
//     places({ { 0, 1001 }, { 1, 1002 } });     // 195, pumped
//     ready(false);                             // 199: the ready prompt
//     tapWidget("btnReady");
//     EXPECT_EQ(requests.last(192).read().byte(), 2);

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/MessageCases.h"
#include "common/ScreenFixture.h"
#include "common/WireEncoder.h"
#include "data/DataManager.h"
#include "data/EventManager.h"
#include "data/GameResManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/Log.h"
#include "engine/RecordingSoundSystem.h"
#include "framework/MusicManager.h"
#include "framework/ViewManager.h"
#include "room/RoomLayer.h"
#include "room/RoomScene.h"

namespace roomtest {

constexpr int32_t kOwnId = 1001;
constexpr int32_t kRoomId = 77;
constexpr int32_t kWager = 200;

// Interface texts the room looks up; each reads as its key.
inline const std::vector<std::string>& roomTextKeys()
{
    static const std::vector<std::string> keys = { "roomzhai", "roomqiangkai", "roomquithead", "roomquitback",
        "roomhostlock", "roomhostunlock", "roomuseprop", "roombuysuccess", "roombuyfailed", "roomhappycoin" };
    return keys;
}

// One player of the table as message 194 describes them.
struct Player
{
    int32_t userId = 0;
    std::string nickname;
    uint8_t sex = 1; // the wire's code: 1 a man, 0 a woman
    int32_t level = 3;
    int32_t coins = 5000;
    int32_t charm = 40;
    int32_t drunkenness = 20;
    int32_t maxDrunkenness = 100;
    std::string portrait;
};

inline wire::WireEncoder playerEnterBody(const Player& p)
{
    return wire::WireEncoder()
        .i32(p.userId).byte(p.sex).str(p.nickname.empty() ? "p" + std::to_string(p.userId) : p.nickname)
        .str(p.portrait).i32(p.level).byte(0).i32(10).i32(p.coins).i32(p.charm).byte(0)
        .i32(p.drunkenness).i32(p.maxDrunkenness).i32(0).str("").str("").byte(0).str("").i32(0).str("")
        .i32(0).boolean(false).i32(0).byte(0).boolean(false).i32(0).byte(0).boolean(false);
}

class RoomFixture : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        engine::setLogEnabled(false);
        store().self.userId = kOwnId;
        store().self.nickname = "me";
        textsAsKeys(roomTextKeys());
    }

    // Delivers a queued message and lets the pump apply it (one frame per message queued).
    void deliverPumped(int id, const wire::WireEncoder& body)
    {
        deliver(id, body);
        pump();
    }
    // Frames until the room message queue is empty.
    void pump()
    {
        for (int guard = 0; guard < 200 && store().roomMessageCount() > 0; ++guard) {
            step();
        }
    }

    // ---- the room
    // 193 with result 0, then the fade to the room.
    void enterRoom()
    {
        deliver(193, wire::WireEncoder().byte(0).i32(kRoomId).i32(kWager).i32(3).i32(4).i32(5).i32(6).i32(7)
                         .str("room").i32(8));
        runSeconds(1.1);
        ASSERT_NE(room(), nullptr) << "the room is not the running scene";
    }
    static RoomScene* scene() { return dynamic_cast<RoomScene*>(views().getCurrentView()); }
    static RoomLayer* room()
    {
        RoomScene* s = scene();
        return s != nullptr ? s->getContentLayer() : nullptr;
    }

    // ---- table messages
    void addPlayer(const Player& player) { deliver(194, playerEnterBody(player)); }
    void addPlayers(const std::vector<int32_t>& ids)
    {
        for (int32_t id : ids) {
            Player p;
            p.userId = id;
            addPlayer(p);
        }
    }
    // 195: (seat, user id) pairs.
    void places(const std::vector<std::pair<int32_t, int32_t>>& seats)
    {
        std::vector<wire::WireEncoder> rows;
        for (const auto& s : seats) {
            rows.push_back(wire::WireEncoder().i32(s.first).i32(s.second));
        }
        deliverPumped(195, wire::WireEncoder().records8(rows));
    }
    // Players 194 and seats 195 in seat order, the own player among them.
    void sitDown(const std::vector<int32_t>& idsBySeat)
    {
        addPlayers(idsBySeat);
        std::vector<std::pair<int32_t, int32_t>> seats;
        for (size_t s = 0; s < idsBySeat.size(); ++s) {
            seats.emplace_back(static_cast<int32_t>(s), idsBySeat[s]);
        }
        places(seats);
    }
    // 196: (user id, state) pairs.
    void states(const std::vector<std::pair<int32_t, uint8_t>>& list)
    {
        std::vector<wire::WireEncoder> rows;
        for (const auto& s : list) {
            rows.push_back(wire::WireEncoder().i32(s.first).byte(s.second));
        }
        deliverPumped(196, wire::WireEncoder().records32(rows));
    }
    // 199: false shows the ready prompt, true hides it.
    void ready(bool hide) { deliverPumped(199, wire::WireEncoder().boolean(hide)); }
    struct Start
    {
        int32_t userId = 0;
        int32_t coins = 0;
        std::vector<uint8_t> dice;
    };
    // 208
    void gameStart(int32_t stake, const std::vector<Start>& players)
    {
        std::vector<wire::WireEncoder> rows;
        for (const Start& p : players) {
            rows.push_back(wire::WireEncoder().i32(p.userId).i32(p.coins).byte(0).bytes32(p.dice));
        }
        deliverPumped(208, wire::WireEncoder().i32(stake).records32(rows));
    }
    // 210
    void turn(int32_t turnUserId, int32_t lastBidder, uint8_t count, uint8_t face, bool zhai)
    {
        deliverPumped(210, wire::WireEncoder().i32(turnUserId).i32(lastBidder).byte(count).byte(face).boolean(zhai));
    }
    // 211: an open result as the server sends it.
    struct Result
    {
        int32_t userId = 0;
        int32_t coins = 0;
        int32_t drunkenness = 0;
        int32_t maxDrunkenness = 100;
        int32_t level = 3;
        int32_t charm = 40;
        std::vector<int32_t> cards;
    };
    struct Open
    {
        int32_t opener = 0;
        int32_t opened = 0;
        uint8_t count = 0;
        uint8_t face = 0;
        bool zhai = false;
        bool grab = false;
        std::vector<std::pair<int32_t, std::vector<uint8_t>>> dice;
        std::vector<Result> results;
        int32_t winner = 0;
        int32_t winnerAmount = 0;
        int32_t loser = 0;
        int32_t loserAmount = 0;
        int32_t charmChange = 0;
        bool jiunu = false;
        int8_t drunkIncrease = 0;
    };
    static wire::WireEncoder openBody(const Open& o)
    {
        std::vector<wire::WireEncoder> dice;
        for (const auto& d : o.dice) {
            dice.push_back(wire::WireEncoder().i32(d.first).bytes32(d.second));
        }
        std::vector<wire::WireEncoder> results;
        for (const Result& r : o.results) {
            results.push_back(wire::WireEncoder()
                                  .i32(r.userId).i32(r.coins).i32(0).i32(0).i32(0).i32(r.drunkenness)
                                  .i32(r.maxDrunkenness).i32(0).i32(r.level).i32(r.charm).i32(0).str("").str("")
                                  .ints32(r.cards));
        }
        return wire::WireEncoder()
            .boolean(true).i32(o.opener).i32(o.opened).byte(o.count).byte(o.face).boolean(o.zhai).boolean(o.grab)
            .records8(dice).records32(results)
            .i32(o.winner).i32(o.winnerAmount).i32(o.loser).i32(o.loserAmount).i32(o.charmChange)
            .boolean(o.jiunu).byte(static_cast<uint8_t>(o.drunkIncrease)).i32(0).i32(0);
    }
    void open(const Open& o) { deliverPumped(211, openBody(o)); }
    // 213
    void gameOver() { deliverPumped(213, wire::WireEncoder()); }

    // 197 for any player.
    void playerExit(int32_t userId) { deliver(197, wire::WireEncoder().i32(userId)); }
    // The own player leaves and every seat empties: a fresh table for the next case of a loop.
    void leaveTable()
    {
        playerExit(kOwnId);
        runSeconds(0.1);
        store().seatUserIds = { { -1, -1, -1, -1 } };
    }
};

} // namespace roomtest
