// The bidding controls of the table: the count buttons, the face picker, the zhai toggle and the
// bid, add-one, open and grab-open buttons.

#include "room/RoomLayer.h"

#include "data/DataManager.h"
#include "engine/ImageView.h"
#include "engine/LabelWidget.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/WidgetGroup.h"
#include "framework/MusicManager.h"
#include "net/GameMessages.h"

namespace {

// These strings must match the widget names in the loaded layouts, because findControls looks
// widgets up by exact name.
const char* const kOpenName = "btnOpen";
const char* const kCallName = "btnCall";
const char* const kAddOneName = "btnAddOne";
const char* const kCallOneName = "btnIsCallOne";
const char* const kCallOneMarkName = "imgIsCallOne";
// The numbered widgets carry a one-based suffix: findControls appends i + 1, so slot 0 of
// m_pCountButtons holds btnDiceNum1.
const char* const kCountButtonPrefix = "btnDiceNum";
const char* const kCountLabelPrefix = "lblDiceNum";
const char* const kSelectBgName = "imgDiceSelectBg";
const char* const kSelectedDiceName = "imgSelctedDice";
const char* const kFaceButtonPrefix = "btnDicePoint";
const char* const kFaceMarkPrefix = "imgDicePoint";

const char* const kXiaozaiBadge = "ui/room_xiaozai.png";
// The badge sits 20 points in from the face button's top right corner.
constexpr float kBadgeInset = 20;

constexpr int kOrderEffect = 12;
constexpr int kSelectEffect = 21;

// Buttons brought to the front, and sent back below their neighbours.
constexpr int kFrontZ = 1000;
constexpr int kBackZ = 1;

const engine::Color3B kAllowed(255, 255, 255);
const engine::Color3B kForbidden(131, 131, 131);

void playEffect(int effect)
{
    MusicManager::GetInstance()->playEffect(effect);
}

} // namespace

// Looks up the widgets by name and returns false when one of them is missing. The face buttons and
// marks live in m_pPointsTree, the rest in m_pControlTree. wireControls dereferences these
// pointers without a check, so it depends on a true result here.
bool RoomLayer::findControls()
{
    m_pOpen = m_pControlTree->findByName(kOpenName);
    m_pCall = m_pControlTree->findByName(kCallName);
    m_pAddOne = m_pControlTree->findByName(kAddOneName);
    m_pCallOne = m_pControlTree->findByName(kCallOneName);
    m_pCallOneMark = m_pControlTree->findByName(kCallOneMarkName);
    m_pSelectBg = m_pControlTree->findByName(kSelectBgName);
    m_pSelectedDice = m_pControlTree->findAs<engine::ImageView>(kSelectedDiceName);
    bool found = m_pOpen && m_pCall && m_pAddOne && m_pCallOne && m_pCallOneMark && m_pSelectBg && m_pSelectedDice;
    for (int i = 0; i < TableRules::kCountButtons; ++i) {
        const std::string number = std::to_string(i + 1);
        m_pCountButtons[i] = m_pControlTree->findByName(kCountButtonPrefix + number);
        m_pCountLabels[i] = m_pControlTree->findAs<engine::LabelWidget>(kCountLabelPrefix + number);
        // The lookups stand before this line, so the loop still fills the remaining slots after an
        // earlier widget was not found.
        found = found && m_pCountButtons[i] && m_pCountLabels[i];
    }
    for (int i = 0; i < TableRules::kFaces; ++i) {
        const std::string number = std::to_string(i + 1);
        m_pFaceButtons[i] = m_pPointsTree->findByName(kFaceButtonPrefix + number);
        m_pFaceMarks[i] = m_pPointsTree->findByName(kFaceMarkPrefix + number);
        found = found && m_pFaceButtons[i] && m_pFaceMarks[i];
    }
    if (!found) {
        ENGINE_WARN("room: a widget of the bidding controls is missing");
    }
    return found;
}

// Connects the widgets to the handlers and sets their first state. Count and face buttons forward
// every touch event, because a count button is pressed, dragged and released as one gesture. The
// callbacks capture this, so the layer has to outlive them. m_pGrabOpen is not looked up in
// findControls and must be set before this runs.
void RoomLayer::wireControls()
{
    for (engine::Widget* face : m_pFaceButtons) {
        face->onTouchEvent = [this](engine::Widget* sender, engine::WidgetTouchEvent event) {
            selectDicePoint(sender, event);
        };
    }
    for (engine::Widget* count : m_pCountButtons) {
        count->onTouchEvent = [this](engine::Widget* sender, engine::WidgetTouchEvent event) {
            selectDiceNumber(sender, event);
        };
    }
    onEnded(m_pOpen, [this] { gameOpen(); });
    onEnded(m_pCall, [this] { gameCall(); });
    onEnded(m_pAddOne, [this] { gameAddOne(); });
    onEnded(m_pCallOne, [this] { gameCallOne(); });
    onEnded(m_pGrabOpen, [this] { gameGrabOpen(); });

    // Open stays untouchable until setOpenButton(true), which nextTrun calls on the player's own
    // turn.
    m_pOpen->setTouchEnabled(false);
    m_pOpen->setZOrder(kFrontZ);
    m_pAddOne->setVisible(false);
    m_pAddOne->setZOrder(kBackZ);
    m_pSelectBg->setVisible(false);
}

// ---------------------------------------------------------------- small steps

void RoomLayer::setFacePickerTouchable(bool touchable)
{
    m_pPointsGroup->setTouchEnabled(touchable);
}

// Shows the mark of one face and hides the others. Faces count from 1, so 3 shows m_pFaceMarks[2]
// and 0 clears them all.
void RoomLayer::showFaceMark(int face)
{
    for (int i = 0; i < TableRules::kFaces; ++i) {
        m_pFaceMarks[i]->setVisible(i + 1 == face);
    }
}

// Works like showFaceMark for the count buttons: 1 marks the first button, 0 clears the marks.
void RoomLayer::showCountMark(int button)
{
    for (int i = 0; i < TableRules::kCountButtons; ++i) {
        m_pControlCountMarks[i]->setVisible(i + 1 == button);
    }
}

// Changes the widgets alone. m_bZhaiSelected, the value gameCall sends, is kept by the callers. A
// locked toggle also shows its mark, so a forced zhai reads as switched on, while unlocking clears
// the mark.
void RoomLayer::setZhaiToggle(bool locked)
{
    m_pCallOne->setTouchEnabled(!locked);
    m_pCallOne->setColor(locked ? kForbidden : kAllowed);
    m_pCallOneMark->setVisible(locked);
}

// Bid and add-one are alternatives: exactly one is visible, and the order is swapped with it so
// that the hidden one lies behind.
void RoomLayer::showCallButton(bool call)
{
    m_pCall->setVisible(call);
    m_pCall->setZOrder(call ? kFrontZ : kBackZ);
    m_pAddOne->setVisible(!call);
    m_pAddOne->setZOrder(call ? kBackZ : kFrontZ);
}

void RoomLayer::setOpenButton(bool shown)
{
    m_pOpen->setVisible(shown);
    m_pOpen->setTouchEnabled(shown);
    m_pOpen->setZOrder(shown ? kFrontZ : kBackZ);
}

void RoomLayer::setGrabOpenButton(bool shown)
{
    m_pGrabOpen->setVisible(shown);
    m_pGrabOpen->setTouchEnabled(shown);
    m_pGrabOpen->setZOrder(shown ? kFrontZ : kBackZ);
}

// ---------------------------------------------------------------- the turn

void RoomLayer::resetSelection()
{
    showCountMark(0);
    showFaceMark(0);
    showCallButton(true);
    // This paints from m_lastBid and m_nChosenCount as they are now, so a caller that wants the
    // new count reflected has to set it first, as diceNumberTouch does.
    updateControlPoint();
    // While this is false, releasing a count button does not complete a bid.
    m_bFaceDragged = false;
}

// Starts a turn: clears the old selection, stores the standing bid, then either opens the controls
// for the own player or hides them and perhaps offers grab-open. The seats are told about the turn
// in both cases.
void RoomLayer::nextTrun(const GameTrunResponse& turn)
{
    playEffect(kOrderEffect);
    resetSelection();
    // No face stays grey from an earlier zhai turn: every turn starts from white, touchable faces.
    for (engine::Widget* face : m_pFaceButtons) {
        // updateControlPoint leaves a face untouched when its paint is Keep, so the white start
        // has to be set here.
        face->setColor(kAllowed);
        face->setTouchEnabled(true);
    }

    // The labels, the face colours and the sent counts are all derived from this bid, so it is
    // stored before the controls are refreshed below.
    m_lastBid = TableRules::turnBid(turn.count, turn.face, turn.zhai, m_nStartPlayers);
    m_nChosenFace = 0;
    m_nChosenCount = 0;
    m_nCountButton = 0;
    m_bZhaiSelected = m_lastBid.zhai;

    m_pControlGroup->setVisible(true);
    m_pCallOneMark->setVisible(false);
    m_pControlGroup->setTouchEnabled(true);

    const int32_t ownId = DataManager::GetInstance()->self.userId;
    if (turn.turnUserId == ownId) {
        updateControlNum();
        updateControlPoint();
        setGrabOpenButton(false);
        setOpenButton(true);
        m_pSelectBg->setVisible(false);
        // Add-one repeats the face of the standing bid. With face 0 there is nothing to raise, so
        // the bid button is shown instead.
        showCallButton(m_lastBid.face == 0);
    } else {
        m_pControlGroup->setVisible(false);
        m_pControlGroup->setTouchEnabled(false);
        m_pPointsGroup->setVisible(false);
        setFacePickerTouchable(false);
        m_pSelectBg->setVisible(false);
        // Grab-open needs a bid made by someone else; -1 is treated as no bidder. When the test
        // below fails, both open buttons keep the state they had.
        const bool otherBid = turn.lastBidderId != ownId && turn.lastBidderId != -1;
        if (otherBid && DataManager::GetInstance()->self.roomState == 3) {
            setGrabOpenButton(true);
            setOpenButton(false);
        }
    }
    moveSeatTurns(turn);
}

void RoomLayer::updateControlNum()
{
    for (int i = 0; i < TableRules::kCountButtons; ++i) {
        m_pCountButtons[i]->removeAllNodes();
        m_pCountLabels[i]->setText(std::to_string(TableRules::countLabel(m_lastBid, i + 1)));
    }
}

// Repaints the face buttons from the standing bid and the chosen count. Old badges are removed
// first, so repeated calls do not stack them.
void RoomLayer::updateControlPoint()
{
    for (int i = 0; i < TableRules::kFaces; ++i) {
        engine::Widget* face = m_pFaceButtons[i];
        face->removeAllNodes();
        const TableRules::FaceLook look = TableRules::faceLook(m_lastBid, m_nStartPlayers, m_nChosenCount, i + 1);
        if (look.badge) {
            if (engine::Sprite* badge = engine::Sprite::create(kXiaozaiBadge)) {
                const engine::Size size = face->size();
                // The point is measured from the button's centre: a button of 100 by 80 gets its
                // badge at (30, 20).
                badge->setPosition(engine::Point(size.width / 2 - kBadgeInset, size.height / 2 - kBadgeInset));
                face->addNode(badge);
            }
        }
        if (look.paint != TableRules::FaceLook::Paint::Keep) {
            const bool allowed = look.paint == TableRules::FaceLook::Paint::Allowed;
            face->setColor(allowed ? kAllowed : kForbidden);
            face->setTouchEnabled(allowed);
        }
    }
}

// ---------------------------------------------------------------- choosing a count and a face

void RoomLayer::selectDiceNumber(engine::Widget* button, engine::WidgetTouchEvent event)
{
    // A touch that began before the controls were hidden can still deliver events, and those must
    // not change the choice.
    if (!m_pControlGroup->isVisible()) {
        return;
    }
    switch (event) {
    case engine::WidgetTouchEvent::Began:
        diceNumberTouch(button);
        break;
    case engine::WidgetTouchEvent::Moved:
        diceNumberMove(button);
        break;
    case engine::WidgetTouchEvent::Ended:
        // This lock rests on the count alone. If a face was dragged, chooseBid runs next and
        // decides again with the face included, so its answer must come last.
        setZhaiToggle(TableRules::zhaiLockedOnRelease(m_lastBid, m_nStartPlayers, m_nChosenCount));
        showSelectDicePoint();
        break;
    case engine::WidgetTouchEvent::Cancelled:
        diceNumberCancel(button);
        break;
    }
}

// Begins a choice: remembers where the press started, turns the button's tag into a count and
// opens the face picker beside it. The tag and count are stored before resetSelection, which
// paints the faces from them. A null button just clears the selection marks.
void RoomLayer::diceNumberTouch(engine::Widget* button)
{
    if (button != nullptr) {
        playEffect(kSelectEffect);
        m_touchStart = button->touchStartPosition();
        m_nCountButton = button->getTag();
        m_nChosenCount = TableRules::chosenCount(m_lastBid, m_nCountButton);
        // A tag outside the button range leaves the picker as it was.
        if (m_pControlGroup->isVisible() && m_nCountButton >= 1 && m_nCountButton <= TableRules::kCountButtons) {
            m_pPointsTree->setPosition(TableRules::facePickerOffset(m_nCountButton));
            m_pPointsGroup->setVisible(true);
            setFacePickerTouchable(true);
            m_pSelectBg->setVisible(false);
        }
    }
    // A press starts the choice over, with the pressed count marked.
    resetSelection();
    if (button != nullptr) {
        showCountMark(m_nCountButton);
    }
}

// Turns a horizontal drag into a face: a press at x 200 moved to x 260 passes 60 to dragFace, and
// vertical travel is ignored. No face, the current face or a refused face returns early, so the
// previous choice stands and the sound is not repeated.
void RoomLayer::diceNumberMove(engine::Widget* button)
{
    m_touchMove = button->touchMovePosition();
    const int face = TableRules::dragFace(m_nCountButton, m_touchMove.x - m_touchStart.x);
    if (face == 0 || face == m_nChosenFace || TableRules::dragRefused(m_lastBid, m_nChosenCount, face)) {
        return;
    }
    playEffect(kSelectEffect);
    m_nChosenFace = face;
    m_bFaceDragged = true;
    setFacePickerTouchable(false);
    showFaceMark(face);
}

// A cancelled touch still completes the bid if the drag had already reached a face.
void RoomLayer::diceNumberCancel(engine::Widget*)
{
    showSelectDicePoint();
}

// Without a drag nothing happens here and the picker stays open, so the face can be tapped through
// selectDicePoint instead.
void RoomLayer::showSelectDicePoint()
{
    if (m_pControlGroup->isVisible() && m_bFaceDragged) {
        chooseBid();
    }
}

// Common end of dragging and tapping: shows the chosen face at the count button, closes the picker
// and settles the zhai toggle. Nothing is sent until gameCall.
void RoomLayer::chooseBid()
{
    playEffect(kSelectEffect);
    m_pSelectedDice->loadTexture(TableRules::facePicture(m_nChosenFace));
    if (m_nCountButton >= 1 && m_nCountButton <= TableRules::kCountButtons) {
        m_pSelectBg->setPosition(TableRules::selectedMarkPoint(m_nCountButton));
        m_pControlCountMarks[m_nCountButton - 1]->setVisible(false);
    }
    m_pSelectBg->setVisible(true);
    m_pPointsGroup->setVisible(false);
    setFacePickerTouchable(false);
    // A fresh choice replaces an earlier manual toggle: zhai is on and locked when forced,
    // otherwise off and free.
    m_bZhaiSelected = TableRules::zhaiForced(m_lastBid, m_nStartPlayers, m_nChosenCount, m_nChosenFace);
    setZhaiToggle(m_bZhaiSelected);
}

void RoomLayer::selectDicePoint(engine::Widget* button, engine::WidgetTouchEvent event)
{
    if (event != engine::WidgetTouchEvent::Ended) {
        return;
    }
    if (button == nullptr) {
        showFaceMark(0);
        return;
    }
    if (!m_pControlGroup->isVisible()) {
        return;
    }
    // The face is the tag without its last digit, so tag 30 gives face 3.
    m_nChosenFace = button->getTag() / 10;
    chooseBid();
    showFaceMark(m_nChosenFace);
}

// The visible mark is itself the state of the toggle, and m_bZhaiSelected is copied from it after
// the flip.
void RoomLayer::gameCallOne()
{
    m_pCallOneMark->setVisible(!m_pCallOneMark->isVisible());
    m_bZhaiSelected = m_pCallOneMark->isVisible();
}

// ---------------------------------------------------------------- sending

void RoomLayer::gameCall()
{
    // The count sent is worked out by sentCount from the standing bid and the choice, not read
    // from a label.
    GameCallRequest bid;
    bid.count = static_cast<uint8_t>(TableRules::sentCount(m_lastBid, m_nChosenCount));
    bid.face = static_cast<uint8_t>(m_nChosenFace);
    bid.zhai = m_bZhaiSelected ? 1 : 0;
    send(bid);
}

// Raises the standing bid by one die and ignores the current selection: five dice of face 4 become
// six of face 4, with the same zhai flag.
void RoomLayer::gameAddOne()
{
    GameCallRequest bid;
    bid.count = static_cast<uint8_t>(m_lastBid.count + 1);
    bid.face = static_cast<uint8_t>(m_lastBid.face);
    bid.zhai = m_lastBid.zhai ? 1 : 0;
    send(bid);
}

void RoomLayer::gameOpen()
{
    GameOpenRequest open;
    // Kind 0 is the ordinary open, and gameGrabOpen sends 1.
    open.kind = 0;
    send(open);
}

void RoomLayer::gameGrabOpen()
{
    GameOpenRequest open;
    open.kind = 1;
    send(open);
}
