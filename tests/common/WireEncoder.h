#pragma once

// A tiny typed encoder for test fixtures, written from the wire format alone (it shares no code with
// the client's byte buffer, so a fault there cannot hide in the expected bytes):
// integers big-endian, i16 read back sign-extended, f64 as its eight IEEE bytes most significant
// first, a string as an i16 byte count followed by the UTF-8 bytes without a terminator, a list as a
// count (i32 or byte) followed by the records. A frame is the 20-byte header (magic 0x71AB, length,
// checksum, message id, then the words 1, 0, 0) followed by the body.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace wire {

using Bytes = std::vector<uint8_t>;

class WireEncoder
{
public:
    WireEncoder& byte(uint8_t v)
    {
        m_bytes.push_back(v);
        return *this;
    }
    WireEncoder& boolean(bool v) { return byte(v ? 1 : 0); }
    WireEncoder& i16(int16_t v) { return big(static_cast<uint16_t>(v), 2); }
    WireEncoder& i32(int32_t v) { return big(static_cast<uint32_t>(v), 4); }
    WireEncoder& f64(double v)
    {
        uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return big(bits, 8);
    }
    WireEncoder& str(const std::string& text)
    {
        i16(static_cast<int16_t>(text.size()));
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    WireEncoder& raw(const Bytes& bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    WireEncoder& raw(std::initializer_list<uint8_t> bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    WireEncoder& append(const WireEncoder& other) { return raw(other.m_bytes); }

    // Counted lists of plain values.
    WireEncoder& strings8(const std::vector<std::string>& list)
    {
        byte(static_cast<uint8_t>(list.size()));
        for (const auto& s : list) {
            str(s);
        }
        return *this;
    }
    WireEncoder& strings32(const std::vector<std::string>& list)
    {
        i32(static_cast<int32_t>(list.size()));
        for (const auto& s : list) {
            str(s);
        }
        return *this;
    }
    WireEncoder& ints32(const std::vector<int32_t>& list)
    {
        i32(static_cast<int32_t>(list.size()));
        for (int32_t v : list) {
            i32(v);
        }
        return *this;
    }
    WireEncoder& bytes32(const std::vector<uint8_t>& list)
    {
        i32(static_cast<int32_t>(list.size()));
        return raw(list);
    }
    // Counted lists of records, each already encoded.
    WireEncoder& records32(const std::vector<WireEncoder>& list)
    {
        i32(static_cast<int32_t>(list.size()));
        for (const auto& r : list) {
            append(r);
        }
        return *this;
    }
    WireEncoder& records8(const std::vector<WireEncoder>& list)
    {
        byte(static_cast<uint8_t>(list.size()));
        for (const auto& r : list) {
            append(r);
        }
        return *this;
    }

    const Bytes& bytes() const { return m_bytes; }
    size_t size() const { return m_bytes.size(); }

private:
    WireEncoder& big(uint64_t v, int width)
    {
        for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) {
            m_bytes.push_back(static_cast<uint8_t>(v >> shift));
        }
        return *this;
    }

    Bytes m_bytes;
};

constexpr size_t kHeaderSize = 20;

// The checksum of an unscrambled frame: 119 plus every byte from the message id to the end, masked.
inline uint16_t frameChecksum(const Bytes& frame)
{
    uint32_t sum = 119;
    for (size_t i = 6; i < frame.size(); ++i) {
        sum += frame[i];
    }
    return static_cast<uint16_t>(sum & 0x7F7F);
}

// A whole unscrambled frame for the message id with the given body; length and checksum filled in.
inline Bytes frame(int id, const Bytes& body)
{
    WireEncoder head;
    head.i16(static_cast<int16_t>(0x71AB)).i16(0).i16(0).i16(static_cast<int16_t>(id)).i32(1).i32(0).i32(0);
    Bytes out = head.bytes();
    out.insert(out.end(), body.begin(), body.end());
    const size_t length = out.size();
    out[2] = static_cast<uint8_t>(length >> 8);
    out[3] = static_cast<uint8_t>(length);
    const uint16_t sum = frameChecksum(out);
    out[4] = static_cast<uint8_t>(sum >> 8);
    out[5] = static_cast<uint8_t>(sum);
    return out;
}

inline Bytes frame(int id, const WireEncoder& body) { return frame(id, body.bytes()); }

} // namespace wire
