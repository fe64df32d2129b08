/*
 * Feeds 212 chat messages into a simulated room and checks the bubble, face, history line and
 * sound that each one causes. SetUp() puts two players at the table, say() delivers a message, and
 * faceOf(), bubbleOf() and effectsSince() read back what it did. ChatHistoryLayer::vecHistory is
 * static and outlives the dialogs, so a test either clears it between messages or counts on
 * entering the room to empty it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoomFixture.h"
#include "common/PictureProbes.h"
#include "engine/EditBox.h"
#include "room/ChatHistoryLayer.h"
#include "room/PlayerLayer.h"
#include "room/RoomChatLayer.h"
#include "room/RoomFaceLayer.h"

namespace {

using roomtest::kOwnId;

// Chat at the table: the room's chat and face buttons, and 212 from the server.
class RoomChat : public roomtest::RoomFixture
{
protected:
    void SetUp() override
    {
        RoomFixture::SetUp();
        store().greetingPhrases = { "快点", "土豪", "运气", "底盘" };
        enterRoom();
        roomtest::Player other;
        other.userId = 2002;
        other.nickname = "老王";
        addPlayer(other);
        addPlayers({ kOwnId });
        places({ { 0, 2002 }, { 2, kOwnId } });
    }

    void say(int32_t sender, int32_t kind, const std::string& text)
    {
        deliverPumped(212, wire::WireEncoder().i32(sender).i32(kind).str(text));
    }

    engine::Node* faceOf(int32_t userId) const
    {
        PlayerLayer* seat = room()->seatOf(userId);
        // A face hangs on the room, not on the seat, under a tag built from the seat's room
        // position. Null therefore means either no face or no seat.
        return seat != nullptr ? room()->getChildByTag(PlayerLayer::kFaceTagBase + seat->getRoomPos()) : nullptr;
    }
    engine::Node* bubbleOf(int32_t userId) const
    {
        PlayerLayer* seat = room()->seatOf(userId);
        return seat != nullptr ? seat->getChildByTag(PlayerLayer::kChatTag) : nullptr;
    }
    std::vector<std::string> effectsSince(size_t from) const
    {
        std::vector<std::string> files;
        const auto plays = sound().plays();
        for (size_t i = from; i < plays.size(); ++i) {
            if (plays[i].kind == engine::RecordingSoundSystem::Kind::EffectPlay) {
                const std::string& path = plays[i].path;
                // An effect path has to contain "music/": without it find() gives npos and
                // substr() throws.
                files.push_back(path.substr(path.find("music/")));
            }
        }
        return files;
    }
};

TEST_F(RoomChat, KindsFromTheTable)
{
    struct Case
    {
        int32_t kind;
        bool bubble;
        int face; // 0: none
        std::vector<std::string> sounds;
    };
    // A face kind is 100 plus the face number: 101 shows face 1 and 120 face 20. The neighbours
    // mark the limits: 100 is still a text with a bubble, 121 shows nothing at all.
    const Case cases[] = {
        { -1, true, 0, {} },
        { 23, true, 0, { "music/voice_jingdai.mp3" } },
        { 26, true, 0, { "music/voice_dipan.mp3" } },
        { 35, true, 0, { "music/sound_Hi.mp3" } },
        { 36, true, 0, {} },
        { 100, true, 0, {} },
        { 101, false, 1, {} },
        { 120, false, 20, {} },
        { 121, false, 0, {} },
        { -5, true, 0, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The face and the bubble of the case before are taken away first, or they would pass for
        // the result of this one.
        if (engine::Node* last = faceOf(2002)) {
            last->removeFromParent();
        }
        room()->seatOf(2002)->removeChildByTag(PlayerLayer::kChatTag);
        ChatHistoryLayer::vecHistory.clear();
        // The play log grows through all the cases, so the sounds of this case start at its
        // present size.
        const size_t before = sound().plays().size();
        // The %s has to reach the history unchanged, which shows that the text is not used as a
        // format string.
        say(2002, c.kind, c.bubble ? "来吧来吧 %s" : "");
        EXPECT_EQ(c.bubble, bubbleOf(2002) != nullptr);
        EXPECT_EQ(c.bubble ? std::vector<std::string> { "老王:来吧来吧 %s" } : std::vector<std::string> {},
            ChatHistoryLayer::vecHistory);
        engine::Node* face = faceOf(2002);
        EXPECT_EQ(c.face != 0, face != nullptr);
        if (face != nullptr) {
            EXPECT_EQ("Animation/faceAnimation/" + std::to_string(c.face) + ".png", pictureOf(face));
        }
        EXPECT_EQ(c.sounds, effectsSince(before));
    }
}

TEST_F(RoomChat, OnlyASeatedPlayerWithARecordIsHeard)
{
    // No record: the seat stays, the store forgot the player.
    store().roomPlayers.erase(2002);
    // For a player with a record, 23 would give a bubble with a voice and 105 would give face 5.
    say(2002, 23, "快点");
    say(2002, 105, "");
    EXPECT_EQ(nullptr, bubbleOf(2002));
    EXPECT_EQ(nullptr, faceOf(2002));
    EXPECT_TRUE(ChatHistoryLayer::vecHistory.empty());

    // A player who left the table in the meantime.
    roomtest::Player back;
    back.userId = 2003;
    addPlayer(back);
    places({ { 1, 2003 } });
    ASSERT_NE(nullptr, room()->seatOf(2003));
    playerExit(2003);
    runFrames(2);
    ASSERT_EQ(nullptr, room()->seatOf(2003));
    const size_t before = sound().plays().size();
    say(2003, 107, "");
    say(2003, 24, "土豪");
    // faceOf() gives null for anyone without a seat and would prove nothing here, so the face tag
    // of every position is searched.
    for (int position = 0; position < PlayerLayer::kPositions; ++position) {
        EXPECT_EQ(nullptr, room()->getChildByTag(PlayerLayer::kFaceTagBase + position)) << position;
    }
    EXPECT_TRUE(ChatHistoryLayer::vecHistory.empty());
    EXPECT_TRUE(effectsSince(before).empty());
}

TEST_F(RoomChat, ButtonsOpenTheDialogsAndTheHistoryLastsTillTheNextEntry)
{
    tapWidget("btnMessage");
    RoomChatLayer* chat = room()->chatDialog();
    ASSERT_NE(nullptr, chat);
    EXPECT_EQ(RoomLayer::kChatZ, chat->getZOrder());
    EXPECT_EQ(room(), chat->getParent());
    EXPECT_EQ(1, clickCount());
    // A line said at the table while the dialog is open.
    say(2002, -1, "你好");
    runSeconds(0.2);
    tapWidget("btnHistory");
    ASSERT_NE(nullptr, chat->getHistory());
    // The layer shows four blanks on both sides of the text, while vecHistory holds the plain
    // "name:text".
    EXPECT_EQ((std::vector<std::string> { "老王:    你好    " }), chat->getHistory()->getLines());
    // A tap outside closes it.
    tap(engine::Point(20, 20));
    runFrames(2);
    EXPECT_EQ(nullptr, room()->chatDialog());

    tapWidget("btnFace");
    RoomFaceLayer* faces = room()->faceDialog();
    ASSERT_NE(nullptr, faces);
    EXPECT_EQ(RoomLayer::kChatZ, faces->getZOrder());
    runSeconds(0.2);
    tapWidget("face9");
    // A picked face goes out under 212, the id that also brings chat in, and the dialog closes by
    // itself.
    EXPECT_EQ(212, requests.sent().back().id);
    runFrames(2);
    EXPECT_EQ(nullptr, room()->faceDialog());

    // The history outlives the dialogs, until the room is entered again.
    EXPECT_EQ(1u, ChatHistoryLayer::vecHistory.size());
    // The room has to be left for another view first, so that enterRoom() is a real new entry.
    views().showViewbyName(1004);
    runSeconds(1.1);
    enterRoom();
    EXPECT_TRUE(ChatHistoryLayer::vecHistory.empty());
}

} // namespace
