#pragma once

// Missions and stage tasks: the current tasks, claiming a prize and task progress.

#include <cstdint>
#include <string>
#include <vector>

#include "net/BaseRequest.h"
#include "net/BaseResponse.h"

class CBuf;

// One prize of a task.
struct PackageTaskPrize
{
    int32_t kind = 0; // 0 coins, -1 diamonds, 1 or more a prop id
    int32_t amount = 0;

    bool ReadBuffer(CBuf* buf, int id = 0);
};

// A mission or a stage task. A task that counts progress also carries the progress made and needed.
struct PackageTask
{
    static constexpr int32_t kStateOpen = 0;
    static constexpr int32_t kStateFinished = 1; // its prize can be claimed
    static constexpr int32_t kStateClaimed = 2;
    static constexpr int32_t kKindCounted = 1;

    int32_t taskId = 0;
    int32_t order = 0; // lists are sorted by it, smallest first
    std::string title;
    std::string description;
    int32_t value = 0;
    int32_t stageId = 0; // 0 for an ordinary mission
    int32_t state = kStateOpen;
    int32_t kind = 0;
    int32_t progressMade = 0; // only on the wire for a counted task
    int32_t progressNeeded = 0;
    std::vector<PackageTaskPrize> prizes;

    bool ReadBuffer(CBuf* buf, int id = 0);
};

// 129: the current tasks, pushed after login and the answer to a stage-task request.
class UserCurrentTaskResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    std::vector<PackageTask> tasks;
};

// 128: claim a task's prize.
class UserTaskPrizeRequest : public BaseRequest
{
public:
    UserTaskPrizeRequest();
    bool WriteBuffer(CBuf* buf) override;

    int32_t taskId = 0;
};

class UserFinishTaskResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    std::vector<PackageTask> tasks;
};

// 130: task progress, pushed by the server.
class UserSubmitTaskResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t value = 0;
    bool flag = false;
    std::vector<PackageTask> tasks;
};

// 98: the tasks of one stage; answered by a 129.
class UserStageTaskRequest : public BaseRequest
{
public:
    UserStageTaskRequest();
    bool WriteBuffer(CBuf* buf) override;

    int32_t stageId = 0;
};

