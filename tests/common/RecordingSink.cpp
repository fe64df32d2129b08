/*
 * Encodes each request into a frame as it is sent, cuts off the header and appends the rest to a
 * list. The query methods search that list, which grows until clear() is called.
 */
#include "RecordingSink.h"

#include <gtest/gtest.h>

#include "net/BaseRequest.h"
#include "net/CBuf.h"

RecordingSink::~RecordingSink()
{
    // A sink installed later stays in place; only this object's own registration is removed.
    if (RequestSink::installed() == this) {
        RequestSink::install(nullptr);
    }
}

void RecordingSink::install()
{
    RequestSink::install(this);
}

bool RecordingSink::sendRequest(BaseRequest& request)
{
    Sent sent;
    sent.id = request.GetPackageTypeID();
    CBuf frame;
    // The length is read only after a successful write. A frame shorter than the header counts as
    // unwritten, which keeps the start of the copy below from passing its end.
    sent.written = request.WriteBuffer(&frame) && static_cast<size_t>(frame.GetDataLen()) >= wire::kHeaderSize;
    if (sent.written) {
        const uint8_t* bytes = frame.GetBuffer();
        sent.body.assign(bytes + wire::kHeaderSize, bytes + frame.GetDataLen());
    }
    // Stored before the callback runs, so onSend can already find this request through last().
    m_sent.push_back(std::move(sent));
    if (onSend) {
        onSend(request);
    }
    return result;
}

std::vector<int> RecordingSink::ids() const
{
    std::vector<int> out;
    for (const Sent& s : m_sent) {
        out.push_back(s.id);
    }
    return out;
}

size_t RecordingSink::count(int id) const
{
    size_t n = 0;
    for (const Sent& s : m_sent) {
        n += s.id == id ? 1 : 0;
    }
    return n;
}

const RecordingSink::Sent& RecordingSink::last() const
{
    // Static, so the returned reference stays valid after the call.
    static const Sent none;
    if (m_sent.empty()) {
        ADD_FAILURE() << "no request was sent";
        return none;
    }
    return m_sent.back();
}

const RecordingSink::Sent& RecordingSink::last(int id) const
{
    static const Sent none;
    // Searched from the back, so the newest request with this id wins.
    for (auto it = m_sent.rbegin(); it != m_sent.rend(); ++it) {
        if (it->id == id) {
            return *it;
        }
    }
    ADD_FAILURE() << "no request " << id << " was sent";
    return none;
}
