/*
 * Tests the web client against a scripted transport, so that requests are answered by hand and no
 * network is involved. A test issues requests, answers them by index in the order they were made,
 * and then calls deliverCompletions, which is the moment handlers run. Receivers append what they
 * get to one vector owned by the fixture and reached through a global pointer. The client is
 * shared by the whole program, so the fixture gives it a new transport before each test and shuts
 * it down afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/ScriptedWebTransport.h"
#include "engine/WebClient.h"

using engine::ScriptedWebTransport;
using engine::WebClient;
using engine::WebResponse;

namespace {

// A copy of the response's fields, so it can be examined after the handler has returned and the
// receiver is gone.
struct Seen
{
    std::string who, tag, url, body, error;
    bool succeeded;
    long status;
};

// Shared by every receiver of a test, so the order of calls across targets is visible.
std::vector<Seen>* g_seen = nullptr;

class Receiver : public engine::Ref
{
public:
    explicit Receiver(std::string name)
        : name(std::move(name))
    {
    }
    void onResponse(const WebResponse& r)
    {
        g_seen->push_back({ name, r.request.tag, r.request.url, std::string(r.body.begin(), r.body.end()), r.error,
            r.succeeded, r.status });
        // Calling an empty std::function throws, and most receivers set no follow-up. The response
        // is recorded first, so it is kept whatever the follow-up does.
        if (then) {
            then(r);
        }
    }
    std::string name;
    std::function<void(const WebResponse&)> then;
};

class Flagged : public engine::Ref
{
public:
    explicit Flagged(bool* destroyed)
        : m_destroyed(destroyed)
    {
    }
    ~Flagged() override { *m_destroyed = true; }

private:
    bool* m_destroyed;
};

class WebClientScripted : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_seen = &seen;
        auto t = std::make_unique<ScriptedWebTransport>();
        // The client takes ownership in the next line, so the fixture keeps a plain pointer for
        // scripting answers. It is good only while this transport stays installed.
        transport = t.get();
        client.setTransport(std::move(t));
    }
    void TearDown() override
    {
        // The global pointer is cleared last, because a handler that ran after that would write
        // through null.
        client.shutdown();
        engine::AutoreleasePool::shared().drain();
        g_seen = nullptr;
    }
    uint64_t get(Receiver* r, const std::string& url, const std::string& tag)
    {
        return client.get(url, tag, r, webresponse_selector(Receiver::onResponse));
    }

    WebClient& client = WebClient::shared();
    ScriptedWebTransport* transport = nullptr;
    std::vector<Seen> seen;
};

} // namespace

TEST_F(WebClientScripted, RecordsRequestsAndDeliversInAnswerOrderOnlyWhenAsked)
{
    Receiver* r = new Receiver("r");
    get(r, "http://h/bi.png", "bi.png");
    get(r, "http://h/12/pic_3_s.jpeg", "http://h/12/pic_3_s.jpeg");
    get(r, "http://h/ct.png", "ct.png");
    ASSERT_EQ(3u, transport->requests().size());
    EXPECT_EQ("http://h/bi.png", transport->requests()[0].url);
    EXPECT_EQ("bi.png", transport->requests()[0].tag);
    EXPECT_EQ("ct.png", transport->requests()[2].tag);

    // Answered as 2, 1, 0 while requested as 0, 1, 2, so the checks below can tell answer order
    // from request order.
    EXPECT_TRUE(transport->complete(2, 200, "ct rows"));
    EXPECT_TRUE(transport->fail(1, "timed out"));
    EXPECT_TRUE(transport->complete(0, 404, "nope"));
    EXPECT_FALSE(transport->complete(0, 200, "again")) << "each request is answered once";
    EXPECT_TRUE(seen.empty()) << "nothing is delivered before the client is asked";
    EXPECT_EQ(3u, client.pendingCount());

    EXPECT_EQ(3, client.deliverCompletions());
    ASSERT_EQ(3u, seen.size());
    EXPECT_EQ("ct.png", seen[0].tag);
    EXPECT_TRUE(seen[0].succeeded);
    EXPECT_EQ(200, seen[0].status);
    EXPECT_EQ("ct rows", seen[0].body);
    EXPECT_EQ("http://h/12/pic_3_s.jpeg", seen[1].tag);
    EXPECT_FALSE(seen[1].succeeded);
    EXPECT_EQ("timed out", seen[1].error);
    EXPECT_EQ("bi.png", seen[2].tag);
    EXPECT_TRUE(seen[2].succeeded) << "a completed transfer succeeds whatever its status";
    EXPECT_EQ(404, seen[2].status);
    EXPECT_EQ(0u, client.pendingCount());
    EXPECT_EQ(0, client.deliverCompletions());
    r->release();
}

TEST_F(WebClientScripted, DestroyedTargetsAreNotCalled)
{
    Receiver* gone = new Receiver("gone");
    Receiver* killer = new Receiver("killer");
    Receiver* victim = new Receiver("victim");
    get(gone, "http://h/1", "1");
    get(killer, "http://h/2", "2");
    get(victim, "http://h/3", "3");
    // Destroyed before its answer arrives.
    gone->release();
    // Destroyed by an earlier handler of the same delivery.
    killer->then = [&](const WebResponse&) { victim->release(); };
    transport->complete(0, 200, "");
    transport->complete(1, 200, "");
    transport->complete(2, 200, "");
    // The count covers handlers that were really called: three answers are waiting, but two
    // targets are gone. Those two still leave the pending count, which drops to 0. The client
    // therefore holds no reference that would keep a target alive.
    EXPECT_EQ(1, client.deliverCompletions());
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ("killer", seen[0].who);
    EXPECT_EQ(0u, client.pendingCount());
    killer->release();
}

TEST_F(WebClientScripted, HandlersMayRequestAgainAndTheirAutoreleasedObjectsLiveUntilTheyReturn)
{
    engine::setLogEnabled(false);
    Receiver* r = new Receiver("r");
    bool destroyed = false;
    // Starts at -1 so that the 0 expected from the nested call cannot be confused with a handler
    // that never ran.
    int nested = -1;
    r->then = [&](const WebResponse& resp) {
        (new Flagged(&destroyed))->autorelease();
        nested = client.deliverCompletions();
        EXPECT_FALSE(destroyed);
        if (resp.request.tag == "first") {
            get(r, "http://h/retry", "retry");
        }
    };
    get(r, "http://h/first", "first");
    transport->complete(0, 200, "");
    EXPECT_EQ(1, client.deliverCompletions());
    EXPECT_TRUE(destroyed) << "the pool is drained after each delivery";
    EXPECT_EQ(0, nested) << "no delivery inside a handler";
    ASSERT_EQ(2u, transport->requests().size());
    EXPECT_EQ("retry", transport->requests()[1].tag);
    // The request made inside the handler is the one still pending, as it was never answered.
    EXPECT_EQ(1u, client.pendingCount());

    // A new transport drops what the old one still owed.
    client.setTransport(std::make_unique<ScriptedWebTransport>());
    EXPECT_EQ(0u, client.pendingCount());
    EXPECT_EQ(0, client.deliverCompletions());
    EXPECT_EQ(1u, seen.size());
    // The fixture's pointer refers to the transport that was just replaced, so it is cleared
    // rather than left to be used by mistake.
    transport = nullptr;
    r->release();
    engine::setLogEnabled(true);
}
