/*
 * Edits text at its end and keeps a drawn cursor in step with it. Typed text arrives in
 * onTextFieldInsertText, which checks the limit, adds a break if the line would grow too wide, and
 * hands each piece to insertPiece; backspace goes to deleteLastCharacter. Both store the text,
 * recount the length, move the cursor and only then tell the listener. m_insertedBreaks must match
 * the text at each recount, because the length is derived from the two.
 */
#include "widgets/CursorTextField.h"

#include <cstdio>

#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/Make.h"
#include "engine/NineSliceSprite.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/TextEditing.h"
#include "engine/TextMetric.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "widgets/InsertTextDelegate.h"

namespace {
const char* const kCursorPicture = "ui/cursor.png";
}

CursorTextField::CursorTextField() = default;

CursorTextField::~CursorTextField()
{
    // Covers a field destroyed without exit(); the dispatcher would otherwise keep a pointer to a
    // dead object.
    if (m_touchRegistered) {
        engine::TouchDispatcher::shared().removeHandler(this);
    }
    if (m_pCursorAction != nullptr) {
        // Gives back the reference taken by retain() in makeCursor.
        m_pCursorAction->releaseLater();
    }
}

CursorTextField* CursorTextField::textFieldWithPlaceHolder(
    const char* placeholder, const std::string& fontName, float fontSize, const engine::Size& dimensions)
{
    return engine::make<CursorTextField>(placeholder, fontName, fontSize, dimensions);
}

bool CursorTextField::init(
    const char* placeholder, const std::string& fontName, float fontSize, const engine::Size& dimensions)
{
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(fontSize > 0)) {
        return false;
    }
    initField(placeholder != nullptr ? placeholder : "", fontName, fontSize, dimensions);
    // Must be set before makeCursor, which puts the cursor at this height.
    m_fHeight = dimensions.height;
    setDelegate(this);
    makeCursor();
    return true;
}

void CursorTextField::makeCursor()
{
    // Without the picture the field still takes text; it only has no cursor to show.
    m_pCursorSprite = engine::NineSliceSprite::create(kCursorPicture);
    // Set before the early return, because editing goes on computing the position even when there
    // is no picture.
    m_cursorPos = engine::Point(0, m_fHeight);
    if (m_pCursorSprite == nullptr) {
        return;
    }
    m_pCursorSprite->setPreferredSize(engine::Size(kCursorWidth, getCursorHeight()));
    // With this anchor m_cursorPos is the cursor's top left corner, so y equal to the field's
    // height means the top line.
    m_pCursorSprite->setAnchorPoint(engine::Point(0, 1));
    m_pCursorSprite->setPosition(m_cursorPos);
    m_pCursorSprite->setVisible(false);
    addChild(m_pCursorSprite);
    m_pCursorAction = engine::RepeatForever::create(engine::Sequence::create(
        { engine::FadeOut::create(kBlinkHalfPeriod), engine::FadeIn::create(kBlinkHalfPeriod) }));
    if (m_pCursorAction != nullptr) {
        m_pCursorAction->retain();
        // The blink is started once; opening and closing the keyboard only switch visibility.
        m_pCursorSprite->runAction(m_pCursorAction);
    }
}

void CursorTextField::enter()
{
    engine::ImeTextField::enter();
    engine::TouchDispatcher::shared().addHandler(this, kTouchPriority, true);
    m_touchRegistered = true;
}

void CursorTextField::exit()
{
    engine::TouchDispatcher::shared().removeHandler(this);
    m_touchRegistered = false;
    engine::ImeTextField::exit();
}

bool CursorTextField::isCursorShown() const { return m_pCursorSprite != nullptr && m_pCursorSprite->isVisible(); }

void CursorTextField::openIME()
{
    if (m_pCursorSprite != nullptr) {
        m_pCursorSprite->setVisible(true);
    }
    attachWithIME();
}

void CursorTextField::closeIME()
{
    if (m_pCursorSprite != nullptr) {
        m_pCursorSprite->setVisible(false);
    }
    detachWithIME();
}

engine::Rect CursorTextField::fieldRect() const
{
    const engine::Size& size = dimensions();
    // The position is the centre: a field of 80 x 40 at (100, 50) starts at (60, 30).
    return engine::Rect(getPositionX() - size.width / 2, getPositionY() - size.height / 2, size.width, size.height);
}

bool CursorTextField::touchBegan(engine::Touch* touch)
{
    engine::Node* parent = getParent();
    // fieldRect is in the parent's space, so the touch has to be converted to that space before
    // the two are compared.
    const engine::Point location
        = parent != nullptr ? parent->convertTouchToNodeSpace(touch) : touch->getLocation();
    if (fieldRect().containsPoint(location)) {
        // Only the cursor appears now; the keyboard waits for touchEnded.
        if (m_pCursorSprite != nullptr) {
            m_pCursorSprite->setVisible(true);
        }
        m_beginPos = location;
        return true;
    }
    if (isCursorShown()) {
        closeIME();
    }
    return false;
}

void CursorTextField::touchEnded(engine::Touch* touch)
{
    (void)touch;
    engine::Node* parent = getParent();
    if (parent != nullptr && parent->isVisible()) {
        openIME();
    } else {
        // The parent may have been hidden since the touch began, so the cursor shown by touchBegan
        // is hidden again.
        closeIME();
    }
}

void CursorTextField::setText(const std::string& text)
{
    engine::ImeTextField::setText(text);
    // Cleared before the recount, or breaks of the old text would be subtracted from the new
    // length. Every line break in the new text therefore counts. The limit is not checked here and
    // the listener is not told.
    m_insertedBreaks.clear();
    recountLength();
    m_cursorPos = engine::Point(0, getContentSize().height);
    moveCursor();
}

engine::Size CursorTextField::getTextDimension(const std::string& text) const
{
    return engine::TextMetric::contentSize(text, fontSize());
}

bool CursorTextField::onTextFieldAttach(engine::ImeTextField* field)
{
    (void)field;
    return false;
}

bool CursorTextField::onTextFieldDetach(engine::ImeTextField* field)
{
    (void)field;
    return false;
}

bool CursorTextField::onTextFieldInsertText(engine::ImeTextField* field, const char* text, size_t length)
{
    (void)field;
    // The field inserts in its own way; the default insertion never runs.
    const std::string typed(text, length);
    // Tested before the limit, so the return key still closes the keyboard when the field is full.
    if (typed == "\n") {
        closeIME();
        return true;
    }
    // The sum is made in long long so that it cannot overflow an int. With 8 of 10 bytes held, a
    // three-byte character gives 11 and is refused, while two bytes fit.
    if (static_cast<long long>(m_nLength) + static_cast<long long>(typed.size()) > m_nMaxLength) {
        return true;
    }
    const std::string line = lastLine();
    // A break before text that starts a line would only leave an empty line behind.
    if (!line.empty() && engine::TextMetric::lineWidth(line + typed, fontSize()) > dimensions().width) {
        insertPiece("\n", true);
    }
    insertPiece(typed, false);
    return true;
}

bool CursorTextField::onTextFieldDeleteBackward(engine::ImeTextField* field, const char* deleted, size_t length)
{
    (void)field;
    (void)deleted;
    (void)length;
    deleteLastCharacter();
    return true;
}

void CursorTextField::insertPiece(const std::string& piece, bool insertedBreak)
{
    std::string text = getText();
    if (insertedBreak) {
        // The offset is taken before the piece is appended: after "hello" the break sits at byte
        // 5.
        m_insertedBreaks.push_back(text.size());
    }
    text += piece;
    // The base version is called because this class's own setText would forget the inserted breaks
    // and reset the cursor.
    engine::ImeTextField::setText(text);
    recountLength();

    if (piece == "\n") {
        m_cursorPos.x = 0;
        // With font size 20 a line is 24 high. In a field 60 high, breaks move y from 60 to 36 and
        // then to 12; since 12 is not above 20, further breaks leave y there.
        if (m_cursorPos.y > fontSize()) {
            m_cursorPos.y -= getCursorHeight();
        }
    } else if (m_cursorPos.y > fontSize()) {
        // On the bottom line the cursor stays where it is.
        m_cursorPos.x += getTextDimension(piece).width;
    }
    moveCursor();
    notifyChanged();
}

void CursorTextField::deleteLastCharacter()
{
    std::string text = getText();
    if (text.empty()) {
        return;
    }
    const size_t before = text.size();
    engine::TextEditing::deleteLastCharacter(text);
    // getText() still returns the old text here, so its tail is what was removed; it has to be
    // read before setText below.
    const std::string removed = getText().substr(text.size());
    // Offsets increase, so only the last can lie in the removed part. Deleting the break of
    // "hello\n" shortens 6 bytes to 5, and offset 5 falls in that range. Deleting the "w" of
    // "hello\nw" leaves 6 bytes, so the break at 5 stays recorded.
    if (!m_insertedBreaks.empty() && m_insertedBreaks.back() >= text.size() && m_insertedBreaks.back() < before) {
        m_insertedBreaks.pop_back();
    }
    engine::ImeTextField::setText(text);
    recountLength();

    if (m_cursorPos.x > 0) {
        const float width = getTextDimension(removed).width;
        // Never left of the field, even after text typed on the bottom line (where the cursor stays).
        m_cursorPos.x = m_cursorPos.x > width ? m_cursorPos.x - width : 0;
    } else {
        // Taking back a break that left x at 0 puts the cursor at the end of the line before it,
        // one line up but not when already at the field's height.
        m_cursorPos.x = text.empty() ? 0 : engine::TextMetric::lineWidth(lastLine(), fontSize());
        if (m_cursorPos.y < m_fHeight) {
            m_cursorPos.y += getCursorHeight();
        }
    }
    moveCursor();
    notifyChanged();
}

std::string CursorTextField::lastLine() const
{
    const std::string& text = getText();
    const size_t br = text.rfind('\n');
    // "ab\ncd" gives "cd"; a text that ends in a break gives an empty line.
    return br == std::string::npos ? text : text.substr(br + 1);
}

void CursorTextField::moveCursor()
{
    if (m_pCursorSprite != nullptr) {
        m_pCursorSprite->setPosition(m_cursorPos);
    }
}

void CursorTextField::recountLength()
{
    // "hello\nworld" is 11 bytes; if the field inserted that break, the length is 10.
    m_nLength = static_cast<int>(getText().size() - m_insertedBreaks.size());
}

void CursorTextField::notifyChanged()
{
    if (m_pDelegate != nullptr) {
        m_pDelegate->onTextChanged(this);
    }
}

std::string CursorTextField::debugDetails() const
{
    char details[96];
    // snprintf stops at the buffer's size, so unusually long values are cut short.
    std::snprintf(details, sizeof details, " length=%d/%d cursor=%g,%g", m_nLength, m_nMaxLength,
        double(m_cursorPos.x), double(m_cursorPos.y));
    return engine::ImeTextField::debugDetails() + details;
}
