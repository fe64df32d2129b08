/*
 * Opens the chat, face and horn dialogs one at a time on a bare layer, drives them with taps,
 * drags and typed text, and checks what they send, show and play. Each test gets its dialog from
 * open(), which keeps a reference so that isOpen() can still be asked after the dialog has closed.
 * Sent requests are read back through lastSaid() and visible list rows through shownLines(). The
 * phrases, horn lines and chat history the dialogs show are shared state seeded in SetUp, so a
 * test that wants other content must change it before the list concerned is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/PictureProbes.h"
#include "common/ScreenFixture.h"
#include "data/DataManager.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/LabelWidget.h"
#include "engine/WidgetFinder.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/PageView.h"
#include "engine/TableViewCell.h"
#include "engine/Widget.h"
#include "room/ChatHistoryLayer.h"
#include "room/ChatHornContentLayer.h"
#include "room/GreetingsLayer.h"
#include "room/RoomChatLayer.h"
#include "room/RoomFaceLayer.h"
#include "room/RoomHornLayer.h"
#include "widgets/TGridView.h"

namespace {

// The room's chat, face and horn dialogs on a table stand-in, with the package's layouts; requests go
// to a recording sink.
class RoomChatDialogs : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        engine::setLogEnabled(false);
        // Six phrases for a list that shows five rows: the last one stays out of sight, so
        // shownLines() on the fresh list returns only the first five.
        store().greetingPhrases = { "快点吧", "土豪", "运气好", "底盘稳", "到下家", "%s%n" };
        store().hornHistory = { "我:卖装备", "我:收金币" };
        ChatHistoryLayer::vecHistory = { "甲:你好" };
        room = engine::Layer::create();
        startSceneWith(room);
    }

    // Gives back the reference open() took on each dialog. The history is a static member that
    // outlives the fixture, so without the clear its lines would still be there after the test.
    void TearDown() override
    {
        for (engine::Node* dialog : held) {
            dialog->release();
        }
        held.clear();
        ChatHistoryLayer::vecHistory.clear();
        ScreenFixture::TearDown();
    }

    // Makes a dialog, puts it on the room and waits until it can be tapped. A failed creation is
    // recorded with EXPECT, since ASSERT cannot be used in a function that returns a value; the
    // caller then gets null and has to check for it.
    template <typename Dialog>
    Dialog* open()
    {
        Dialog* dialog = Dialog::create();
        EXPECT_NE(nullptr, dialog);
        if (dialog != nullptr) {
            // Held, so the test can still ask whether it has gone.
            dialog->retain();
            held.push_back(dialog);
            room->addChild(dialog, 10001);
            runSeconds(0.2); // past the pop-in
        }
        return dialog;
    }

    // Reads the dialog's parent, so it works on a closed dialog only because open() still holds a
    // reference to it.
    bool isOpen(const engine::Node* dialog) const { return dialog->getParent() == room; }

    // Taps the middle of a list's row.
    void tapRow(ChatListLayer* list, unsigned int row)
    {
        // An ASSERT that fails here leaves only this helper; the calling test is marked failed but
        // carries on.
        ASSERT_NE(nullptr, list);
        TGridView* grid = list->getGridView();
        ASSERT_NE(nullptr, grid);
        engine::TableViewCell* cell = grid->cellAtIndex(row, 0);
        ASSERT_NE(nullptr, cell) << "row " << row << " is not in sight";
        // The middle is worked out in the cell's own space and converted, because tap() takes a
        // world position.
        tap(cell->convertToWorldSpace(engine::Point(ChatListLayer::kGridWidth / 2, ChatListLayer::kCellHeight / 2)));
    }

    // Collects the label texts of the rows that have a cell at present, top to bottom. Rows
    // scrolled out of sight are skipped, so the result can be shorter than getLines().
    static std::vector<std::string> shownLines(ChatListLayer* list)
    {
        std::vector<std::string> lines;
        TGridView* grid = list->getGridView();
        for (unsigned int row = 0; row < list->getLines().size(); ++row) {
            engine::TableViewCell* cell = grid->cellAtIndex(row, 0);
            if (cell == nullptr) {
                continue;
            }
            // A cell without a label of this name adds nothing, so such a row shows up as a
            // missing line in the comparison.
            if (auto* label = dynamic_cast<engine::LabelWidget*>(engine::WidgetFinder::find(cell, "lbTips"))) {
                lines.push_back(label->text());
            }
        }
        return lines;
    }

    engine::Layer* room = nullptr;
    // One reference is owned per entry, released in TearDown.
    std::vector<engine::Node*> held;
};

struct Said
{
    int id = 0; // 0: nothing sent
    // Filled for message 212 only; it stays 0 for the others, which is what the horn case expects.
    int kind = 0;
    std::string text;
};

// Decodes the newest request only, so a test that cares how many were sent must check the sink's
// size itself.
Said lastSaid(const RecordingSink& sink)
{
    Said said;
    if (sink.sent().empty()) {
        return said;
    }
    const RecordingSink::Sent& sent = sink.sent().back();
    said.id = sent.id;
    wire::WireDecoder body = sent.read();
    // The decoder reads in order: 212 carries a number ahead of its text, while the horn's 133
    // starts with the text. Reading the number for both would garble the horn line.
    if (sent.id == 212) {
        said.kind = body.i32();
    }
    said.text = body.str();
    return said;
}

// ---------------------------------------------------------------- sending

TEST_F(RoomChatDialogs, EverySendClosesTheDialogAndSaysWhatWasChosen)
{
    struct Case
    {
        const char* what;
        std::function<engine::Node*()> act; // opens a dialog, acts, returns the dialog
        int id;
        int kind;
        std::string text;
    };
    // The expected kind tells the sends apart: -1 for typed text, 23 plus the row for a greeting
    // (row 3 gives 26) and 100 plus the face number for a face (face 7 gives 107). The percent
    // signs in the typed lines must arrive unchanged.
    const Case cases[] = {
        { "a typed line", [&] {
             RoomChatLayer* chat = open<RoomChatLayer>();
             typeInto(chat->getEditBox(), "哈哈 %s");
             tapWidget("btnSend");
             return chat;
         }, 212, -1, "哈哈 %s" },
        { "an empty line sends nothing", [&] {
             RoomChatLayer* chat = open<RoomChatLayer>();
             tapWidget("btnSend");
             return chat;
         }, 0, 0, "" },
        { "greeting row 3", [&] {
             RoomChatLayer* chat = open<RoomChatLayer>();
             tapRow(chat->getGreetings(), 3);
             return chat;
         }, 212, 26, "底盘稳" },
        { "face 7 on page 1", [&] {
             RoomFaceLayer* faces = open<RoomFaceLayer>();
             tapWidget("face7");
             return faces;
         }, 212, 107, "" },
        { "face 17 on page 2", [&] {
             RoomFaceLayer* faces = open<RoomFaceLayer>();
             // Face 17 is on the second page, so the page has to be turned and at rest before the
             // tap can land on it.
             faces->getPageView()->scrollToPage(1);
             runSeconds(0.3);
             tapWidget("face17");
             return faces;
         }, 212, 117, "" },
        { "a horn line", [&] {
             RoomHornLayer* horn = open<RoomHornLayer>();
             typeInto(horn->getEditBox(), "收 %d 金币");
             tapWidget("btnSend");
             return horn;
         }, 133, 0, "收 %d 金币" },
        { "an empty horn line sends nothing", [&] {
             RoomHornLayer* horn = open<RoomHornLayer>();
             tapWidget("btnSend");
             return horn;
         }, 0, 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        requests.clear();
        // The click counter runs on through the cases, so each one compares against its own
        // starting value.
        const int clicks = clickCount();
        engine::Node* dialog = c.act();
        ASSERT_NE(nullptr, dialog);
        // Holds for the empty lines too: pressing send closes the dialog even when nothing goes
        // out.
        EXPECT_FALSE(isOpen(dialog));
        if (c.id == 0) {
            EXPECT_TRUE(requests.sent().empty());
        } else {
            ASSERT_EQ(1u, requests.sent().size());
            const Said said = lastSaid(requests);
            EXPECT_EQ(c.id, said.id);
            EXPECT_EQ(c.kind, said.kind);
            EXPECT_EQ(c.text, said.text);
        }
        // A greeting closes without a click; every other send clicks once.
        const bool greeting = c.id == 212 && c.kind >= 23 && c.kind < 100;
        // Kind 26 counts as a greeting and expects 0 clicks, while -1 and 107 fall outside the
        // range and expect 1. An empty line, with id 0, expects 0 as well.
        EXPECT_EQ(c.id != 0 && !greeting ? 1 : 0, clickCount() - clicks);
        runFrames(2);
    }
}

TEST_F(RoomChatDialogs, ATapOutsideClosesAndATapInsideDoesNot)
{
    struct Case
    {
        const char* what;
        std::function<engine::Node*()> open;
        engine::Point inside;
    };
    const Case cases[] = {
        { "chat", [&] { return open<RoomChatLayer>(); }, { 200, 500 } },
        { "faces", [&] { return open<RoomFaceLayer>(); }, { 170, 500 } },
        { "horn", [&] { return open<RoomHornLayer>(); }, { 170, 500 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Node* dialog = c.open();
        ASSERT_NE(nullptr, dialog);
        tap(c.inside);
        EXPECT_TRUE(isOpen(dialog));
        tap(engine::Point(40, 40));
        EXPECT_FALSE(isOpen(dialog));
        // Covers both taps, so the inside points must miss every row, face and button that would
        // send something.
        EXPECT_TRUE(requests.sent().empty());
        runFrames(2);
    }
}

// ---------------------------------------------------------------- chat lists

TEST_F(RoomChatDialogs, GreetingsHistoryAndTheirTabs)
{
    RoomChatLayer* chat = open<RoomChatLayer>();
    ASSERT_NE(nullptr, chat);
    engine::Widget* tips = findWidget("btnTips");
    engine::Widget* history = findWidget("btnHistory");
    EXPECT_TRUE(tips->isFocused());
    EXPECT_FALSE(history->isFocused());
    EXPECT_EQ(nullptr, chat->getHistory()) << "made on its first use";
    // Five rows are in sight, the fifth in part.
    EXPECT_EQ((std::vector<std::string> { "快点吧", "土豪", "运气好", "底盘稳", "到下家" }), shownLines(chat->getGreetings()));

    // The history as it stands when first shown; a line said now waits for the next opening.
    ChatHistoryLayer::vecHistory.push_back("乙:来了");
    tapWidget("btnHistory");
    ASSERT_NE(nullptr, chat->getHistory());
    EXPECT_TRUE(chat->getHistory()->isVisible());
    EXPECT_FALSE(chat->getGreetings()->isVisible());
    EXPECT_TRUE(history->isFocused());
    EXPECT_FALSE(tips->isFocused());
    // The second line was added after the dialog opened but before the tab was first tapped, and
    // it is listed: the lines are taken when the history list is made, not when the dialog is.
    EXPECT_EQ((std::vector<std::string> { "甲:你好", "乙:来了" }), shownLines(chat->getHistory()));
    ChatHistoryLayer::vecHistory.push_back("丙:开");
    tapWidget("btnTips");
    tapWidget("btnHistory");
    // Three lines are stored by now, but switching tabs keeps the list already made, which still
    // has two.
    EXPECT_EQ(2u, chat->getHistory()->getLines().size());

    // A tap on a row while the history is shown is no greeting.
    tapRow(chat->getHistory(), 0);
    EXPECT_TRUE(requests.sent().empty());
    EXPECT_TRUE(isOpen(chat));
    // One click for each of the three tab taps so far; the tap on the history row adds none.
    EXPECT_EQ(3, clickCount());

    // Back on the greetings, a row is said.
    tapWidget("btnTips");
    EXPECT_TRUE(chat->getGreetings()->isVisible());
    EXPECT_FALSE(chat->getHistory()->isVisible());
    tapRow(chat->getGreetings(), 0);
    EXPECT_EQ(23, lastSaid(requests).kind);
    EXPECT_FALSE(isOpen(chat));
    runFrames(2);

    // The next opening shows every line, and the history outlives the dialogs.
    RoomChatLayer* again = open<RoomChatLayer>();
    ASSERT_NE(nullptr, again);
    tapWidget("btnHistory");
    EXPECT_EQ((std::vector<std::string> { "甲:你好", "乙:来了", "丙:开" }), shownLines(again->getHistory()));
}

TEST_F(RoomChatDialogs, PhrasesAndLinesAreShownAsText)
{
    // Replaced before the dialog opens, so the greetings list is built from this single phrase. It
    // would come out changed if the label or the message treated it as a format string.
    store().greetingPhrases = { "%s%d%n" };
    RoomChatLayer* chat = open<RoomChatLayer>();
    ASSERT_NE(nullptr, chat);
    EXPECT_EQ((std::vector<std::string> { "%s%d%n" }), shownLines(chat->getGreetings()));
    tapRow(chat->getGreetings(), 0);
    EXPECT_EQ("%s%d%n", lastSaid(requests).text);
}

TEST_F(RoomChatDialogs, HornDialogListsTheOwnHornLines)
{
    RoomHornLayer* horn = open<RoomHornLayer>();
    ASSERT_NE(nullptr, horn);
    EXPECT_EQ((std::vector<std::string> { "我:卖装备", "我:收金币" }), shownLines(horn->getHornList()));
    EXPECT_EQ(RoomHornLayer::kMaxChars, horn->getEditBox()->maxLength());
    // Taps on its lines do nothing.
    tapRow(horn->getHornList(), 1);
    EXPECT_TRUE(requests.sent().empty());
    EXPECT_TRUE(isOpen(horn));
}

TEST_F(RoomChatDialogs, EditBoxesTakeTheirLengthAndPlace)
{
    RoomChatLayer* chat = open<RoomChatLayer>();
    ASSERT_NE(nullptr, chat);
    engine::EditBox* box = chat->getEditBox();
    EXPECT_EQ(RoomChatLayer::kMaxChars, box->maxLength());
    const engine::Point send = findWidget("btnSend")->worldPosition();
    // Converting the zero point gives the box's anchor in world space: 308 to the left of the send
    // button and level with it.
    EXPECT_FLOAT_EQ(send.x - 308, box->convertToWorldSpaceAR(engine::Point()).x);
    EXPECT_FLOAT_EQ(send.y, box->convertToWorldSpaceAR(engine::Point()).y);
    EXPECT_FLOAT_EQ(475, box->getContentSize().width);
    // Thirty characters at most.
    typeInto(box, std::string(35, 'a'));
    EXPECT_EQ(std::string(30, 'a'), box->getText());
    // The keyboard lift and back.
    chat->onOpenText();
    // The handlers are called directly in place of a real keyboard: opening lifts the whole dialog
    // by 80, closing puts it back at 0.
    EXPECT_FLOAT_EQ(80, chat->getPositionY());
    chat->onCloseText();
    EXPECT_FLOAT_EQ(0, chat->getPositionY());
}

// ---------------------------------------------------------------- faces

TEST_F(RoomChatDialogs, FacePagesAndTheirDots)
{
    RoomFaceLayer* faces = open<RoomFaceLayer>();
    ASSERT_NE(nullptr, faces);
    engine::PageView* pages = faces->getPageView();
    ASSERT_EQ(2, pages->pageCount());
    // Returns the face numbers on a page in child order, so the comparisons below check the order
    // as well. Children without a positive tag are not faces and are passed over.
    auto facesOn = [&](int page) {
        std::vector<int> tags;
        for (engine::Widget* w : pages->page(page)->childWidgets()) {
            if (w->getTag() > 0) {
                tags.push_back(w->getTag());
                EXPECT_FLOAT_EQ(RoomFaceLayer::facePosition(w->getTag()).x, w->getPositionX());
                EXPECT_FLOAT_EQ(RoomFaceLayer::facePosition(w->getTag()).y, w->getPositionY());
            }
        }
        return tags;
    };
    EXPECT_EQ((std::vector<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 }), facesOn(0));
    EXPECT_EQ((std::vector<int> { 16, 17, 18, 19, 20 }), facesOn(1));
    // Joins both dot pictures into one string. The current page's dot is face_dian01, so on the
    // second page the pair reads 02 then 01.
    auto dots = [&] {
        return findWidgetAs<engine::ImageView>("imgPage1")->picture() + " "
            + findWidgetAs<engine::ImageView>("imgPage2")->picture();
    };

    // A drag to the left turns the page; the dots follow, the faces stay tappable.
    dragWidget("face8", engine::Point(-400, 0), 8);
    runSeconds(0.3);
    EXPECT_EQ(1, pages->currentPageIndex());
    EXPECT_EQ("ui/face_dian02.png ui/face_dian01.png", dots());
    EXPECT_TRUE(requests.sent().empty()) << "a drag is no tap";
    dragWidget("face18", engine::Point(400, 0), 8);
    runSeconds(0.3);
    EXPECT_EQ(0, pages->currentPageIndex());
    EXPECT_EQ("ui/face_dian01.png ui/face_dian02.png", dots());
    tapWidget("face3");
    EXPECT_EQ(103, lastSaid(requests).kind);
}

TEST_F(RoomChatDialogs, APressedFacePulses)
{
    RoomFaceLayer* faces = open<RoomFaceLayer>();
    ASSERT_NE(nullptr, faces);
    engine::Widget* face = findWidget("face2");
    touchDown(1, widgetCentre(face));
    // Down to half its size in 0.1 s and back in 0.1 s.
    float smallest = face->getScaleX();
    // Ten frames of 1/35 s are about 0.29 s, enough for the whole 0.2 s pulse to finish while the
    // finger is still down.
    for (int frame = 0; frame < 10; ++frame) {
        step();
        smallest = std::min(smallest, face->getScaleX());
    }
    // At an even pace the third and fourth frames fall about 0.014 s either side of the turn,
    // where the scale is near 0.57, so exactly 0.5 may never be seen.
    EXPECT_NEAR(0.5, smallest, 0.1); // frames of 1/35 s sample it near its turn
    EXPECT_NEAR(1.0, face->getScaleX(), 0.01);
    touchUp(1, widgetCentre(face));
    EXPECT_EQ(102, lastSaid(requests).kind);
}

} // namespace
