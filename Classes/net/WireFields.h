#pragma once

// Typed field readers and writers over CBuf, shared by every message body and wire record. Each
// reader returns false on a frame error (a value, a string or a record that reaches past the end of
// the frame); a body reader chains them with && so the first failure ends the read. Lists are read
// record by record and never reserve room from the count they carry: a negative count, or one larger
// than the bytes left in the frame (every record takes at least one byte), is a frame error at once.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/CBuf.h"

namespace wirefields {

inline bool readField(CBuf* buf, uint8_t& v) { return buf->ReadByte(v); }
inline bool readField(CBuf* buf, int8_t& v)
{
    uint8_t raw = 0;
    if (!buf->ReadByte(raw)) {
        return false;
    }
    v = static_cast<int8_t>(raw);
    return true;
}
inline bool readField(CBuf* buf, bool& v) { return buf->ReadBool(v); }
inline bool readField(CBuf* buf, int16_t& v) { return buf->ReadShort(v); }
inline bool readField(CBuf* buf, int32_t& v) { return buf->ReadInt(v); }
inline bool readField(CBuf* buf, double& v) { return buf->ReadDouble(v); }
inline bool readField(CBuf* buf, std::string& v) { return buf->ReadString(v, true); }

template <size_t N>
bool readField(CBuf* buf, std::array<uint8_t, N>& v)
{
    for (auto& b : v) {
        if (!buf->ReadByte(b)) {
            return false;
        }
    }
    return true;
}

// A wire record: anything with ReadBuffer(CBuf*, int).
template <typename R>
auto readField(CBuf* buf, R& record) -> decltype(record.ReadBuffer(buf, 0))
{
    return record.ReadBuffer(buf, 0);
}

template <typename... Fields>
bool readFields(CBuf* buf, Fields&... fields)
{
    return (readField(buf, fields) && ...);
}

// Reads count elements into list (appending one by one). The count was read by the caller, either
// just before or a few fields earlier.
template <typename T>
bool readElements(CBuf* buf, int64_t count, std::vector<T>& list)
{
    if (count < 0 || count > static_cast<int64_t>(buf->GetLeftDataLen())) {
        return false;
    }
    for (int64_t i = 0; i < count; ++i) {
        T item {};
        if (!readField(buf, item)) {
            return false;
        }
        list.push_back(std::move(item));
    }
    return true;
}

// "n: i32 x T": an i32 count, then the elements.
template <typename T>
bool readList32(CBuf* buf, std::vector<T>& list)
{
    int32_t count = 0;
    return buf->ReadIntCount(count) && readElements(buf, count, list);
}

// "n: byte x T": a byte count, then the elements.
template <typename T>
bool readList8(CBuf* buf, std::vector<T>& list)
{
    int count = 0;
    return buf->ReadByteCount(count) && readElements(buf, count, list);
}

inline bool writeField(CBuf* buf, uint8_t v) { return buf->WriteByte(v); }
inline bool writeField(CBuf* buf, bool v) { return buf->WriteByte(v ? 1 : 0); }
inline bool writeField(CBuf* buf, int32_t v) { return buf->WriteInt(v); }
inline bool writeField(CBuf* buf, double v) { return buf->WriteDouble(v); }
inline bool writeField(CBuf* buf, const std::string& v) { return buf->WriteString(v, true); }

template <size_t N>
bool writeField(CBuf* buf, const std::array<uint8_t, N>& v)
{
    return buf->WriteBuf(v.data(), static_cast<int>(N));
}

// A wire record the client writes: anything with WriteBuffer(CBuf*) const.
template <typename R>
auto writeField(CBuf* buf, const R& record) -> decltype(record.WriteBuffer(buf))
{
    return record.WriteBuffer(buf);
}

template <typename... Fields>
bool writeFields(CBuf* buf, const Fields&... fields)
{
    return (writeField(buf, fields) && ...);
}

template <typename T>
bool writeList32(CBuf* buf, const std::vector<T>& list)
{
    if (!writeField(buf, static_cast<int32_t>(list.size()))) {
        return false;
    }
    for (const auto& item : list) {
        if (!writeField(buf, item)) {
            return false;
        }
    }
    return true;
}

template <typename T>
bool writeList8(CBuf* buf, const std::vector<T>& list)
{
    if (list.size() > 255 || !writeField(buf, static_cast<uint8_t>(list.size()))) {
        return false;
    }
    for (const auto& item : list) {
        if (!writeField(buf, item)) {
            return false;
        }
    }
    return true;
}

} // namespace wirefields
