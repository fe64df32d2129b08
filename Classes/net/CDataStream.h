#pragma once

#include <cstdint>
#include <deque>
#include <mutex>

// A byte queue guarded by its own recursive mutex: chunks in arrival order and their total. The socket
// keeps one for received bytes not yet taken and one for bytes waiting to be sent. The lock is held only
// while the chunk list changes or is copied.
class CDataStream
{
public:
    CDataStream() = default;
    ~CDataStream();
    CDataStream(const CDataStream&) = delete;
    CDataStream& operator=(const CDataStream&) = delete;

    // Appends one chunk (a copy of the bytes when copy is set; otherwise the queue takes over an array
    // allocated with new[]). False when n <= 0, bytes is missing or the copy cannot be allocated.
    bool AddData(const void* bytes, int n, bool copy = true);
    // Copies the first n queued bytes, across chunks, into out without removing them.
    bool GetData(int n, void* out);
    // Removes the first n bytes; n greater than the total does nothing.
    void SkipData(int n);
    void Clear();
    int GetDataLen();

    void Lock() { m_mutex.lock(); }
    void UnLock() { m_mutex.unlock(); }

private:
    struct Chunk {
        uint8_t* bytes;
        int size;
    };

    std::recursive_mutex m_mutex;
    std::deque<Chunk> m_chunks;
    // Bytes of the first chunk already taken: a partly taken chunk keeps its remainder in place.
    int m_headOffset = 0;
    int m_total = 0;
};
