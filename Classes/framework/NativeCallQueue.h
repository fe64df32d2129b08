#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Hands calls that arrive from the Java part to the drawing thread. A call made on the drawing thread
// runs at once; a call made on any other thread waits here until the drawing thread drains the queue
// between two frame steps, so that screens and stores are only ever touched by the drawing thread.
//
// The drawing thread is the one that called bindDrawingThread, or else the first one that drains.
// Until one is known every call waits. Thread-safe.
class NativeCallQueue
{
public:
    static NativeCallQueue& shared();

    NativeCallQueue() = default;
    NativeCallQueue(const NativeCallQueue&) = delete;
    NativeCallQueue& operator=(const NativeCallQueue&) = delete;

    // The calling thread becomes the drawing thread.
    void bindDrawingThread();
    bool isDrawingThread() const;
    bool isBound() const;

    // Runs the call now on the drawing thread, otherwise queues it.
    void post(std::function<void()> call);

    // On the drawing thread (binding it when none is known yet): runs the calls queued so far, oldest
    // first; calls they post from other threads wait for the next drain. Returns how many ran; on any
    // other thread nothing runs and 0 is returned.
    int drain();

    size_t pending() const;

    // Tests: forgets the queued calls and the drawing thread.
    void reset();

private:
    mutable std::mutex m_mutex;
    std::deque<std::function<void()>> m_calls;
    std::thread::id m_drawingThread;
    bool m_bound = false;
};
