/*
 * Checks the rolling-key scrambler behind CBuf in three ways: against fixed bytes, by round trips
 * over consecutive frames, and against the test server's separate implementation. Encrypt and
 * Dncrypt change both the buffer and the key passed in, so the two ends agree only while they
 * process the same frames in the same order. PeekHead reads a head without moving the key.
 */
#include <gtest/gtest.h>

#include <vector>

#include "net/BaseRequest.h"
#include "net/CBuf.h"
#include "net/PackageHead.h"
#include "support/TestGameServer.h"

namespace {

using Bytes = std::vector<uint8_t>;

const ScramblerKey kKey = { 23, 181, 7, 94, 210, 61, 138, 245 };

// BaseRequest writes the 20-byte head, then the body is added and the length's low byte is set
// again. Only that byte changes: 15 body bytes store 35, but 300 give 320 and store 64, so a test
// that reads the length needs a total below 256.
Bytes frame(int id, int bodyBytes)
{
    CBuf buf;
    BaseRequest request(id);
    request.WriteBuffer(&buf);
    Bytes out(buf.GetBuffer(), buf.GetBuffer() + buf.GetDataLen());
    for (int i = 0; i < bodyBytes; ++i) {
        out.push_back(static_cast<uint8_t>(i * 37 + id));
    }
    out[3] = static_cast<uint8_t>(out.size());
    return out;
}

} // namespace

TEST(FrameScrambler, ZeroKeyScramblesKnownBytes)
{
    ScramblerKey key {};
    Bytes b = { 0x71, 0xAB, 0x00 };
    CBuf::Encrypt(b.data(), 3, key);
    // Fixed bytes pin the algorithm itself; a round trip would also pass if both directions were
    // wrong in the same way.
    EXPECT_EQ((Bytes { 0x71, 0x4C, 0x9A }), b);

    ScramblerKey back {};
    CBuf::Dncrypt(b.data(), 3, back);
    EXPECT_EQ((Bytes { 0x71, 0xAB, 0x00 }), b);
    EXPECT_EQ(key, back) << "both ends roll their key the same way";
}

// Frames of several lengths (across the eight-entry groups) in a row round-trip when both keys start
// equal; the second frame does not decode under a fresh key, since the key rolls on with every frame.
TEST(FrameScrambler, KeyRollsOnAcrossFrames)
{
    for (int body : { 0, 1, 7, 12, 44, 300 }) {
        SCOPED_TRACE(body);
        const Bytes first = frame(210, body);
        const Bytes second = frame(211, body + 3);
        ScramblerKey send = kKey;
        CBuf a, b;
        a.WriteBuf(first.data(), static_cast<int>(first.size()));
        b.WriteBuf(second.data(), static_cast<int>(second.size()));
        a.Encrypt(send);
        b.Encrypt(send);
        EXPECT_NE(send, kKey);
        const Bytes scrambledSecond(b.GetBuffer(), b.GetBuffer() + b.GetDataLen());

        ScramblerKey recv = kKey;
        a.Dncrypt(recv);
        b.Dncrypt(recv);
        EXPECT_EQ(first, Bytes(a.GetBuffer(), a.GetBuffer() + a.GetDataLen()));
        EXPECT_EQ(second, Bytes(b.GetBuffer(), b.GetBuffer() + b.GetDataLen()));
        EXPECT_EQ(send, recv);

        // Uses the copy taken before b was decoded in place.
        Bytes again = scrambledSecond;
        ScramblerKey fresh = kKey;
        CBuf::Dncrypt(again.data(), static_cast<int>(again.size()), fresh);
        EXPECT_NE(second, again);
    }
}

TEST(FrameScrambler, PeekGivesMagicAndLengthWithoutRollingTheKey)
{
    ScramblerKey send = kKey;
    Bytes first = frame(1, 15);
    Bytes second = frame(2, 40);
    CBuf::Encrypt(first.data(), static_cast<int>(first.size()), send);
    CBuf::Encrypt(second.data(), static_cast<int>(second.size()), send);

    ScramblerKey recv = kKey;
    uint16_t magic = 0, length = 0;
    CBuf::PeekHead(first.data(), recv, magic, length);
    EXPECT_EQ(PackageHead::kMagic, magic);
    EXPECT_EQ(35, length);
    EXPECT_EQ(kKey, recv);

    // The whole first frame must be decoded before the second head can be peeked, because that is
    // what brings recv to the key the second frame was scrambled with.
    CBuf::Dncrypt(first.data(), static_cast<int>(first.size()), recv);
    CBuf::PeekHead(second.data(), recv, magic, length);
    EXPECT_EQ(PackageHead::kMagic, magic);
    EXPECT_EQ(60, length);
}

// The client's scrambler (unrolled, grouped) against the test server's plain one, over lengths that
// cover every head, group and tail split and a key that keeps rolling across frames.
TEST(FrameScrambler, MatchesTheServersScramblerAtEveryLength)
{
    // Each direction has its own pair of keys. They are not reset between lengths, so a key that
    // drifts at one length also spoils the buffers after it.
    ScramblerKey clientSend = kKey, clientRecv = kKey;
    TestGameServer::Key serverRecv, serverSend;
    for (int i = 0; i < 8; ++i) {
        serverRecv[i] = static_cast<uint8_t>(kKey[i]);
        serverSend[i] = static_cast<uint8_t>(kKey[i]);
    }
    for (int n = 0; n <= 80; ++n) {
        // Covers lengths 0 to 80 and 1000 to 1080, the empty buffer included.
        for (int extra : { 0, 1000 }) {
            SCOPED_TRACE(n + extra);
            Bytes plain(static_cast<size_t>(n + extra));
            for (size_t i = 0; i < plain.size(); ++i) {
                plain[i] = static_cast<uint8_t>(i * 151 + n);
            }
            Bytes mine = plain, theirs = plain;
            CBuf::Encrypt(mine.data(), static_cast<int>(mine.size()), clientSend);
            TestGameServer::scramble(theirs.data(), theirs.size(), serverRecv);
            ASSERT_EQ(theirs, mine);

            Bytes fromServer = plain;
            TestGameServer::scramble(fromServer.data(), fromServer.size(), serverSend);
            CBuf::Dncrypt(fromServer.data(), static_cast<int>(fromServer.size()), clientRecv);
            ASSERT_EQ(plain, fromServer);
        }
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(serverRecv[i], clientSend[i]);
        EXPECT_EQ(serverSend[i], clientRecv[i]);
    }
}
