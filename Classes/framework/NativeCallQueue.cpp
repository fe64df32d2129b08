/*
 * Keeps waiting calls and the drawing thread's identity under one mutex. post and drain hold the
 * lock only to decide or to move calls and run them after releasing it, because a call that posts
 * again or asks isDrawingThread would otherwise lock a mutex its own thread already holds.
 */
#include "framework/NativeCallQueue.h"

#include <utility>

NativeCallQueue& NativeCallQueue::shared()
{
    static NativeCallQueue queue;
    return queue;
}

void NativeCallQueue::bindDrawingThread()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_drawingThread = std::this_thread::get_id();
    m_bound = true;
}

bool NativeCallQueue::isDrawingThread() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bound && m_drawingThread == std::this_thread::get_id();
}

bool NativeCallQueue::isBound() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bound;
}

void NativeCallQueue::post(std::function<void()> call)
{
    if (!call) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_bound || m_drawingThread != std::this_thread::get_id()) {
            m_calls.push_back(std::move(call));
            return;
        }
    }
    // Runs ahead of calls from other threads that are still queued, so order holds only within the
    // queue.
    call();
}

int NativeCallQueue::drain()
{
    std::deque<std::function<void()>> calls;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_bound) {
            m_drawingThread = std::this_thread::get_id();
            m_bound = true;
        } else if (m_drawingThread != std::this_thread::get_id()) {
            return 0;
        }
        calls.swap(m_calls);
    }
    int ran = 0;
    for (std::function<void()>& call : calls) {
        call();
        ++ran;
    }
    return ran;
}

size_t NativeCallQueue::pending() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls.size();
}

void NativeCallQueue::reset()
{
    // Declared outside the locked block so that the dropped calls are destroyed after the lock is
    // released; destroying what they captured may run code that uses this queue.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        dropped.swap(m_calls);
        m_bound = false;
        m_drawingThread = std::thread::id();
    }
}
