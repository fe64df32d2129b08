/*
 * Asks for a stage's chart, stage entry and the leaders, and decodes the answers. Requests wrap
 * their body between WriteHead and FinishFrame, while answers read the base part first and stop at
 * the first failure. The registration at the end links each answer id to the factory that makes
 * the matching object.
 */
#include "net/StageMessages.h"

#include <new>

#include "net/ConnManager.h"
#include "net/ResponseGroups.h"
#include "net/WireFields.h"

using namespace wirefields;

bool PackageUserStage::ReadBuffer(CBuf* buf, int)
{
    return readFields(buf, stageId, stageValue);
}

bool PackageStageTopHead::ReadBuffer(CBuf* buf, int)
{
    return readField(buf, value) && readList32(buf, texts);
}

BaseResponse* UserStageResponse::GetCurrentResponse() { return new (std::nothrow) UserStageResponse; }

bool UserStageResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readList32(buf, stages);
}

UserStageChartRequest::UserStageChartRequest() : BaseRequest(99) {}

bool UserStageChartRequest::WriteBuffer(CBuf* buf)
{
    // After setPage(2) the count is 10 * 3 = 30 while firstRow stays 1.
    return WriteHead(buf) && writeFields(buf, stageId, firstRow, rowCount) && FinishFrame(buf);
}

BaseResponse* UserStageChartResponse::GetCurrentResponse() { return new (std::nothrow) UserStageChartResponse; }

bool UserStageChartResponse::ReadBuffer(CBuf* buf, int id)
{
    // The row count stands between two other figures; it is checked against the frame before any
    // row is read.
    int32_t count = 0;
    // The count waits in a local because value2 must be consumed before the rows; a failure in an
    // earlier step leaves the rows unread.
    return BaseResponse::ReadBuffer(buf, id) && readField(buf, value1) && buf->ReadIntCount(count)
        && readField(buf, value2) && readElements(buf, count, rows);
}

UserStageInRequest::UserStageInRequest() : BaseRequest(100) {}

bool UserStageInRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeField(buf, stageId) && FinishFrame(buf);
}

BaseResponse* UserStageInResponse::GetCurrentResponse() { return new (std::nothrow) UserStageInResponse; }

bool UserStageInResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readField(buf, ownRank);
}

// The id alone is the question: no stage is chosen, so there is no body to write.
UserStageTopHeadRequest::UserStageTopHeadRequest() : BaseRequest(101) {}

BaseResponse* UserStageTopHeadResponse::GetCurrentResponse() { return new (std::nothrow) UserStageTopHeadResponse; }

bool UserStageTopHeadResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readList32(buf, heads);
}

// 97 is pushed by the server, so it has a factory but no request; the other ids are shared by
// request and answer.
void RegisterStageResponses()
{
    ConnManager::RegistClass(97, &UserStageResponse::GetCurrentResponse);
    ConnManager::RegistClass(99, &UserStageChartResponse::GetCurrentResponse);
    ConnManager::RegistClass(100, &UserStageInResponse::GetCurrentResponse);
    ConnManager::RegistClass(101, &UserStageTopHeadResponse::GetCurrentResponse);
}
