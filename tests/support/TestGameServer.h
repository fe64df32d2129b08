#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A local game server for tests: one loopback TCP client at a time, with its own frame codec and
// scrambler written from the wire format. Received frames are descrambled with its receive key and
// queued for the test; frames it sends are scrambled with its send key. On a session-opening frame
// (ids 1, 4 and 257) it switches both keys to bytes 7..14 of the frame's session key block, as the
// real server does, before it looks at anything else.
//
// Every accepted client starts both keys from the initial key given by setInitialKey.
class TestGameServer
{
public:
    using Bytes = std::vector<uint8_t>;
    using Key = std::array<uint8_t, 8>;

    struct Frame {
        int id = 0;
        uint16_t length = 0;
        uint16_t checksum = 0;
        int32_t words[3] = { 0, 0, 0 };
        Bytes body;
        // Whether the checksum field matches the frame's bytes.
        bool checksumMatches = false;
    };

    // Called on the server's thread after each frame from the client has been decoded (and after any
    // key switch it caused); it may send at once.
    using FrameHandler = std::function<void(TestGameServer& server, const Frame& frame)>;

    static constexpr uint16_t kMagic = 29099;
    static constexpr int kHeaderSize = 20;

    TestGameServer();
    ~TestGameServer();
    TestGameServer(const TestGameServer&) = delete;
    TestGameServer& operator=(const TestGameServer&) = delete;

    // Set before start: the receive buffer of accepted clients (small values make the client's sends
    // partial while reading is paused).
    void setReceiveBufferSize(int bytes) { m_recvBufferSize = bytes; }
    // Listens on 127.0.0.1 (port 0 picks a free one).
    bool start(uint16_t port = 0);
    uint16_t port() const { return m_port; }
    void stop();

    void setInitialKey(const Key& key);
    // Replaces both keys of the current client now.
    void setKeys(const Key& send, const Key& recv);
    void setSessionKeySwitch(bool on);
    void setFrameHandler(FrameHandler handler);
    // While off, nothing is read from the client (its bytes wait in the system's buffers).
    void setReading(bool on);
    // In raw mode received bytes are only collected (rawReceived), not cut into frames.
    void setRawMode(bool on);

    bool waitForClient(int timeoutMs);
    // True once the current client has gone (closed by either side) and nobody new connected.
    bool waitForClientGone(int timeoutMs);
    int clientsAccepted();
    bool nextFrame(Frame& out, int timeoutMs);
    // True when the client's stream could not be cut (bad magic or length); decoding then stops.
    bool streamBroken();
    bool waitForRawBytes(size_t count, int timeoutMs);
    Bytes rawReceived();

    // Scrambles a frame with the send key (which rolls on) without sending it, for split or joined
    // writes with sendRaw.
    Bytes scrambleFrame(int id, const Bytes& body);
    bool sendFrame(int id, const Bytes& body);
    bool sendRaw(const Bytes& bytes);
    // Shuts the client's connection down from the server's side.
    void closeClient();

    // The codec, usable without a server.
    static Bytes encodeFrame(int id, const Bytes& body);
    static void scramble(uint8_t* bytes, size_t n, Key& key);
    static void descramble(uint8_t* bytes, size_t n, Key& key);
    static void putI16(Bytes& out, int v);
    static void putI32(Bytes& out, int32_t v);
    static void putString(Bytes& out, const std::string& s);

private:
    void run();
    void acceptClient();
    void readClient();
    void cutFrames(std::vector<Frame>& decoded);
    void dropClient();

    int m_listenFd = -1;
    int m_wakePipe[2] = { -1, -1 };
    uint16_t m_port = 0;
    int m_recvBufferSize = 0;
    std::thread m_thread;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stopping = false;
    int m_clientFd = -1;
    int m_accepted = 0;
    Key m_initialKey {};
    Key m_sendKey {};
    Key m_recvKey {};
    bool m_switchKeys = true;
    bool m_reading = true;
    bool m_raw = false;
    bool m_broken = false;
    FrameHandler m_handler;
    Bytes m_inbox;
    Bytes m_raw_bytes;
    std::deque<Frame> m_frames;
    // Serialises writes to the client so that scrambled frames go out in key order.
    std::mutex m_sendMutex;
};
