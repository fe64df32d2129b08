/*
 * Plays turns at a table of three and checks what the bid controls offer, which bid goes out as
 * 210 and which open as 211. The players are seated and the game started before ownTurn() or
 * turn() delivers the last bid, since the offered counts and faces follow from it. The tests then
 * tap or drag and read the outcome from the widgets, from the room's chosen count and face, or
 * from the recorded requests. Loops leave the table after each case so that the next one enters
 * afresh. The drag distances are also checked directly against TableRules, without a room.
 */
#include "RoomFixture.h"

#include "engine/ImageView.h"
#include "engine/LabelWidget.h"
#include "engine/WidgetGroup.h"
#include "room/TableRules.h"

#include <functional>

using roomtest::kOwnId;

namespace {

constexpr int32_t kLeft = 2002;
constexpr int32_t kTop = 3003;

struct Sent
{
    int count;
    int face;
    int zhai;
    bool operator==(const Sent& o) const { return count == o.count && face == o.face && zhai == o.zhai; }
};

// Lets a failed comparison print the bid as "(5, 3, 1)" instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const Sent& s)
{
    return out << "(" << s.count << ", " << s.face << ", " << s.zhai << ")";
}

class RoomControls : public roomtest::RoomFixture
{
protected:
    // A game of three (M = 3) in which the own player plays.
    void startGameOfThree()
    {
        gameStart(100, { { kOwnId, 4000, { 1, 2, 3, 4, 5 } }, { kLeft, 900, {} }, { kTop, 900, {} } });
        // State 3 makes a player count as playing; the grab-open test puts the own state back to 0
        // to take that away.
        states({ { kOwnId, 3 }, { kLeft, 3 }, { kTop, 3 } });
    }
    void seatThree()
    {
        enterRoom();
        sitDown({ kOwnId, kLeft, kTop });
        startGameOfThree();
    }
    // The own turn after a bid of another player (none when the count is 0).
    void ownTurn(uint8_t count, uint8_t face, bool zhai)
    {
        // A last caller of -1 means that nobody has bid yet. Otherwise the bid is kLeft's, so the
        // own player never answers a bid of his own.
        turn(kOwnId, count == 0 ? -1 : kLeft, count, face, zhai);
    }

    std::vector<std::string> countLabels() const
    {
        std::vector<std::string> out;
        for (int i = 1; i <= 5; ++i) {
            auto* label = room()->controls()->findWidgetAs<engine::LabelWidget>("lblDiceNum" + std::to_string(i));
            // A missing label becomes "?", which fails the comparison instead of crashing the
            // test.
            out.push_back(label != nullptr ? label->text() : "?");
        }
        return out;
    }
    engine::Widget* face(int n) const
    {
        return room()->facePicker()->findWidget("btnDicePoint" + std::to_string(n));
    }
    // "w" white and touchable, "g" grey and untouchable, per face 1..6.
    std::string facePaint() const
    {
        std::string out;
        for (int n = 1; n <= 6; ++n) {
            const engine::Widget* w = face(n);
            const bool white = w->getColor() == engine::Color3B(255, 255, 255);
            // Colour and touch have to change together: a face that is white but untouchable, or
            // grey but touchable, gives "?" and matches no expected string.
            out += white && w->isTouchEnabled() ? 'w' : (!white && !w->isTouchEnabled() ? 'g' : '?');
        }
        return out;
    }
    Sent lastBid() const
    {
        wire::WireDecoder body = requests.last(210).read();
        Sent s;
        // Each read moves the decoder on, so the three bytes have to be taken in the order count,
        // face, zhai.
        s.count = body.byte();
        s.face = body.byte();
        s.zhai = body.byte();
        return s;
    }
    // The mark tells that zhai is chosen, the lock that the player cannot switch it; a forced zhai
    // shows both.
    bool zhaiMarked() const { return room()->controls()->findWidget("imgIsCallOne")->isVisible(); }
    bool zhaiLocked() const { return !room()->controls()->findWidget("btnIsCallOne")->isTouchEnabled(); }
    // Several moves pass over the nearer faces on the way, a single one jumps straight to the end.
    void dragCount(int button, float dx, int moves = 5)
    {
        dragWidget("btnDiceNum" + std::to_string(button), engine::Point(dx, 0), moves);
    }
};

// ---------------------------------------------------------------- the drag table

TEST(TableRulesDrag, AHorizontalDragFromACountButtonReachesTheFaceOfItsDistance)
{
    struct Case
    {
        int button;
        float dx;
        int face; // 0: nothing
    };
    // Up to 50 either way reaches nothing. To the right a new face starts at every multiple of 75:
    // buttons 1 and 2 begin with face 1, so 160 is past two steps and gives face 3. Buttons 3 to 5
    // begin with face 5, have 6 from 75 on and nothing from 150 on.
    const std::vector<Case> cases = {
        { 1, 50, 0 }, { 1, 51, 1 }, { 1, 74, 1 }, { 1, 75, 2 }, { 1, 149, 2 }, { 1, 150, 3 }, { 1, 225, 4 },
        { 1, 300, 5 }, { 1, 375, 6 }, { 1, 449, 6 }, { 1, 450, 0 }, { 1, -50, 0 }, { 1, -51, 1 }, { 1, -74, 1 },
        { 1, -75, 0 }, { 2, 60, 1 }, { 2, 160, 3 }, { 2, -74, 1 }, { 2, -75, 0 }, { 2, 450, 0 },
        { 3, 50, 0 }, { 3, 51, 5 }, { 3, 74, 5 }, { 3, 75, 6 }, { 3, 149, 6 }, { 3, 150, 0 }, { 3, -50, 0 },
        { 3, -51, 4 }, { 3, -74, 4 }, { 3, -75, 4 }, { 3, -76, 3 }, { 3, -150, 3 }, { 3, -151, 2 },
        { 3, -225, 2 }, { 3, -226, 1 }, { 3, -374, 1 }, { 3, -375, 0 }, { 4, 60, 5 }, { 4, -130, 3 },
        { 5, 449, 0 }, { 5, -74, 4 },
    };
    // To the left the edge still belongs to the nearer face: from button 3, -75 is face 4 and -76
    // is face 3. Face 1 is the last and widest there, from -226 to -374. Buttons 1 and 2 have only
    // face 1 on that side, and it ends before -75.
    for (const Case& c : cases) {
        EXPECT_EQ(TableRules::dragFace(c.button, c.dx), c.face) << "button " << c.button << " dx " << c.dx;
    }
}

// ---------------------------------------------------------------- turns

TEST_F(RoomControls, TheOwnTurnOffersTheCountsAndFacesItsLastBidAllows)
{
    struct Case
    {
        const char* name;
        Sent turn; // count, face, zhai of the turn message
        std::function<void()> play;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        { "first turn of three", { 0, 0, 0 }, [] {},
            [this] {
                // Before any bid the room takes the number of players, 3, as the last count, and
                // the first button offers exactly that.
                EXPECT_EQ(countLabels(), (std::vector<std::string> { "3", "4", "5", "6", "7" }));
                EXPECT_TRUE(shown("btnCall"));
                EXPECT_FALSE(shown("btnAddOne"));
                EXPECT_TRUE(shown("btnOpen"));
                EXPECT_FALSE(shown("btnGrabOpen"));
                EXPECT_EQ(room()->lastBid().count, 3);
            } },
        { "after 4 x face 1 every count is one higher", { 4, 1, 0 },
            [this] {
                tapWidget("btnDiceNum1");
                tapWidget("btnDicePoint2");
                tapWidget("btnCall");
            },
            [this] {
                EXPECT_EQ(countLabels(), (std::vector<std::string> { "5", "6", "7", "8", "9" }));
                // The choice stays at 4 although the button reads 5 and 5 is sent: after a bid on
                // face 1 the extra one is added to the labels and to the outgoing bid, not to the
                // chosen count.
                EXPECT_EQ(room()->chosenCount(), 4);
                EXPECT_EQ(lastBid(), (Sent { 5, 2, 0 }));
            } },
        { "5 x 4: the same count refuses dragged faces 2 to 4", { 5, 4, 0 },
            [this] {
                // Straight onto each face, without passing the ones before it.
                for (float dx : { 100.0f, 170.0f, 250.0f }) {
                    // From button 1 these distances lie on faces 2, 3 and 4. The button keeps the
                    // count at 5, where none of them is higher than the last face 4, so the drag
                    // leaves no face chosen.
                    dragCount(1, dx, 1);
                    EXPECT_EQ(room()->chosenFace(), 0) << dx;
                }
                // 320 lies between 300 and 375, which is face 5: higher than 4, so the same count
                // is enough and zhai stays free.
                dragCount(1, 320, 1);
            },
            [this] {
                EXPECT_EQ(room()->chosenFace(), 5);
                EXPECT_FALSE(room()->isZhaiSelected());
                EXPECT_FALSE(zhaiLocked());
            } },
        { "5 x 4: a tap on face 3 is allowed and forces zhai", { 5, 4, 0 },
            [this] {
                tapWidget("btnDiceNum1");
                tapWidget("btnDicePoint3");
                tapWidget("btnCall");
            },
            [this] {
                // Unlike the drag, the tap takes a lower face at the same count, but only as a
                // zhai bid: the mark is set with it, the player cannot take it off, and the last
                // byte goes out as 1.
                EXPECT_TRUE(zhaiMarked());
                EXPECT_TRUE(zhaiLocked());
                EXPECT_EQ(lastBid(), (Sent { 5, 3, 1 }));
            } },
        { "5 x 4 zhai: faces 2 to 4 are grey and untouchable", { 5, 4, 1 },
            [this] { tapWidget("btnDiceNum1"); },
            [this] {
                // The letters stand for faces 1 to 6. The last bid is zhai already, so at count 5
                // only 5, 6 and 1 are left to go above a 4.
                EXPECT_EQ(facePaint(), "wgggww");
                EXPECT_EQ(face(2)->nodes().size(), 1u); // every face carries the xiaozai badge
                // A count touch brings the bid button back in place of add-one.
                EXPECT_TRUE(shown("btnCall"));
                EXPECT_FALSE(shown("btnAddOne"));
            } },
        { "the minimum count forces zhai", { 0, 0, 0 },
            [this] {
                dragCount(1, 320);
                tapWidget("btnCall");
            },
            [this] {
                EXPECT_TRUE(zhaiLocked());
                // The first button stands for 3, the number of players, and the drag of 320 for
                // face 5. The bid goes out as zhai although the player never touched that button.
                EXPECT_EQ(lastBid(), (Sent { 3, 5, 1 }));
            } },
        { "the bid button before any choice sends nothing chosen", { 0, 0, 0 },
            [this] { tapWidget("btnCall"); },
            [this] { EXPECT_EQ(lastBid(), (Sent { 0, 0, 0 })); } },
        { "add one after 5 x 4 zhai", { 5, 4, 1 }, [this] { tapWidget("btnAddOne"); },
            [this] { EXPECT_EQ(lastBid(), (Sent { 6, 4, 1 })); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, lastBid() could read the 210 of the case before when the present one sends
        // none.
        requests.clear();
        seatThree();
        ownTurn(static_cast<uint8_t>(c.turn.count), static_cast<uint8_t>(c.turn.face), c.turn.zhai != 0);
        ASSERT_TRUE(room()->controls()->isVisible());
        c.play();
        c.check();
        leaveTable();
    }
}

TEST_F(RoomControls, CountAndFaceChoicesPlayTheSelectSoundAndTheSendingButtonsNothing)
{
    seatThree();
    ownTurn(0, 0, false);
    const int clicks = clickCount();
    tapWidget("btnDiceNum2");        // began
    tapWidget("btnDicePoint4");      // the tap chooses
    EXPECT_EQ(effectPlays(21), 2);
    tapWidget("btnIsCallOne");
    tapWidget("btnCall");
    tapWidget("btnOpen");
    EXPECT_EQ(effectPlays(21), 2);
    EXPECT_EQ(clickCount(), clicks);
    // The zhai button only changes the choice; the bid sends 210 and the open 211.
    EXPECT_EQ(requests.ids(), (std::vector<int> { 210, 211 }));
    // The byte tells the two opens apart: 0 from btnOpen in the own turn, 1 from btnGrabOpen in
    // the turn of another.
    EXPECT_EQ(requests.last(211).read().byte(), 0);
}

TEST_F(RoomControls, AFaceLeftGreyByAZhaiTurnIsWhiteAtTheNextGamesFirstTurn)
{
    seatThree();
    ownTurn(5, 4, true);
    tapWidget("btnDiceNum1");
    // The faces have to be grey here, or the check after the next start would prove nothing.
    ASSERT_EQ(facePaint(), "wgggww");

    // The next game starts at the same table without leaving it, so grey faces would still show if
    // the first turn did not repaint them.
    startGameOfThree();
    ownTurn(0, 0, false);
    EXPECT_EQ(facePaint(), "wwwwww");
}

TEST_F(RoomControls, AReleaseInsideOrOutsideTheCountButtonChoosesTheDraggedFace)
{
    for (bool outside : { true, false }) {
        SCOPED_TRACE(outside ? "released outside: cancelled" : "released inside: ended");
        seatThree();
        ownTurn(3, 2, false);
        engine::Widget* button = room()->controls()->findWidget("btnDiceNum4");
        const engine::Point centre = widgetCentre(button);
        touchDown(1, centre);
        // From button 4, 60 to the right is face 5 and already outside the button, so a release
        // there cancels the touch.
        touchMove(1, engine::Point(centre.x + 60, centre.y));
        if (!outside) {
            // Back at 10 the finger is over the button and within the 50 that reach no face; the 5
            // picked on the way has to survive that.
            touchMove(1, engine::Point(centre.x + 10, centre.y));
        }
        touchUp(1, engine::Point(centre.x + (outside ? 60.0f : 10.0f), centre.y));

        EXPECT_EQ(room()->chosenFace(), 5);
        engine::Widget* mark = room()->controls()->findWidget("imgDiceSelectBg");
        EXPECT_TRUE(mark->isVisible());
        EXPECT_EQ(mark->getPosition().x, 543);
        EXPECT_EQ(room()->controls()->findWidgetAs<engine::ImageView>("imgSelctedDice")->picture(), "ui/room_dice5.png");
        EXPECT_FALSE(room()->facePicker()->isVisible());
        EXPECT_FALSE(room()->controls()->findWidget("imgDiceNum4")->isVisible());
        leaveTable();
    }
}

TEST_F(RoomControls, OnlyAPlayingNonBidderSeesTheGrabOpenAfterAnotherPlayersBid)
{
    struct Case
    {
        int32_t lastCaller;
        uint8_t ownState;
        bool grab;
    };
    // No caller, the own player and another player, each with own state 0 and 3. Only the last
    // pair meets both conditions.
    const std::vector<Case> cases = {
        { -1, 0, false }, { -1, 3, false }, { kOwnId, 0, false }, { kOwnId, 3, false }, { kTop, 0, false },
        { kTop, 3, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "last caller " << c.lastCaller << ", own state " << int(c.ownState));
        requests.clear();
        enterRoom();
        sitDown({ kOwnId, kLeft, kTop });
        startGameOfThree();
        // Has to follow the start of the game, which sets the own state to 3.
        states({ { kOwnId, c.ownState } });
        // The turn is kLeft's in every case, so the own bid controls stay hidden and only the last
        // caller and the own state decide about the button.
        turn(kLeft, c.lastCaller, 4, 3, false);
        EXPECT_FALSE(room()->controls()->isVisible());
        EXPECT_EQ(shown("btnGrabOpen"), c.grab);
        if (c.grab) {
            tapWidget("btnGrabOpen");
            ASSERT_EQ(requests.ids(), std::vector<int> { 211 });
            EXPECT_EQ(requests.last(211).read().byte(), 1);
        }
        leaveTable();
    }
}

} // namespace
