/*
 * Moves the task messages between frame bytes and fields, in wire order. A response lets
 * BaseResponse read its part before its own fields; a request writes the head, its one field, and
 * then finishes the frame. These steps are && chains, so the first failure ends the work and the
 * caller gets false. RegisterTaskResponses ties the response ids to the factories whose empty
 * objects ReadBuffer fills.
 */
#include "net/TaskMessages.h"

#include <new>

#include "net/ConnManager.h"
#include "net/ResponseGroups.h"
#include "net/WireFields.h"

using namespace wirefields;

bool PackageTaskPrize::ReadBuffer(CBuf* buf, int)
{
    return readFields(buf, kind, amount);
}

bool PackageTask::ReadBuffer(CBuf* buf, int)
{
    // Cleared first because a task that is not counted carries no progress, and must then report 0
    // of 0.
    progressMade = 0;
    progressNeeded = 0;
    if (!readFields(buf, taskId, order, title, description, value, stageId, state, kind)) {
        return false;
    }
    // Needs kind to be read already. The two numbers sit before the prize list for kind 1; reading
    // them for another kind would swallow the prize count.
    if (kind == kKindCounted && !readFields(buf, progressMade, progressNeeded)) {
        return false;
    }
    return readList32(buf, prizes);
}

BaseResponse* UserCurrentTaskResponse::GetCurrentResponse() { return new (std::nothrow) UserCurrentTaskResponse; }

bool UserCurrentTaskResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readList32(buf, tasks);
}

UserTaskPrizeRequest::UserTaskPrizeRequest() : BaseRequest(128) {}

bool UserTaskPrizeRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeField(buf, taskId) && FinishFrame(buf);
}

BaseResponse* UserFinishTaskResponse::GetCurrentResponse() { return new (std::nothrow) UserFinishTaskResponse; }

bool UserFinishTaskResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readList32(buf, tasks);
}

BaseResponse* UserSubmitTaskResponse::GetCurrentResponse() { return new (std::nothrow) UserSubmitTaskResponse; }

bool UserSubmitTaskResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, value, flag) && readList32(buf, tasks);
}

UserStageTaskRequest::UserStageTaskRequest() : BaseRequest(98) {}

bool UserStageTaskRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeField(buf, stageId) && FinishFrame(buf);
}

void RegisterTaskResponses()
{
    ConnManager::RegistClass(128, &UserFinishTaskResponse::GetCurrentResponse);
    ConnManager::RegistClass(129, &UserCurrentTaskResponse::GetCurrentResponse);
    ConnManager::RegistClass(130, &UserSubmitTaskResponse::GetCurrentResponse);
}
