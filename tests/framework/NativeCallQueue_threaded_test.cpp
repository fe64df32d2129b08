#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>
#include <vector>

#include "framework/NativeCallQueue.h"

namespace {

// Calls posted from several threads while the drawing thread keeps draining: every call runs once, on
// the drawing thread, and each thread's calls run in the order it posted them.
TEST(NativeCallQueue, CallsFromOtherThreadsRunOnTheDrawingThreadInOrder)
{
    NativeCallQueue queue;
    queue.bindDrawingThread();
    const std::thread::id drawing = std::this_thread::get_id();
    constexpr int kThreads = 4;
    constexpr int kCalls = 500;
    // Touched only by the drawing thread, inside the calls.
    std::map<int, std::vector<int>> ran;
    bool allOnDrawingThread = true;
    std::atomic<int> finished { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kCalls; ++i) {
                queue.post([&, t, i] {
                    allOnDrawingThread = allOnDrawingThread && std::this_thread::get_id() == drawing;
                    ran[t].push_back(i);
                });
            }
            ++finished;
        });
    }
    int total = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((finished.load() < kThreads || queue.pending() > 0) && std::chrono::steady_clock::now() < deadline) {
        total += queue.drain();
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    total += queue.drain();
    EXPECT_EQ(kThreads * kCalls, total);
    EXPECT_TRUE(allOnDrawingThread);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(static_cast<size_t>(kCalls), ran[t].size()) << t;
        for (int i = 0; i < kCalls; ++i) {
            ASSERT_EQ(i, ran[t][i]) << "thread " << t;
        }
    }
}

// On the drawing thread a call runs at once; a drain on any other thread runs nothing; a call made
// before any drawing thread is known waits, and the first drain binds its thread.
TEST(NativeCallQueue, WhoRunsWhat)
{
    NativeCallQueue queue;
    int ranEarly = 0;
    queue.post([&] { ++ranEarly; });
    EXPECT_EQ(0, ranEarly);
    EXPECT_FALSE(queue.isBound());

    int otherDrain = -1;
    std::thread other([&] { otherDrain = queue.drain(); });
    other.join();
    // The other thread drained first, so it is the drawing thread now; this one is not.
    EXPECT_EQ(1, otherDrain);
    EXPECT_EQ(1, ranEarly);
    EXPECT_FALSE(queue.isDrawingThread());
    EXPECT_EQ(0, queue.drain());

    queue.bindDrawingThread();
    int ranAtOnce = 0;
    queue.post([&] { ++ranAtOnce; });
    EXPECT_EQ(1, ranAtOnce);
    EXPECT_EQ(0u, queue.pending());

    int posted = 0;
    std::thread poster([&] { queue.post([&] { ++posted; }); });
    poster.join();
    EXPECT_EQ(0, posted);
    EXPECT_EQ(1, queue.drain());
    EXPECT_EQ(1, posted);
}

} // namespace
