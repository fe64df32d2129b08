#pragma once

// Every notification name of the client, declared once. Posters and observers use these constants,
// never a literal; a new screen adds the names it posts or observes here, in its group.
//
//     engine::NotificationCenter::shared().addObserver(
//         this, callfuncO_selector(HallLayer::onRooms), notify::EVENT_ACK_USER_ROOMS_LIST);
//
// Most are posted by the dispatcher after it has changed the stores for a server answer; the object
// slot of a few carries a plain number (engine::intFromObject). Names made at run time (one per
// portrait URL) are not listed.
namespace notify {

// Account and own player
inline constexpr char EVENT_ACK_USER_UPDATE[] = "EVENT_ACK_USER_UPDATE";
inline constexpr char EVENT_USER_UPDATE_NOTIFY_LOGIN[] = "EVENT_USER_UPDATE_NOTIFY_LOGIN";
inline constexpr char EVENT_ACK_LOGIN_ACK[] = "EVENT_ACK_LOGIN_ACK";
inline constexpr char EVENT_ACK_UPDATE_PRIVATE_INFO[] = "EVENT_ACK_UPDATE_PRIVATE_INFO";
inline constexpr char EVENT_ACK_UPDATE_BASE_INFO[] = "EVENT_ACK_UPDATE_BASE_INFO";
inline constexpr char EVENT_ACK_UPDATE_BASE_INFO_PROFILE[] = "EVENT_ACK_UPDATE_BASE_INFO_PROFILE";
inline constexpr char EVENT_ACK_USER_TEMP[] = "EVENT_ACK_USER_TEMP";
inline constexpr char EVENT_ACK_PING_ACK[] = "EVENT_ACK_PING_ACK";
inline constexpr char EVENT_ACK_LOGIN_AWARD[] = "EVENT_ACK_LOGIN_AWARD";
inline constexpr char EVENT_ACK_USER_ACCOUNT_CHECK[] = "EVENT_ACK_USER_ACCOUNT_CHECK";
inline constexpr char EVENT_ACK_USER_REPORT_PIC[] = "EVENT_ACK_USER_REPORT_PIC";
inline constexpr char EVENT_ACK_USER_UPDATE_INFO[] = "EVENT_ACK_USER_UPDATE_INFO";
inline constexpr char EVENT_ACK_USER_ONLINE_TIME[] = "EVENT_ACK_USER_ONLINE_TIME";
inline constexpr char EVENT_ACK_USER_FEEDBACK[] = "EVENT_ACK_USER_FEEDBACK";
// Observed by the register dialog; nothing posts it (registrations reach the dialog as the
// dispatcher's delegate).
inline constexpr char EVENT_ACK_USER_REG_MEMBER[] = "EVENT_ACK_USER_REG_MEMBER";

// Buildings and cards
inline constexpr char EVENT_ACK_USER_BUILD_INFO[] = "EVENT_ACK_USER_BUILD_INFO";
inline constexpr char EVENT_ACK_USER_BUILD_UPDATE[] = "EVENT_ACK_USER_BUILD_UPDATE";
inline constexpr char EVENT_ACK_USER_BUILD_CHECK[] = "EVENT_ACK_USER_BUILD_CHECK";
inline constexpr char EVENT_ACK_USER_BUILD_QUICK[] = "EVENT_ACK_USER_BUILD_QUICK";
inline constexpr char EVENT_ACK_USER_CARD_DEVELOP_INFO[] = "EVENT_ACK_USER_CARD_DEVELOP_INFO";
inline constexpr char EVENT_ACK_USER_CARD_DEVELOP_UPDATE[] = "EVENT_ACK_USER_CARD_DEVELOP_UPDATE";
inline constexpr char EVENT_ACK_USER_CARD_DEVELOP_CHECK[] = "EVENT_ACK_USER_CARD_DEVELOP_CHECK";
inline constexpr char EVENT_ACK_USER_CARD_DEVELOP_QUICK[] = "EVENT_ACK_USER_CARD_DEVELOP_QUICK";
inline constexpr char EVENT_ACK_USER_CARD_FACTORY_INFO[] = "EVENT_ACK_USER_CARD_FACTORY_INFO";
inline constexpr char EVENT_ACK_USER_CARD_FACTORY_UPDATE[] = "EVENT_ACK_USER_CARD_FACTORY_UPDATE";
inline constexpr char EVENT_ACK_USER_CARD_FACTORY_CHECK[] = "EVENT_ACK_USER_CARD_FACTORY_CHECK";
inline constexpr char EVENT_ACK_USER_CARD_FACTORY_QUICK[] = "EVENT_ACK_USER_CARD_FACTORY_QUICK";
inline constexpr char EVENT_ACK_USER_CARD_USE[] = "EVENT_ACK_USER_CARD_USE";
inline constexpr char EVENT_ACK_USER_CARD_BUY[] = "EVENT_ACK_USER_CARD_BUY";
inline constexpr char EVENT_ACK_USER_CARD_BAG_SHOW[] = "EVENT_ACK_USER_CARD_BAG_SHOW";

// Posted by the building and card store itself
inline constexpr char CARD_PRODUCE_UPDATE[] = "CARD_PRODUCE_UPDATE";
inline constexpr char CARD_GRADE_UPDATE[] = "CARD_GRADE_UPDATE";
inline constexpr char PURCHASING_IN_APP_STORE[] = "PURCHASING_IN_APP_STORE";
inline constexpr char PRODUCE_NUM_REFRESH[] = "PRODUCE_NUM_REFRESH";

// Charts, stages, slaves
inline constexpr char EVENT_ACK_USER_CHARTS[] = "EVENT_ACK_USER_CHARTS";
inline constexpr char EVENT_ACK_USER_SLAVES_LIST[] = "EVENT_ACK_USER_SLAVES_LIST";
inline constexpr char EVENT_ACK_USER_MASTER_DETAIL[] = "EVENT_ACK_USER_MASTER_DETAIL";
inline constexpr char EVENT_ACK_STAGE_USER[] = "EVENT_ACK_STAGE_USER";
inline constexpr char EVENT_ACK_STAGE_CHARTS[] = "EVENT_ACK_STAGE_CHARTS";
inline constexpr char EVENT_ACK_STAGE_IN[] = "EVENT_ACK_STAGE_IN";
inline constexpr char EVENT_ACK_STAGE_TOP_HEAD[] = "EVENT_ACK_STAGE_TOP_HEAD";

// Letters
inline constexpr char EVENT_ACK_USER_READ_LETTER[] = "EVENT_ACK_USER_READ_LETTER";
inline constexpr char EVENT_ACK_USER_SEND_LETTER[] = "EVENT_ACK_USER_SEND_LETTER";
inline constexpr char EVENT_ACK_USER_HAS_NOREADLETTER[] = "EVENT_ACK_USER_HAS_NOREADLETTER";
inline constexpr char EVENT_ACK_USER_REQUEST_NOREADLETTER[] = "EVENT_ACK_USER_REQUEST_NOREADLETTER";
inline constexpr char EVENT_ACK_USER_REVICE_LETTER[] = "EVENT_ACK_USER_REVICE_LETTER";

// Missions and rewards
inline constexpr char EVENT_ACK_USER_FINISH_TASK[] = "EVENT_ACK_USER_FINISH_TASK";
inline constexpr char EVENT_USER_UPDATE_TASK_INFO[] = "EVENT_USER_UPDATE_TASK_INFO";
inline constexpr char EVENT_ACK_USER_CURRENT_TASK[] = "EVENT_ACK_USER_CURRENT_TASK";
inline constexpr char EVENT_ACK_SEND_SUBMIT_TASK[] = "EVENT_ACK_SEND_SUBMIT_TASK";
inline constexpr char EVENT_ACK_USER_REWARD_ACTION[] = "EVENT_ACK_USER_REWARD_ACTION";
inline constexpr char EVENT_ACK_USER_REWARD_STATE[] = "EVENT_ACK_USER_REWARD_STATE";

// Halls and rooms
inline constexpr char EVENT_ACK_USER_ENTER_HALL[] = "EVENT_ACK_USER_ENTER_HALL";
inline constexpr char EVENT_ACK_USER_EXIT_HALL[] = "EVENT_ACK_USER_EXIT_HALL";
inline constexpr char EVENT_ACK_USER_ROOMS_LIST[] = "EVENT_ACK_USER_ROOMS_LIST";
inline constexpr char EVENT_ACK_USER_CHOOSE_HALL_TYPE_2[] = "EVENT_ACK_USER_CHOOSE_HALL_TYPE_2";
inline constexpr char EVENT_ACK_RETURN_AND_MESSAGE[] = "EVENT_ACK_RETURN_AND_MESSAGE";
inline constexpr char EVENT_ACK_RETURN_AND_MESSAGE_ROOM[] = "EVENT_ACK_RETURN_AND_MESSAGE_ROOM";
inline constexpr char EVENT_ACK_GAME_ROOM_CREATE[] = "EVENT_ACK_GAME_ROOM_CREATE";
inline constexpr char EVENT_ACK_GAME_PLAYER_ENTER[] = "EVENT_ACK_GAME_PLAYER_ENTER";
inline constexpr char EVENT_ACK_GAME_PLAYER_EXIT[] = "EVENT_ACK_GAME_PLAYER_EXIT";
inline constexpr char EVENT_ACK_ROOM_LOCK[] = "EVENT_ACK_ROOM_LOCK";
inline constexpr char EVENT_ACK_ROOM_PLAYER_COIN[] = "EVENT_ACK_ROOM_PLAYER_COIN";

// Shop and payments
inline constexpr char EVENT_ACK_USER_BUY_ORDER[] = "EVENT_ACK_USER_BUY_ORDER";
inline constexpr char ORDER_HANDLER_STATE[] = "ORDER_HANDLER_STATE";
inline constexpr char EVENT_ACK_BUY_ITEM[] = "EVENT_ACK_BUY_ITEM";
inline constexpr char EVENT_ACK_SHOP_GOODS_SHOW[] = "EVENT_ACK_SHOP_GOODS_SHOW";
inline constexpr char EVENT_ACK_USER_PAY_MONEY[] = "EVENT_ACK_USER_PAY_MONEY";
inline constexpr char EVENT_ACK_USER_EXCHANGE_RATE[] = "EVENT_ACK_USER_EXCHANGE_RATE";
inline constexpr char EVENT_ACK_HAPPY_COIN[] = "EVENT_ACK_HAPPY_COIN";

// Friends and nearby players
inline constexpr char EVENT_ACK_FRIENDS_LOAD_RESP[] = "EVENT_ACK_FRIENDS_LOAD_RESP";
inline constexpr char EVENT_ACK_FRIENDS_DETAIL_RESP[] = "EVENT_ACK_FRIENDS_DETAIL_RESP";
inline constexpr char EVENT_ACK_FRIENDS_ADD_RESP[] = "EVENT_ACK_FRIENDS_ADD_RESP";
inline constexpr char EVENT_ACK_FRIENDS_ADD_ANIMATION[] = "EVENT_ACK_FRIENDS_ADD_ANIMATION";
inline constexpr char EVENT_ACK_FRIENDS_DELETE_RESP[] = "EVENT_ACK_FRIENDS_DELETE_RESP";
inline constexpr char EVENT_ACK_AROUND_LOAD_RESP[] = "EVENT_ACK_AROUND_LOAD_RESP";
inline constexpr char EVENT_ACK_ALL_AROUND_LOAD_RESP[] = "EVENT_ACK_ALL_AROUND_LOAD_RESP";

// Horn
inline constexpr char LABA_MAG_UPDATE[] = "LABA_MAG_UPDATE";
inline constexpr char EVENT_ACK_USE_TRUMPET[] = "EVENT_ACK_USE_TRUMPET";

// The preload after a login (each step waits for its own)
inline constexpr char PRE_LOAD_NEAR_DATA[] = "PRE_LOAD_NEAR_DATA";
inline constexpr char PRE_LOAD_HERO_DATA[] = "PRE_LOAD_HERO_DATA";
inline constexpr char PRE_LOAD_HALL_DATA[] = "PRE_LOAD_HALL_DATA";
inline constexpr char PRE_LOAD_TOPHEAD_DATA[] = "PRE_LOAD_TOPHEAD_DATA";
inline constexpr char EVENT_ACK_PRELOAD_DATA[] = "EVENT_ACK_PRELOAD_DATA";

// Start-up
inline constexpr char EVENT_ACK_DOWNLOAD_RES[] = "EVENT_ACK_DOWNLOAD_RES";

// Posted by screens
// The home page has entered (nothing observes it).
inline constexpr char EVENT_LOADDATA_FROM_SERVER[] = "EVENT_LOADDATA_FROM_SERVER";

// From the platform layer
inline constexpr char PLAYER_FEEDBACK[] = "PLAYER_FEEDBACK";
inline constexpr char HAPPYSHARE_CALLBACK[] = "HAPPYSHARE_CALLBACK";

// Screens asking for other scenes (the stage hall and the room turn them into scene changes)
inline constexpr char GOTO_CARD_FACTORY[] = "GOTO_CARD_FACTORY";
inline constexpr char GOTO_CARD_FACTORY_PRODUCE[] = "GOTO_CARD_FACTORY_PRODUCE";
inline constexpr char GOTO_CARD_WAREHOUSE[] = "GOTO_CARD_WAREHOUSE";
inline constexpr char GOTO_SHOP_BUY_DIAMOND[] = "GOTO_SHOP_BUY_DIAMOND";
// The shop shown switches to its diamond page.
inline constexpr char ENTER_SHOP[] = "ENTER_SHOP";

// Pull-to-load lists
inline constexpr char LIST_HEAD_RELEASE_NOTIFICATION[] = "LIST_HEAD_RELEASE_NOTIFICATION";
inline constexpr char LIST_ROOT_RELEASE_NOTIFICATION[] = "LIST_ROOT_RELEASE_NOTIFICATION";

} // namespace notify
