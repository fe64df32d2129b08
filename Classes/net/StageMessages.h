#pragma once

// Stages: the player's stage values, a stage's chart, entering a stage and the stage leaders.

#include <cstdint>
#include <string>
#include <vector>

#include "net/BaseRequest.h"
#include "net/BaseResponse.h"
#include "net/SocialRecords.h"

class CBuf;

// The player's value in one stage.
struct PackageUserStage
{
    int32_t stageId = 0;
    int32_t stageValue = 0;

    bool ReadBuffer(CBuf* buf, int id = 0);
};

// The leaders of one stage.
struct PackageStageTopHead
{
    int32_t value = 0;
    std::vector<std::string> texts;

    bool ReadBuffer(CBuf* buf, int id = 0);
};

// 97: the player's stage values, pushed by the server.
class UserStageResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    std::vector<PackageUserStage> stages;
};

// 99: a stage's chart. Every page asks again for all rows up to it.
class UserStageChartRequest : public BaseRequest
{
public:
    static constexpr int32_t kRowsPerPage = 10;

    UserStageChartRequest();
    bool WriteBuffer(CBuf* buf) override;

    // Asks for every row up to the given page (0 = the first page).
    void setPage(int32_t pageCounter) { rowCount = kRowsPerPage * (pageCounter + 1); }

    int32_t stageId = 0;
    int32_t firstRow = 1;
    int32_t rowCount = kRowsPerPage;
};

class UserStageChartResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t value1 = 0;
    int32_t value2 = 0;
    std::vector<PackageUserTop> rows;
};

// 100: enter a stage.
class UserStageInRequest : public BaseRequest
{
public:
    UserStageInRequest();
    bool WriteBuffer(CBuf* buf) override;

    int32_t stageId = 0;
};

class UserStageInResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t ownRank = 0; // below 1 = not ranked
};

// 101: the leaders of every stage.
class UserStageTopHeadRequest : public BaseRequest
{
public:
    UserStageTopHeadRequest();
};

class UserStageTopHeadResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    std::vector<PackageStageTopHead> heads;
};

