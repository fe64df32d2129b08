/*
 * Runs the web client over its curl transport against a small HTTP server in the same program.
 * Transfers finish in the background, but answers reach the receiver only when the test thread
 * calls deliverCompletions, and the receiver checks the thread on every call. Tests that depend on
 * timing hold a path on the server, wait until the request has arrived, and release it when the
 * order matters. Waiting is done by polling with a time limit, so a lost answer fails a test
 * instead of hanging it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/CurlWebTransport.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/WebClient.h"
#include "support/LocalHttpServer.h"

using engine::WebClient;
using engine::WebResponse;

namespace {

class Receiver : public engine::Ref
{
public:
    void onResponse(const WebResponse& r)
    {
        responses.push_back(r);
        // Once false it stays false, so one call on a wrong thread is still visible at the end of
        // the test.
        onCallingThread = onCallingThread && std::this_thread::get_id() == owner;
    }
    std::vector<WebResponse> responses;
    // Taken when the receiver is constructed, so it has to be created on the thread that will
    // deliver. The vector above has no lock and depends on that same thread being the only one to
    // touch it.
    std::thread::id owner = std::this_thread::get_id();
    bool onCallingThread = true;
};

class WebClientCurl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::setLogEnabled(false);
        ASSERT_TRUE(server.start());
        auto t = std::make_unique<engine::CurlWebTransport>();
        transport = t.get();
        client.setTransport(std::move(t));
        receiver = new Receiver;
    }
    void TearDown() override
    {
        // The client is shut down while the server and the receiver still exist, so neither
        // disappears under a transfer that is still running.
        client.shutdown();
        server.stop();
        receiver->release();
        engine::AutoreleasePool::shared().drain();
        engine::setLogEnabled(true);
    }
    void get(const std::string& url, const std::string& tag)
    {
        client.get(url, tag, receiver, webresponse_selector(Receiver::onResponse));
    }
    // The frame loop's part: deliver between "steps" until enough answers came (or 20 s passed).
    bool deliverUntil(size_t count)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (receiver->responses.size() < count && std::chrono::steady_clock::now() < deadline) {
            client.deliverCompletions();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return receiver->responses.size() >= count;
    }
    // Unlike deliverUntil this never delivers; it watches the transport's count of answers that
    // are finished and waiting. That lets a test look at the moment between finishing and
    // delivery.
    bool waitUntilFinished(size_t count)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (transport->finishedWaiting() < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return transport->finishedWaiting() >= count;
    }

    WebClient& client = WebClient::shared();
    engine::CurlWebTransport* transport = nullptr;
    LocalHttpServer server;
    Receiver* receiver = nullptr;
};

// The factor is odd, so the low byte runs through all 256 values before it repeats: 0x00, 0xEF,
// 0xDE and so on. The first byte is a NUL, so a body handled as a C string would come back empty,
// and the length is large enough to show up lost pieces.
std::string binaryBody()
{
    std::string body(100000, '\0');
    for (size_t i = 0; i < body.size(); ++i) {
        body[i] = static_cast<char>((i * 7919) & 0xFF);
    }
    return body;
}

} // namespace

TEST_F(WebClientCurl, StatusBodyAndFailureOfSeveralRequestsInFlight)
{
    // Starting and stopping a second server yields an address where nothing listens any more. The
    // URL has to be taken before the stop.
    LocalHttpServer closed;
    ASSERT_TRUE(closed.start());
    const std::string refused = closed.url("/x");
    closed.stop();

    server.setReply("/bi.png", { 200, "row0```row1", "text/plain" });
    server.setReply("/bin", { 200, binaryBody() });
    server.setReply("/error", { 500, "boom" });
    // An HTTP error such as 500 or 404 is still a completed transfer and keeps its status and
    // body. Only the refused connection and the file URL fail, with status 0 and an empty body, so
    // the content of a local file never reaches a handler.
    const struct
    {
        std::string url, tag;
        bool succeeded;
        long status;
        std::string body;
    } cases[] = {
        { server.url("/bi.png"), "bi.png", true, 200, "row0```row1" },
        { server.url("/bin"), "bin", true, 200, binaryBody() },
        { server.url("/error"), "error", true, 500, "boom" },
        { server.url("/missing"), "missing", true, 404, "not found" },
        { refused, "refused", false, 0, "" },
        { "file:///etc/hostname", "file scheme", false, 0, "" },
    };
    for (const auto& c : cases) {
        get(c.url, c.tag);
    }
    EXPECT_EQ(6u, client.pendingCount());
    ASSERT_TRUE(deliverUntil(6));
    EXPECT_TRUE(receiver->onCallingThread);
    for (const auto& c : cases) {
        const WebResponse* found = nullptr;
        // Answers come in no fixed order here, so each is looked up by its tag.
        for (const WebResponse& r : receiver->responses) {
            if (r.request.tag == c.tag) {
                found = &r;
            }
        }
        ASSERT_NE(nullptr, found) << c.tag;
        EXPECT_EQ(c.url, found->request.url) << c.tag;
        EXPECT_EQ(c.succeeded, found->succeeded) << c.tag;
        EXPECT_EQ(c.status, found->status) << c.tag;
        EXPECT_EQ(c.body, std::string(found->body.begin(), found->body.end())) << c.tag;
        // Error text is present exactly when the transfer failed.
        EXPECT_EQ(c.succeeded, found->error.empty()) << c.tag << ": " << found->error;
    }
    EXPECT_EQ(0u, client.pendingCount());
}

TEST_F(WebClientCurl, AnswersArriveInFinishingOrderAndOnlyWhenDelivered)
{
    for (const char* path : { "/a", "/b", "/c" }) {
        server.setReply(path, { 200, path });
        server.hold(path);
        get(server.url(path), path);
    }
    for (const char* path : { "/a", "/b", "/c" }) {
        // All paths are held, so a transport that ran one transfer at a time would never get "/b"
        // to the server and this wait would fail.
        ASSERT_TRUE(server.waitForHits(path, 1, 20000)) << "all three are in flight at once: " << path;
    }
    for (const char* path : { "/c", "/a", "/b" }) {
        const size_t before = receiver->responses.size();
        server.release(path);
        // One is enough each time, because the previous answer was already delivered and no longer
        // counts as waiting.
        ASSERT_TRUE(waitUntilFinished(1)) << path;
        EXPECT_EQ(before, receiver->responses.size()) << "finished, but not delivered until asked";
        EXPECT_EQ(1, client.deliverCompletions());
        ASSERT_EQ(before + 1, receiver->responses.size());
        EXPECT_EQ(path, receiver->responses.back().request.tag);
    }
    EXPECT_TRUE(receiver->onCallingThread);
}

TEST_F(WebClientCurl, ShutdownWithTransfersInFlightJoinsWithoutHanging)
{
    server.setReply("/slow", { 200, "late" });
    server.hold("/slow");
    get(server.url("/slow"), "slow");
    // Without this wait the shutdown might come before the request had left, and nothing would be
    // in flight.
    ASSERT_TRUE(server.waitForHits("/slow", 1, 20000));
    client.shutdown();
    EXPECT_EQ(0u, client.pendingCount());
    // Released only after the shutdown has returned, so the shutdown cannot have been waiting for
    // the server's reply.
    server.release("/slow");
    EXPECT_EQ(0, client.deliverCompletions());
    EXPECT_TRUE(receiver->responses.empty());

    // The client starts a fresh transport on the next request.
    server.setReply("/after", { 200, "ok" });
    get(server.url("/after"), "after");
    // waitUntilFinished would not do here: it reads the transport installed in SetUp, which the
    // shutdown has ended.
    ASSERT_TRUE(deliverUntil(1));
    EXPECT_EQ("after", receiver->responses[0].request.tag);
}
