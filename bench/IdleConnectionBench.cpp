// What an idle connection costs: CPU time and wake-ups of the socket's threads over 5 s while neither
// side sends anything.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>

#include "net/ConnManager.h"

namespace {

// Totals since each thread began, so only the difference between two samples says anything about
// an interval.
struct TaskCost {
    long long cpuTicks = 0;
    long long switches = 0;
};

// CPU ticks and context switches summed over this process's threads, leaving out those given.
TaskCost measure(const std::set<long>& skip)
{
    TaskCost total;
    DIR* dir = opendir("/proc/self/task");
    // Without a readable task directory the result is all zeros.
    if (dir == nullptr) {
        return total;
    }
    while (dirent* e = readdir(dir)) {
        long tid = std::strtol(e->d_name, nullptr, 10);
        // The entries "." and ".." parse as 0 and drop out here together with the skipped threads.
        if (tid <= 0 || skip.count(tid) != 0) {
            continue;
        }
        std::string base = std::string("/proc/self/task/") + e->d_name;
        // A thread may end between the directory read and this open; it then adds nothing to the
        // sum.
        if (FILE* f = std::fopen((base + "/stat").c_str(), "r")) {
            char line[1024] = {};
            if (std::fgets(line, sizeof line, f) != nullptr) {
                // Fields after the command's closing parenthesis: state is field 3, utime 14, stime 15.
                const char* p = std::strrchr(line, ')');
                long long utime = 0, stime = 0;
                // p + 2 steps over the parenthesis and the space to field 3. The eleven starred
                // conversions pass over fields 3 to 13 without being counted, so a good read
                // returns 2. Searching for the last parenthesis matters because a thread's name
                // may contain one itself.
                if (p != nullptr && std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lld %lld", &utime, &stime) == 2) {
                    total.cpuTicks += utime + stime;
                }
            }
            std::fclose(f);
        }
        if (FILE* f = std::fopen((base + "/status").c_str(), "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, f) != nullptr) {
                long long n = 0;
                // Both kinds of switch go into one sum: a line matching either pattern adds its
                // number, and other lines add nothing.
                if (std::sscanf(line, "voluntary_ctxt_switches: %lld", &n) == 1 || std::sscanf(line, "nonvoluntary_ctxt_switches: %lld", &n) == 1) {
                    total.switches += n;
                }
            }
            std::fclose(f);
        }
    }
    closedir(dir);
    return total;
}

long currentTid()
{
    // The kernel's thread id is what the task directory uses as entry names, so it can be compared
    // with them.
    return static_cast<long>(::syscall(SYS_gettid));
}

void BM_IdleConnection(benchmark::State& state)
{
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which lets the system choose a free one; getsockname then writes the
    // chosen port back into addr.
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener, 1) != 0
        || ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        state.SkipWithError("no local listener");
        return;
    }
    // The silent peer: accepts, then waits for the end of the connection.
    std::atomic<long> peerTid { 0 };
    std::thread peer([&] {
        peerTid = currentTid();
        int fd = ::accept(listener, nullptr, nullptr);
        char byte;
        // recv gives 0 when the other side closes and a negative value on an error; either ends
        // the wait.
        while (fd >= 0 && ::recv(fd, &byte, 1, 0) > 0) {
        }
        if (fd >= 0) {
            ::close(fd);
        }
    });

    ConnManager manager;
    manager.ConnectServer("127.0.0.1", ntohs(addr.sin_port));
    // Connecting goes on in the background, so the result is polled until it is no longer pending;
    // 0 then means connected.
    while (manager.getConnError() == ConnManager::kPendingResult) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (manager.getConnError() != 0) {
        state.SkipWithError("connect failed");
    }
    // Gives the work of connecting time to die down before the first sample.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Neither the measuring thread nor the peer belongs to the cost of the connection.
    const std::set<long> skip = { currentTid(), peerTid.load() };
    const double seconds = 5.0;
    TaskCost before {}, after {};
    for (auto _ : state) {
        before = measure(skip);
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        after = measure(skip);
    }
    const double tickMs = 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
    // At 100 ticks per second a tick is 10 ms, so a difference of 3 ticks is reported as 30 ms.
    state.counters["socket_cpu_ms"] = static_cast<double>(after.cpuTicks - before.cpuTicks) * tickMs;
    state.counters["socket_wakeups_per_s"] = static_cast<double>(after.switches - before.switches) / seconds;

    manager.close(); // the peer sees the end of the connection and returns
    peer.join();
    ::close(listener);
}

} // namespace

// One pass already lasts five seconds, so the count is fixed at one. Real time is used because the
// measuring thread mostly sleeps.
BENCHMARK(BM_IdleConnection)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
