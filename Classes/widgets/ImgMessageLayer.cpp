/*
 * Shows a short picture notice chosen by kind. picturesOf maps the kind to a text picture and an
 * icon, and init stacks both over a common backing and starts the timer that removes the dialog.
 */
#include "widgets/ImgMessageLayer.h"

#include "engine/Delay.h"
#include "engine/Make.h"
#include "engine/RemoveSelf.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

namespace {
const char* const kBackground = "pic/notify_bg.png";
const engine::Point kBackgroundAt(480, 320);
const engine::Point kTextAt(478, 260);
const engine::Point kIconAt(478, 383);

struct Pictures {
    const char* text;
    const char* icon;
};
// By kind; kinds 1 and 2 look the same.
const Pictures kPictures[] = {
    { "pic/profile_chenggong.png", "pic/profile_duigou.png" },
    { "pic/profile_shibai.png", "pic/profile_jinggao.png" },
    { "pic/profile_shibai.png", "pic/profile_jinggao.png" },
    { "pic/shop_goumai.png", "pic/profile_duigou.png" },
    { "pic/shop_goumaishibai.png", "pic/profile_jinggao.png" },
};
} // namespace

bool ImgMessageLayer::picturesOf(NitificationType kind, const char** text, const char** icon)
{
    const int index = static_cast<int>(kind);
    // The table has five rows, so 0 to 4 pass while -1 and 5 are refused, leaving both outputs as
    // they were. Kind 3 gives "pic/shop_goumai.png" with the "pic/profile_duigou.png" icon. A new
    // kind needs its row at the matching index.
    if (index < 0 || index >= static_cast<int>(sizeof kPictures / sizeof kPictures[0])) {
        return false;
    }
    *text = kPictures[index].text;
    *icon = kPictures[index].icon;
    return true;
}

ImgMessageLayer* ImgMessageLayer::create(NitificationType kind)
{
    return engine::make<ImgMessageLayer>(kind);
}

bool ImgMessageLayer::init(NitificationType kind)
{
    const char* textPicture = nullptr;
    const char* iconPicture = nullptr;
    // The kind is looked up first, so a bad one is refused before the dialog is set up.
    if (!picturesOf(kind, &textPicture, &iconPicture) || !initWithNone()) {
        return false;
    }
    setDialogTouch(true);
    m_kind = kind;
    engine::Sprite* background = engine::Sprite::create(kBackground);
    engine::Sprite* text = engine::Sprite::create(textPicture);
    engine::Sprite* icon = engine::Sprite::create(iconPicture);
    if (background == nullptr || text == nullptr || icon == nullptr) {
        return false;
    }
    background->setPosition(kBackgroundAt);
    text->setPosition(kTextAt);
    icon->setPosition(kIconAt);
    // The backing is added first so that the text and the icon are drawn over it.
    m_pPanel->addChild(background);
    m_pPanel->addChild(text);
    m_pPanel->addChild(icon);
    changePriorityWithMenu(kTouchPriority);
    // The sequence runs on the dialog itself, so RemoveSelf takes away the whole notice and not
    // just its pictures.
    runAction(engine::Sequence::create({ engine::Delay::create(kShowSeconds), engine::RemoveSelf::create() }));
    return true;
}
