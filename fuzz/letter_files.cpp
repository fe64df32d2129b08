// Any bytes as either letter file: no crash, never more records than the bytes can hold, every text
// inside its field, and what is read writes back to the same records.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/LetterFiles.h"

namespace {

void check(bool ok)
{
    if (!ok) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const auto inbox = LetterFiles::decodeInbox(bytes);
    check(inbox.size() * LetterFiles::kInboxRecordSize <= size);
    for (const auto& r : inbox) {
        check(r.summary.partnerName.size() <= 128 && r.summary.portrait.size() <= 128
            && r.summary.time.size() <= 128 && r.summary.content.size() <= 1024);
    }
    const auto inboxAgain = LetterFiles::decodeInbox(LetterFiles::encodeInbox(inbox));
    check(inboxAgain.size() == inbox.size());
    for (size_t i = 0; i < inbox.size(); ++i) {
        check(inboxAgain[i].key == inbox[i].key && inboxAgain[i].summary.unreadCount == inbox[i].summary.unreadCount);
    }

    const auto thread = LetterFiles::decodeThread(bytes);
    check(thread.size() * LetterFiles::kThreadRecordSize <= size);
    for (const auto& r : thread) {
        check(r.letter.getContent().size() <= 1024 && r.letter.getReceiveUserName().size() <= 1024);
    }
    check(LetterFiles::decodeThread(LetterFiles::encodeThread(thread)).size() == thread.size());
    return 0;
}
