/*
 * Runs one label through the shared horn list in a loop: showMessage copies the front line and
 * starts its move, the end of the move calls deleteFirstMsg, and that erases the line and calls
 * showMessage again until the list is empty. Leaving the scene breaks the loop and stores the
 * fraction, the position and the line in static state. The next showMessage of whichever ticker
 * comes first uses that state up, so at most one line is pending across all tickers.
 */
#include "widgets/LitterMarqueeLayer.h"

#include "data/DataManager.h"
#include "data/Notifications.h"
#include "engine/CallFunc.h"
#include "engine/Label.h"
#include "engine/Make.h"
#include "engine/MoveTo.h"
#include "engine/NineSliceSprite.h"
#include "engine/NotificationCenter.h"
#include "engine/ScrollView.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "framework/ViewManager.h"

#include <vector>

namespace {

const char* const kFramePicture = "ui/horn_kuang.png";
const char* const kHornPicture = "ui/horn_laba.png";

// Lines are told apart by their fields alone, so two lines equal in all five count as the same
// one.
bool sameLine(const MsgInfo& a, const MsgInfo& b)
{
    return a.getValidataResult() == b.getValidataResult() && a.getPriority() == b.getPriority()
        && a.getsendUserID() == b.getsendUserID() && a.getContent() == b.getContent()
        && a.getSendUserName() == b.getSendUserName();
}

// A line without a sender name shows its content alone, without the colon.
std::string lineText(const MsgInfo& line)
{
    if (line.getSendUserName().empty()) {
        return line.getContent();
    }
    return line.getSendUserName() + ":" + line.getContent();
}

// The line whose scroll was interrupted, so that only that line resumes.
MsgInfo s_interrupted;

std::vector<MsgInfo>& hornList()
{
    return DataManager::GetInstance()->hornList;
}

} // namespace

float LitterMarqueeLayer::fPercent = -1.0f;
engine::Point LitterMarqueeLayer::m_vMsgStopPos(-1, -1);

void LitterMarqueeLayer::resetPending()
{
    fPercent = -1.0f;
    m_vMsgStopPos = engine::Point(-1, -1);
    s_interrupted = MsgInfo();
}

LitterMarqueeLayer* LitterMarqueeLayer::create()
{
    return engine::makeWith<LitterMarqueeLayer>(&LitterMarqueeLayer::initWithWidth, kNormalWidth);
}

LitterMarqueeLayer* LitterMarqueeLayer::createWithHall()
{
    return engine::makeWith<LitterMarqueeLayer>(&LitterMarqueeLayer::initWithWidth, kHallWidth);
}

bool LitterMarqueeLayer::initWithWidth(float width)
{
    m_frameSize = engine::Size(width, kHeight);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Point(0, 0));
    setContentSize(m_frameSize);

    m_pFrame = engine::NineSliceSprite::create(kFramePicture);
    if (m_pFrame == nullptr) {
        return false;
    }
    m_pFrame->setPreferredSize(m_frameSize);
    m_pFrame->setAnchorPoint(engine::Point(0, 0));
    m_pFrame->setPosition(0, 0);
    addChild(m_pFrame, 0, kFrameTag);

    // The viewport only clips: it neither scrolls nor takes touches.
    engine::Node* content = engine::Node::create();
    content->setContentSize(m_frameSize);
    m_pViewport = engine::ScrollView::create(m_frameSize, content);
    m_pViewport->setDirection(engine::ScrollDirection::Vertical);
    m_pViewport->setTouchPriority(0);
    m_pViewport->setTouchEnabled(false);
    m_pViewport->setClippingToBounds(true);
    m_pViewport->setPosition(0, 0);
    addChild(m_pViewport, 1);

    m_pLabel = engine::Label::create("", kFontName, kFontSize);
    m_pLabel->setAnchorPoint(engine::Point(0, 0.5f));
    // The label waits with its left edge on the frame's right edge, where the viewport clips it
    // away.
    m_pLabel->setPosition(m_frameSize.width, m_frameSize.height / 2);
    content->addChild(m_pLabel);

    // The horn is optional: without its picture the ticker still works, while a missing frame
    // picture fails the creation.
    if (engine::Sprite* horn = engine::Sprite::create(kHornPicture)) {
        horn->setAnchorPoint(engine::Point(1, 0.3f));
        horn->setPosition(m_pViewport->getPosition());
        addChild(horn, 2);
    }
    setVisible(false);
    return true;
}

void LitterMarqueeLayer::enter()
{
    engine::Layer::enter();
    // Lines may already be waiting in the list, so entering starts them without a notification.
    showMessage();
    engine::NotificationCenter::shared().addObserver(
        this, callfuncO_selector(LitterMarqueeLayer::startLoadMsg), notify::LABA_MAG_UPDATE);
}

void LitterMarqueeLayer::exit()
{
    if (hornList().empty() || !m_hasShown || m_pLabel->numberOfRunningActions() == 0) {
        fPercent = -1.0f;
    } else {
        // Stopping the sequence also drops its closing deleteFirstMsg call, so the line stays in
        // the list for the next ticker to resume.
        m_pLabel->stopAllActions();
        m_vMsgStopPos = m_pLabel->getPosition();
        const float width = m_pLabel->getContentSize().width;
        // The label travels from x = frame width (fraction 1) to x = -width (fraction 0). With a
        // 215 wide text in the 385 frame the way is 600; stopped at x = 85, the fraction is (85 +
        // 215) / 600 = 0.5.
        fPercent = (m_vMsgStopPos.x + width) / (width + m_frameSize.width);
        s_interrupted = m_shown;
    }
    engine::NotificationCenter::shared().removeAllObservers(this);
    engine::Layer::exit();
    ViewManager::GetInstance()->clearResource();
}

void LitterMarqueeLayer::showMessage()
{
    // An earlier sequence must not go on, or its closing call would remove a line while the new
    // one is still moving.
    m_pLabel->stopAllActions();
    std::vector<MsgInfo>& list = hornList();
    if (list.empty()) {
        m_hasShown = false;
        resetPending();
        setVisible(false);
        return;
    }
    setVisible(true);
    m_shown = list.front();
    m_hasShown = true;
    m_pLabel->setString(lineText(m_shown));
    const float width = m_pLabel->getContentSize().width;
    engine::Point start(m_frameSize.width, m_frameSize.height / 2);
    const float distance = width + m_frameSize.width;
    // A 215 wide text in the 385 frame goes 600 points, which takes 3.75 s.
    m_fDuration = distance / kPointsPerSecond;
    // The fraction is applied to this ticker's own distance, so a line can move between frames of
    // different width. Half done with a 215 wide text, it resumes in the 602 frame at 817 * 0.5 -
    // 215 = 193.5. The time shrinks by the same fraction, which keeps the speed unchanged.
    if (fPercent > 0 && sameLine(s_interrupted, m_shown)) {
        start = engine::Point(distance * fPercent - width, m_vMsgStopPos.y);
        m_fDuration *= fPercent;
    }
    // Whatever was pending is used up (or no longer first): only one line ever resumes.
    fPercent = -1.0f;
    s_interrupted = MsgInfo();
    m_pLabel->setPosition(start);
    m_pLabel->runAction(engine::Sequence::create({
        engine::MoveTo::create(m_fDuration, engine::Point(-width, start.y)),
        engine::CallFunc::create(this, callfunc_selector(LitterMarqueeLayer::deleteFirstMsg)),
    }));
}

void LitterMarqueeLayer::startLoadMsg(engine::Ref* object)
{
    (void)object;
    // A visible ticker needs no call: it reads the list again when its line ends and finds the new
    // line then.
    if (!isVisible()) {
        showMessage();
    }
}

void LitterMarqueeLayer::deleteFirstMsg()
{
    std::vector<MsgInfo>& list = hornList();
    if (list.empty()) {
        m_hasShown = false;
        setVisible(false);
        return;
    }
    auto shown = list.begin();
    // The front may have changed during the scroll, so the line is searched by value. If it is
    // gone already, the search stops at the end, nothing is erased and the next front line starts.
    // Of several equal lines only the first is erased.
    if (m_hasShown) {
        for (shown = list.begin(); shown != list.end() && !sameLine(*shown, m_shown); ++shown) { }
    }
    if (shown != list.end()) {
        list.erase(shown);
    }
    m_hasShown = false;
    showMessage();
}
