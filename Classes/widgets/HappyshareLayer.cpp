/*
 * Shows the share targets and sends the chosen one to the platform manager. Two tables drive the
 * dialog: one pairs labels with their text keys, the other pairs each button with its label, its
 * share kind and its conditions. init first checks that everything named in them exists, then
 * fills the labels and either connects or dims each button.
 */
#include "widgets/HappyshareLayer.h"

#include "data/DataManager.h"
#include "engine/LabelWidget.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/Make.h"
#include "engine/Widget.h"
#include "engine/WidgetGroup.h"
#include "framework/PlatformManager.h"

namespace {
const char* const kLayout = "ui/happyshare.json";
const char* const kCloseName = "btnClose";
const engine::Color3B kGreyLabel(131, 131, 131);

struct LabelText {
    const char* label;
    const char* key;
};
const LabelText kLabels[] = {
    { "tfTitle", "roomshare_title" }, { "tf_wx", "roomshare_wx" }, { "tf_py", "roomshare_py" },
    { "tf_sms", "roomshare_sms" }, { "tf_qq", "roomshare_qq" }, { "tf_kj", "roomshare_kj" },
    { "tf_wb", "roomshare_wb" },
};

// One row per target. The label must also appear in kLabels, because that table's check is what
// allows init to colour it without a null test. The kind is written out, so the order of the rows
// is free: SMS (6) stands before Weibo (5).
struct ShareButton {
    const char* button;
    const char* label;
    int kind;
    bool needsWeChat;
    bool alwaysOff;
};
const ShareButton kButtons[] = {
    { "btn_wx", "tf_wx", HappyshareLayer::kShareWeChat, true, false },
    { "btn_py", "tf_py", HappyshareLayer::kShareWeChatCircle, true, false },
    { "btn_qq", "tf_qq", HappyshareLayer::kShareQQ, false, false },
    { "btn_kj", "tf_kj", HappyshareLayer::kShareQQZone, false, false },
    { "btn_sms", "tf_sms", HappyshareLayer::kShareSms, false, false },
    { "btn_wb", "tf_wb", HappyshareLayer::kShareWeibo, false, true },
};
} // namespace

HappyshareLayer* HappyshareLayer::create()
{
    return engine::make<HappyshareLayer>();
}

bool HappyshareLayer::init()
{
    if (!initWithColor()) {
        return false;
    }
    setDialogTouch(true);
    engine::Widget* layout = engine::LayoutReader::load(kLayout);
    if (layout == nullptr) {
        return false;
    }
    engine::Widget* close = layout->findByName(kCloseName);
    bool complete = close != nullptr;
    for (const LabelText& l : kLabels) {
        // Once something is missing, complete stays false and the remaining lookups are skipped.
        // The cast also turns down a widget of the right name that is not a label.
        complete = complete && dynamic_cast<engine::LabelWidget*>(layout->findByName(l.label)) != nullptr;
    }
    for (const ShareButton& b : kButtons) {
        complete = complete && layout->findByName(b.button) != nullptr;
    }
    if (!complete) {
        ENGINE_WARN("%s lacks a label or a button of the share dialog", kLayout);
        return false;
    }
    layout->setPosition(engine::Point(0, 0));
    m_pPanel->addWidget(layout);

    const TextDictionary& texts = DataManager::GetInstance()->UiTexts;
    for (const LabelText& l : kLabels) {
        // The static_cast relies on the dynamic_cast check above having passed for this same name.
        static_cast<engine::LabelWidget*>(layout->findByName(l.label))->setText(texts.get(l.key));
    }
    // Asked once while the dialog is built; installing WeChat while it is open changes nothing
    // until the next one.
    const bool weChat = PlatformManager::GetInstance()->isInstallWx();
    for (const ShareButton& b : kButtons) {
        engine::Widget* button = layout->findByName(b.button);
        // Without WeChat, "btn_wx" and "btn_py" end here and get no handler, while "btn_qq" goes
        // on to be connected with kind 3.
        if (b.alwaysOff || (b.needsWeChat && !weChat)) {
            // Dimmed, and still taking its touch so that nothing else reacts to it.
            layout->findByName(b.label)->setColor(kGreyLabel);
            button->setBright(false);
            continue;
        }
        // Copied so that the handler holds the plain number rather than the loop's row.
        const int kind = b.kind;
        button->onTouchEvent = [this, kind](engine::Widget*, engine::WidgetTouchEvent event) {
            if (event == engine::WidgetTouchEvent::Ended) {
                share(kind);
            }
        };
    }
    close->onTouchEvent = [this](engine::Widget* sender, engine::WidgetTouchEvent event) { closeWin(sender, event); };
    setCloseBtnShow(false);
    changePriorityWithMenu(kTouchPriority);
    return true;
}

void HappyshareLayer::share(int kind)
{
    PlatformManager::GetInstance()->happyShare(kind);
    // Closing plays the click.
    closeWinMove(this, engine::WidgetTouchEvent::Ended);
}
