#pragma once

// A request sink for tests: every request sent through it is recorded with its message id and the
// body of the frame it writes (decode it with read()); it answers `result` (true unless set), and
// hands the request itself to `onSend` while it is being sent, for checks of its typed fields.
//
//     RecordingSink requests;         // a fixture member
//     requests.install();             // in SetUp, after the base fixture's set-up
//     ...
//     ASSERT_EQ(requests.ids(), (std::vector<int> { 147 }));
//     wire::WireDecoder body = requests.last().read();
//     EXPECT_EQ(body.i32(), 15);
//
// The fixtures' wiring reset puts the connection manager back after every test; a sink that is still
// installed when it goes also uninstalls itself.

#include <cstddef>
#include <functional>
#include <vector>

#include "WireDecoder.h"
#include "WireEncoder.h"
#include "net/RequestSink.h"

class RecordingSink : public RequestSink
{
public:
    struct Sent
    {
        int id = 0;
        // False when the request could not be written as a frame (the body is then empty).
        bool written = false;
        wire::Bytes body;
        wire::WireDecoder read() const { return wire::WireDecoder(body); }
    };

    RecordingSink() = default;
    ~RecordingSink() override;
    RecordingSink(const RecordingSink&) = delete;
    RecordingSink& operator=(const RecordingSink&) = delete;

    // Becomes the sink every sender of the client sends through.
    void install();

    bool sendRequest(BaseRequest& request) override;

    const std::vector<Sent>& sent() const { return m_sent; }
    // The message ids in sending order.
    std::vector<int> ids() const;
    size_t count(int id) const;
    // The latest request (of that id); a failed expectation and an empty record when there is none.
    const Sent& last() const;
    const Sent& last(int id) const;
    void clear() { m_sent.clear(); }

    // What sendRequest answers.
    bool result = true;
    std::function<void(BaseRequest& request)> onSend;

private:
    std::vector<Sent> m_sent;
};
