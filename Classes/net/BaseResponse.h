#pragma once

#include <memory>

#include "net/PackageHead.h"

class CBuf;

// Base of every response. ConnManager creates one through the factory registered for the frame's
// message id, has it read the frame and hands it to its delegate, which owns it from then on and ends
// it with release().
//
// A response class reads the header through the base, then its body, and reports whether every read
// succeeded:
//     return BaseResponse::ReadBuffer(buf, id) && buf->ReadInt(m_userId) && buf->ReadString(m_name);
// Each class also has `static BaseResponse* GetCurrentResponse()` returning a new, empty instance.
class BaseResponse
{
public:
    BaseResponse() = default;
    virtual ~BaseResponse() = default;
    BaseResponse(const BaseResponse&) = delete;
    BaseResponse& operator=(const BaseResponse&) = delete;

    // Reads the header from the start of the frame; subclasses then read their body.
    virtual bool ReadBuffer(CBuf* buf, int id);

    int GetPackageTypeID() const { return m_head.messageId; }
    // Destroys the response with every record and string it holds.
    void release() { delete this; }

protected:
    PackageHead m_head;
};

// Releases a response; the deleter of an owning pointer.
struct ResponseRelease
{
    void operator()(BaseResponse* response) const { response->release(); }
};
// A response with one owner: released when the pointer lets it go.
using ResponsePtr = std::unique_ptr<BaseResponse, ResponseRelease>;

// The factory kept per message id: creates a new, empty response.
using ResponseFactory = BaseResponse* (*)();
