// Any bytes as the body of a frame, read by the response class of every message id in the
// connection manager's factory table: no crash, no leak, no read past the end of the frame, and a
// response that reads keeps the frame's id. Ids are taken from the table itself, so every message
// group registered later is covered without changing this file.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "net/BaseResponse.h"
#include "net/CBuf.h"
#include "net/ConnManager.h"
#include "net/PackageHead.h"

namespace {

std::vector<int> registeredIds()
{
    ConnManager::GetInstance(); // creating the manager fills the table
    std::vector<int> ids;
    for (int id = INT16_MIN; id <= INT16_MAX; ++id) {
        if (BaseResponse* probe = ConnManager::GetClassByType(id)) {
            probe->release();
            ids.push_back(id);
        }
    }
    return ids;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::vector<int> ids = registeredIds();
    if (size > 0xFFFF - PackageHead::kSize) {
        return 0;
    }
    for (int id : ids) {
        CBuf buf;
        PackageHead head;
        head.messageId = static_cast<int16_t>(id);
        head.length = static_cast<uint16_t>(PackageHead::kSize + size);
        if (!head.WriteBuffer(&buf) || (size > 0 && !buf.WriteBuf(data, static_cast<int>(size)))) {
            std::abort();
        }
        BaseResponse* response = ConnManager::GetClassByType(id);
        if (response == nullptr) {
            std::abort();
        }
        const bool ok = response->ReadBuffer(&buf, id);
        if (buf.GetReadDataLen() > buf.GetDataLen() || (ok && response->GetPackageTypeID() != id)) {
            std::abort();
        }
        response->release();
    }
    return 0;
}
