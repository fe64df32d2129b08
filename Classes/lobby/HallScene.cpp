/*
 * Connects the stage hall to the server: entering sends the requests, and the observers turn the
 * answers into a store flag, a view change or a call into the content layer. The observers are in
 * place from enter to exit. The in-hall flag in DataManager links the handlers, since the enter
 * answer sets it, the exit answer clears it and the card bag handler tests it before it touches
 * the card bar.
 */
#include "lobby/HallScene.h"

#include "data/DataManager.h"
#include "data/GameResManager.h"
#include "data/Notifications.h"
#include "engine/NotificationCenter.h"
#include "framework/FuncHelper.h"
#include "framework/ViewManager.h"
#include "lobby/HallLayer.h"
#include "net/HallMessages.h"
#include "net/RequestSink.h"
#include "net/StageMessages.h"

bool HallScene::init()
{
    return initWithContentLayer(m_pLayer, SceneFlags());
}

void HallScene::sendEnterHall()
{
    DataManager* data = DataManager::GetInstance();
    // Without ids no request goes out now; the next room list answer calls this again through
    // onRoomsList.
    if (data->hallIds.empty()) {
        return;
    }
    UserEnterHallRequest request;
    request.hallIds = data->hallIds;
    RequestSink::send(request);
}

void HallScene::enter()
{
    BaseScene::enter();
    sendEnterHall();
    GameResManager::getInstance()->getMyCards();
    UserStageTopHeadRequest leaders;
    RequestSink::send(leaders);
    engine::NotificationCenter& centre = engine::NotificationCenter::shared();
    centre.addObserver(this, callfuncO_selector(HallScene::onRoomsList), notify::EVENT_ACK_USER_ROOMS_LIST);
    centre.addObserver(this, callfuncO_selector(HallScene::onEnterHall), notify::EVENT_ACK_USER_ENTER_HALL);
    centre.addObserver(this, callfuncO_selector(HallScene::onExitHall), notify::EVENT_ACK_USER_EXIT_HALL);
    centre.addObserver(this, callfuncO_selector(HallScene::onCardBagShow), notify::EVENT_ACK_USER_CARD_BAG_SHOW);
}

void HallScene::exit()
{
    // Takes off the same four notifications that enter added; one added there needs its line here
    // too.
    engine::NotificationCenter& centre = engine::NotificationCenter::shared();
    centre.removeObserver(this, notify::EVENT_ACK_USER_ROOMS_LIST);
    centre.removeObserver(this, notify::EVENT_ACK_USER_ENTER_HALL);
    centre.removeObserver(this, notify::EVENT_ACK_USER_EXIT_HALL);
    centre.removeObserver(this, notify::EVENT_ACK_USER_CARD_BAG_SHOW);
    BaseScene::exit();
}

void HallScene::onRoomsList(engine::Ref*)
{
    sendEnterHall();
}

void HallScene::onEnterHall(engine::Ref*)
{
    DataManager::GetInstance()->inHall = true;
}

void HallScene::onExitHall(engine::Ref* object)
{
    // A result of 0 changes nothing and the hall stays open; any other value counts as success.
    if (engine::intFromObject(object) == 0) {
        return;
    }
    DataManager::GetInstance()->inHall = false;
    GameResManager* res = GameResManager::getInstance();
    res->getMyCards();
    res->checkCardProduce();
    ViewManager::GetInstance()->showViewbyName(kViewHome);
}

void HallScene::onCardBagShow(engine::Ref*)
{
    const int progress = FuncHelper::getGuideIndex(FuncHelper::kFirstGameGuide);
    const bool cardsShown = progress == FuncHelper::kFirstGameDone || progress == FuncHelper::kFirstGameCardDue;
    // Both the tutorial progress and the in-hall flag must allow it; otherwise the answer leaves
    // the card bar as it is.
    if (cardsShown && DataManager::GetInstance()->inHall && m_pLayer != nullptr) {
        m_pLayer->AddCardlist();
    }
}

void HallScene::JoinRoomCallBack(engine::Ref* object)
{
    // The object only marks success; its content is not read.
    if (object != nullptr) {
        ViewManager::GetInstance()->showViewbyName(kViewRoom);
    }
}

void HallScene::CreateRoomCallBack(engine::Ref*)
{
    ViewManager::GetInstance()->showViewbyName(kViewRoom);
}
