#pragma once

// The reading side of WireEncoder, for requests recorded by RecordingSink: the same wire format,
// written from it alone. A read past the end gives 0 (or an empty string) and clears ok().

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "WireEncoder.h"

namespace wire {

class WireDecoder
{
public:
    explicit WireDecoder(Bytes bytes) : m_bytes(std::move(bytes)) {}

    uint8_t byte() { return static_cast<uint8_t>(big(1)); }
    bool boolean() { return byte() != 0; }
    int16_t i16() { return static_cast<int16_t>(static_cast<uint16_t>(big(2))); }
    int32_t i32() { return static_cast<int32_t>(static_cast<uint32_t>(big(4))); }
    double f64()
    {
        const uint64_t bits = big(8);
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    std::string str()
    {
        const int16_t length = i16();
        if (length < 0 || !has(static_cast<size_t>(length))) {
            m_ok = false;
            return std::string();
        }
        std::string text(m_bytes.begin() + static_cast<std::ptrdiff_t>(m_at),
            m_bytes.begin() + static_cast<std::ptrdiff_t>(m_at + static_cast<size_t>(length)));
        m_at += static_cast<size_t>(length);
        return text;
    }

    // False once a read ran past the end.
    bool ok() const { return m_ok; }
    size_t left() const { return m_bytes.size() - m_at; }

private:
    bool has(size_t n) const { return m_bytes.size() - m_at >= n; }
    uint64_t big(int width)
    {
        if (!has(static_cast<size_t>(width))) {
            m_ok = false;
            m_at = m_bytes.size();
            return 0;
        }
        uint64_t v = 0;
        for (int i = 0; i < width; ++i) {
            v = (v << 8) | m_bytes[m_at++];
        }
        return v;
    }

    Bytes m_bytes;
    size_t m_at = 0;
    bool m_ok = true;
};

} // namespace wire
