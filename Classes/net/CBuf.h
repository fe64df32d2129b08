#pragma once

#include <array>
#include <cstdint>
#include <string>

// One direction's frame scrambler key: eight entries of which only the low 8 bits take part. Every
// frame scrambled or descrambled with it rolls it on, so both ends must process the same frames in the
// same order.
using ScramblerKey = std::array<uint32_t, 8>;

// A growable byte buffer in which every frame is written and read. Numbers are big-endian; doubles go
// most significant byte first; strings are an i16 byte count followed by the bytes, no terminator.
//
// Writes that cannot be done (allocation failure, a string too long for its count, a patch index past
// the length) return false and leave the buffer as it was. Reads that would pass the written length
// return false, leave the read position where it was and mark the buffer: once a read has failed every
// later read fails too, so a reader can check HasReadError() once at the end of a record.
class CBuf
{
public:
    static constexpr int kGranularity = 128;
    // A string's count is an i16 whose bit 15 is never set.
    static constexpr int kMaxStringBytes = 0x7FFF;

    CBuf() = default;
    ~CBuf();
    CBuf(const CBuf&) = delete;
    CBuf& operator=(const CBuf&) = delete;

    // Capacity management.
    bool ReSize(int n);
    bool AllotBuffer(int n);

    // Writers: append at the end (WriteShort with index >= 0 overwrites two bytes in place instead).
    bool WriteBuf(const void* bytes, int n);
    bool WriteByte(uint8_t v);
    bool WriteShort(int v, int index = -1);
    bool WriteInt(int32_t v);
    bool WriteDouble(double x);
    bool WriteString(const std::string& text, bool withLength = true);

    // Readers: read at the read position and advance it.
    bool ReadByte(uint8_t& v);
    bool ReadBool(bool& v);
    bool ReadShort(int16_t& v);
    bool ReadInt(int32_t& v);
    bool ReadDouble(double& v);
    bool ReadString(std::string& out, bool withLength = true);
    // The address of the next n bytes, which are skipped; nullptr when fewer remain.
    const uint8_t* ReadBuf(int n);
    // List counts: an i32 (or byte) count of records of at least minRecordBytes each. A negative count,
    // or one whose records cannot fit in what is left of the frame, is a frame error, so a reader never
    // reserves memory or loops on a count the frame cannot back.
    bool ReadIntCount(int32_t& count, int minRecordBytes = 1);
    bool ReadByteCount(int& count, int minRecordBytes = 1);
    bool HasReadError() const { return m_readFailed; }
    // Moves the read position (0 .. length) and clears the read error; false when out of range.
    bool SeekRead(int pos);

    static uint64_t htond(double x);
    static double ntohd(uint64_t wire);

    int GetDataLen() const { return m_length; }
    const uint8_t* GetBuffer() const { return m_data; }
    uint8_t* GetBuffer() { return m_data; }
    int GetCapacity() const { return m_capacity; }
    void ClearData();
    void FreeMem();
    int GetLeftDataLen() const { return m_length - m_readPos; }
    int GetReadDataLen() const { return m_readPos; }

    // The frame checksum of the bytes written: 119 plus every byte from offset 6 on, AND 0x7F7F.
    int GetDataCaleLen() const;

    // Scramble or descramble the whole written length in place; the key rolls on.
    void Encrypt(ScramblerKey& key);
    void Dncrypt(ScramblerKey& key);

    // The same on raw bytes, for callers that hold frames outside a CBuf.
    static void Encrypt(uint8_t* bytes, int n, ScramblerKey& key);
    static void Dncrypt(uint8_t* bytes, int n, ScramblerKey& key);
    // Decodes the first four bytes of a scrambled frame (magic and length) without changing the key.
    static void PeekHead(const uint8_t* scrambled, const ScramblerKey& key, uint16_t& magic, uint16_t& length);

private:
    bool ensureRoom(int extra, int slack);
    bool canRead(int n);

    uint8_t* m_data = nullptr;
    int32_t m_capacity = 0;
    int32_t m_granularity = kGranularity;
    int32_t m_length = 0;
    int32_t m_readPos = 0;
    bool m_readFailed = false;
};
