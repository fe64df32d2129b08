#pragma once

// Cards: research in the research lab, production in the card factory, buying cards, the card bag
// and the cards used in a game.

#include <cstdint>
#include <string>
#include <vector>

#include "net/BaseRequest.h"
#include "net/BaseResponse.h"
#include "net/PlayerRecords.h"

class CBuf;

// A card type's researched level.
struct PackageUserCard
{
    int32_t cardTypeId = 0;
    int32_t level = 0;

    bool ReadBuffer(CBuf* buf, int id = 0);
};

// A production queue entry or a batch of finished cards. The client writes it too, inside the
// production queue it sends.
struct PackageCardFactory
{
    int32_t cardId = 0;
    int32_t count = 0;

    bool WriteBuffer(CBuf* buf) const;
    bool ReadBuffer(CBuf* buf, int id = 0);
};

// 52: the researched level of every card type, and the research under way.
class UserCardDevelopInfoRequest : public BaseRequest
{
public:
    UserCardDevelopInfoRequest();
};

class UserCardDevelopInfoResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    bool researchRunning = false;
    int32_t researchCardTypeId = 0;
    std::vector<PackageUserCard> cards;
};

// 53: research a card type (star research) or upgrade its level.
class UserCardDevelopUpdateRequest : public BaseRequest
{
public:
    static constexpr uint8_t kKindLevelUpgrade = 0;
    static constexpr uint8_t kKindStarResearch = 1;

    UserCardDevelopUpdateRequest();
    bool WriteBuffer(CBuf* buf) override;

    int32_t cardTypeId = 0;
    int32_t targetCardId = 0; // the card of the next level
    uint8_t kind = kKindLevelUpgrade;
};

class UserCardDevelopUpdateResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t cardTypeId = 0;
    int32_t result = 0; // 1 = started
    int32_t secondsLeft = 0;
    std::string message;
};

// 54: ask whether the research has finished.
class UserCardDevelopCheckRequest : public BaseRequest
{
public:
    UserCardDevelopCheckRequest();
    bool WriteBuffer(CBuf* buf) override;

    int32_t cardTypeId = 0;
};

class UserCardDevelopCheckResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t cardTypeId = 0;
    int32_t result = 0;
    int32_t secondsLeft = 0;
};

// 55: finish the research at once for diamonds.
class UserCardDevelopQuickRequest : public BaseRequest
{
public:
    UserCardDevelopQuickRequest();
    bool WriteBuffer(CBuf* buf) override;

    int32_t cardTypeId = 0;
    int32_t diamonds = 0;
};

class UserCardDevelopQuickResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t cardTypeId = 0;
    int32_t result = 0;
    int32_t secondsLeft = 0;
};

// 56: the production queue, pushed by the server.
class UserCardFactoryInfoResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t secondsSpent = 0; // on the first card of the queue
    std::vector<PackageCardFactory> queue;
};

// 57: replace the whole production queue.
class UserCardFactoryUpdateRequest : public BaseRequest
{
public:
    UserCardFactoryUpdateRequest();
    bool WriteBuffer(CBuf* buf) override;

    std::vector<PackageCardFactory> queue;
};

class UserCardFactoryUpdateResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t unused = 0;
    int32_t secondsSpent = 0;
    std::string message; // not shown
    std::vector<PackageCardFactory> queue; // as the server keeps it
};

// 58: ask how production stands.
class UserCardFactoryCheckRequest : public BaseRequest
{
public:
    UserCardFactoryCheckRequest();
};

class UserCardFactoryCheckResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t unused = 0;
    int32_t secondsSpent = 0;
    bool productionStopped = false;
    std::vector<PackageCardFactory> queue;
    std::vector<PackageCardFactory> finished; // added to the card bag
};

// 59: finish the whole queue at once for diamonds (sent right after a 57).
class UserCardFactoryQuickRequest : public BaseRequest
{
public:
    UserCardFactoryQuickRequest();
    bool WriteBuffer(CBuf* buf) override;

    int32_t diamonds = 0;
};

class UserCardFactoryQuickResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t result = 0; // 1 = done
    std::string message;
    std::vector<PackageCardFactory> finished;
};

// 60: the cards used in the current game.
class UserCardUseResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    std::vector<int32_t> cardIds;
};

// 61: buy cards of one type.
class UserCardBuyRequest : public BaseRequest
{
public:
    UserCardBuyRequest();
    bool WriteBuffer(CBuf* buf) override;

    int32_t cardTypeId = 0;
    int32_t count = 0;
};

class UserCardBuyResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    std::string message;
};

// 233: the player's card bag.
class UserCardBagShowRequest : public BaseRequest
{
public:
    UserCardBagShowRequest();
    bool WriteBuffer(CBuf* buf) override;

    int32_t userId = 0; // the own player
};

class UserCardBagShowResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    std::vector<PackageUserCardItem> cards;
};

