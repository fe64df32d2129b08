// Any bytes as the server's side of a connection: the input is taken as unscrambled frames back to
// back (each frame's own length field says where it ends; a length that cannot be right takes the
// rest), scrambled as the server would, and fed to the frame cutter in pieces of varying size, then
// drained. No crash and no leak; every response handed over read its whole layout, and a stream the
// cutter refuses ends in exactly one loss after the frames before it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "net/BaseResponse.h"
#include "net/CBuf.h"
#include "net/ConnManager.h"
#include "net/ConnProcessDelegate.h"

namespace {

constexpr int kListId = 900;
constexpr int kMixedId = 901;

// A list of records: i32 count, then per record a byte, a string and an i16.
class ListResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse() { return new ListResponse(); }
    bool ReadBuffer(CBuf* buf, int id) override
    {
        int32_t count = 0;
        if (!BaseResponse::ReadBuffer(buf, id) || !buf->ReadIntCount(count, 5)) {
            return false;
        }
        for (int32_t i = 0; i < count; ++i) {
            uint8_t b = 0;
            std::string s;
            int16_t v = 0;
            if (!buf->ReadByte(b) || !buf->ReadString(s) || !buf->ReadShort(v)) {
                return false;
            }
            names.push_back(s);
        }
        return true;
    }
    std::vector<std::string> names;
};

// One of each field kind, with a byte-counted list of strings.
class MixedResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse() { return new MixedResponse(); }
    bool ReadBuffer(CBuf* buf, int id) override
    {
        int32_t i = 0;
        double d = 0;
        bool flag = false;
        int count = 0;
        if (!BaseResponse::ReadBuffer(buf, id) || !buf->ReadInt(i) || !buf->ReadDouble(d) || !buf->ReadBool(flag)
            || !buf->ReadByteCount(count, 2)) {
            return false;
        }
        for (int n = 0; n < count; ++n) {
            std::string s;
            if (!buf->ReadString(s)) {
                return false;
            }
        }
        return true;
    }
};

class Checker : public ConnProcessDelegate
{
public:
    void onConnClose() override { ++closes; }
    void responseProcess(BaseResponse* response, int id) override
    {
        if (closes != 0 || response->GetPackageTypeID() != id) {
            std::abort();
        }
        ++responses;
        response->release();
    }
    int closes = 0;
    int responses = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = [] {
        ConnManager::RegistClass(kListId, &ListResponse::GetCurrentResponse);
        ConnManager::RegistClass(kMixedId, &MixedResponse::GetCurrentResponse);
        return true;
    }();
    (void)registered;
    engine::setLogEnabled(false);
    if (size < 1) {
        return 0;
    }
    const size_t piece = 1 + data[0] % 97;
    ++data;
    --size;

    uint8_t block[ConnManager::kKeyBlockBytes];
    for (int i = 0; i < ConnManager::kKeyBlockBytes; ++i) {
        block[i] = static_cast<uint8_t>(i * 41 + 9);
    }
    ScramblerKey key {};
    for (int i = 0; i < 8; ++i) {
        key[i] = block[ConnManager::kKeyBlockKeyOffset + i];
    }

    std::vector<uint8_t> stream(data, data + size);
    for (size_t at = 0; at < stream.size();) {
        size_t length = stream.size() - at;
        if (length >= 4) {
            size_t said = (static_cast<size_t>(stream[at + 2]) << 8) | stream[at + 3];
            if (said >= 4 && said <= length) {
                length = said;
            }
        }
        CBuf::Encrypt(stream.data() + at, static_cast<int>(length), key);
        at += length;
    }

    ConnManager manager;
    Checker checker;
    manager.setDataProcess(&checker);
    manager.setSocketKey(block);
    std::vector<uint8_t> pending;
    bool refused = false;
    for (size_t at = 0; at < stream.size() && !refused; at += piece) {
        size_t n = stream.size() - at < piece ? stream.size() - at : piece;
        pending.insert(pending.end(), stream.begin() + static_cast<long>(at), stream.begin() + static_cast<long>(at + n));
        int taken = manager.OnRecvData(pending.data(), static_cast<unsigned int>(pending.size()), nullptr);
        if (taken < 0) {
            refused = true;
        } else if (static_cast<size_t>(taken) > pending.size()) {
            std::abort();
        } else {
            pending.erase(pending.begin(), pending.begin() + taken);
        }
        if ((at / piece) % 3 == 0) {
            manager.processResponse(0);
        }
    }
    manager.processResponse(0);
    if (checker.closes != (refused ? 1 : 0)) {
        std::abort();
    }
    return 0;
}
