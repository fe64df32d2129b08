#pragma once

// The fields of a frame body as the local servers write and read them: big-endian numbers and
// strings with a two-byte length. A read past the end of the body fails and leaves `out` and `at`
// as they were.

#include "support/TestGameServer.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace framefields {

using Bytes = TestGameServer::Bytes;

inline void putByte(Bytes& out, int v)
{
    out.push_back(static_cast<uint8_t>(v));
}

inline void putBool(Bytes& out, bool v)
{
    out.push_back(v ? 1 : 0);
}

inline void putI32(Bytes& out, int32_t v)
{
    TestGameServer::putI32(out, v);
}

inline void putString(Bytes& out, const std::string& s)
{
    TestGameServer::putString(out, s);
}

inline void putF64(Bytes& out, double v)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    for (int shift = 56; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(bits >> shift));
    }
}

inline bool readByte(const Bytes& body, size_t& at, int& out)
{
    if (at + 1 > body.size()) {
        return false;
    }
    out = body[at++];
    return true;
}

inline bool readI32(const Bytes& body, size_t& at, int32_t& out)
{
    if (at + 4 > body.size()) {
        return false;
    }
    out = static_cast<int32_t>((uint32_t(body[at]) << 24) | (uint32_t(body[at + 1]) << 16)
        | (uint32_t(body[at + 2]) << 8) | body[at + 3]);
    at += 4;
    return true;
}

inline bool readString(const Bytes& body, size_t& at, std::string& out)
{
    if (at + 2 > body.size()) {
        return false;
    }
    const size_t length = static_cast<size_t>((body[at] << 8) | body[at + 1]);
    if (at + 2 + length > body.size()) {
        return false;
    }
    out.assign(body.begin() + static_cast<long>(at + 2), body.begin() + static_cast<long>(at + 2 + length));
    at += 2 + length;
    return true;
}

} // namespace framefields
