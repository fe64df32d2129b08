/*
 * Queues received or handed-over byte blocks and lets them be read as one continuous stream.
 * GetData copies from the front without consuming and SkipData then drops the bytes; m_headOffset
 * marks how far the first block is used up, and m_total counts the bytes still unread. One mutex
 * guards all three.
 */
#include "net/CDataStream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

CDataStream::~CDataStream()
{
    Clear();
}

bool CDataStream::AddData(const void* bytes, int n, bool copy)
{
    if (bytes == nullptr || n <= 0) {
        return false;
    }
    uint8_t* owned = nullptr;
    if (copy) {
        owned = new (std::nothrow) uint8_t[static_cast<size_t>(n)];
        if (owned == nullptr) {
            return false;
        }
        std::memcpy(owned, bytes, static_cast<size_t>(n));
    } else {
        // Without a copy the stream takes over the block, which must come from new uint8_t[]; when
        // false is returned it still belongs to the caller.
        owned = static_cast<uint8_t*>(const_cast<void*>(bytes));
    }
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_total > std::numeric_limits<int>::max() - n) {
        if (copy) {
            delete[] owned;
        }
        return false;
    }
    try {
        m_chunks.push_back(Chunk { owned, n });
    } catch (const std::bad_alloc&) {
        if (copy) {
            delete[] owned;
        }
        return false;
    }
    m_total += n;
    return true;
}

bool CDataStream::GetData(int n, void* out)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (out == nullptr || n < 0 || n > m_total) {
        return false;
    }
    uint8_t* to = static_cast<uint8_t*>(out);
    // With blocks of 10 and 20 bytes and offset 4, a request for 10 takes 6 from the first and 4
    // from the second.
    int offset = m_headOffset;
    for (const Chunk& chunk : m_chunks) {
        if (n == 0) {
            break;
        }
        int take = std::min(n, chunk.size - offset);
        std::memcpy(to, chunk.bytes + offset, static_cast<size_t>(take));
        to += take;
        n -= take;
        offset = 0;
    }
    return true;
}

void CDataStream::SkipData(int n)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (n <= 0 || n > m_total) {
        return;
    }
    if (n == m_total) {
        // Clear locks again on this thread, so the mutex has to be recursive.
        Clear();
        return;
    }
    m_total -= n;
    // At least one byte remains after the skip, so the queue cannot run empty here.
    while (n > 0) {
        Chunk& head = m_chunks.front();
        int left = head.size - m_headOffset;
        if (n < left) {
            m_headOffset += n;
            return;
        }
        n -= left;
        delete[] head.bytes;
        m_chunks.pop_front();
        m_headOffset = 0;
    }
}

void CDataStream::Clear()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    for (Chunk& chunk : m_chunks) {
        delete[] chunk.bytes;
    }
    m_chunks.clear();
    m_headOffset = 0;
    m_total = 0;
}

int CDataStream::GetDataLen()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_total;
}
