#pragma once

#include <cstdint>

class CBuf;

// The 20-byte header in front of every frame: four i16 fields, then three i32 words.
//   0 magic (always kMagic)   2 frame length, header included   4 checksum (written last)
//   6 message id              8, 12, 16 three words (a request sends 1, 0, 0)
class PackageHead
{
public:
    static constexpr uint16_t kMagic = 29099; // 0x71AB
    static constexpr int kSize = 20;
    static constexpr int kLengthOffset = 2;
    static constexpr int kChecksumOffset = 4;
    static constexpr int kIdOffset = 6;

    PackageHead() = default;
    virtual ~PackageHead() = default;

    // Appends the 20 header bytes.
    virtual bool WriteBuffer(CBuf* buf);
    // Reads the 20 header bytes at the buffer's read position.
    virtual bool ReadBuffer(CBuf* buf, int id);

    uint16_t magic = kMagic;
    uint16_t length = 0;
    uint16_t checksum = 0;
    int16_t messageId = 0;
    int32_t word1 = 1;
    int32_t word2 = 0;
    int32_t word3 = 0;
};
