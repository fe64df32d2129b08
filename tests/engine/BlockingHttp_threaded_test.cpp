/*
 * Runs the blocking HTTP client against a local server: streamed downloads, failures and multipart
 * uploads. Each test starts its own server and sets replies by path, while the client is one
 * shared instance. Results separate "completed", meaning the transfer ran to its end, from the
 * HTTP status, so a 404 or 500 can still be a completed transfer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "engine/BlockingHttp.h"
#include "support/LocalHttpServer.h"

using engine::BlockingHttp;

namespace {
class BlockingHttpTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test talks to a server
    // that did not start.
    void SetUp() override { ASSERT_TRUE(server.start()); }
    BlockingHttp& http = BlockingHttp::shared();
    LocalHttpServer server;
};
} // namespace

TEST_F(BlockingHttpTest, GetHandsEveryChunkToTheSinkAndStopsWhenItRefuses)
{
    const std::string small(2500, 'x');
    const std::string large(10000, 'y');
    server.setReply("/small", { 200, small });
    server.setReply("/large", { 200, large });
    server.setReply("/gone", { 404, "not here" });
    // Lies between the two body sizes, so the 2500-byte reply fits and the 10000-byte one must be
    // refused. The refused case still reports status 200, as the headers came before the body.
    const size_t limit = 3000;
    const struct
    {
        const char* path;
        bool completed;
        long status;
        std::string received;
    } cases[] = {
        { "/small", true, 200, small },
        { "/gone", true, 404, "not here" },
        { "/large", false, 200, "" }, // refused once it would pass the limit
    };
    for (const auto& c : cases) {
        std::string received;
        BlockingHttp::Result r = http.get(server.url(c.path), 10, [&](const char* data, size_t size) {
            // Checking before appending keeps the buffer within the limit however the body is
            // split into chunks.
            if (received.size() + size > limit) {
                return false;
            }
            received.append(data, size);
            return true;
        });
        EXPECT_EQ(c.completed, r.completed) << c.path;
        EXPECT_EQ(c.status, r.status) << c.path;
        EXPECT_LE(received.size(), limit) << c.path;
        if (c.completed) {
            EXPECT_EQ(c.received, received) << c.path;
            EXPECT_TRUE(r.error.empty()) << c.path;
        } else {
            EXPECT_FALSE(r.error.empty()) << c.path;
        }
    }
}

TEST_F(BlockingHttpTest, GetFailsOnTimeOutAndRefusedConnection)
{
    server.setReply("/slow", { 200, "late" });
    server.hold("/slow");
    BlockingHttp::Result slow = http.get(server.url("/slow"), 1, nullptr);
    EXPECT_FALSE(slow.completed);
    EXPECT_FALSE(slow.error.empty());
    server.release("/slow");

    LocalHttpServer closed;
    ASSERT_TRUE(closed.start());
    // The address must be taken while the server runs. After stop nothing listens there, so the
    // connection is refused.
    const std::string url = closed.url("/x");
    closed.stop();
    BlockingHttp::Result refused = http.get(url, 5, nullptr);
    EXPECT_FALSE(refused.completed);
    EXPECT_FALSE(http.get("file:///etc/hostname", 5, nullptr).completed);
}

TEST_F(BlockingHttpTest, MultipartPostSendsTheFileAndTextParts)
{
    TempFolder dir;
    // The explicit length keeps the embedded zero bytes; without it the string would end after the
    // first four.
    const std::string picture("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00 picture bytes", 24);
    ASSERT_TRUE(TempFolder::write(dir.file("head.jpg"), picture));
    const std::vector<BlockingHttp::FormPart> parts = {
        BlockingHttp::FormPart::file("upfile", dir.file("head.jpg"), "image/jpeg"),
        BlockingHttp::FormPart::text("submit", "send"),
    };

    BlockingHttp::Result ok = http.postMultipart(server.url("/fileupload.php?id=7&index=2"), parts);
    EXPECT_TRUE(ok.completed) << ok.error;
    EXPECT_EQ(200, ok.status);
    EXPECT_EQ("stored", ok.body);
    EXPECT_NE(std::string::npos, ok.headers.find("HTTP/1.1 200")) << ok.headers;
    std::vector<LocalHttpServer::Upload> uploads = server.uploads();
    // Fatal, because the lines below index the first upload.
    ASSERT_EQ(1u, uploads.size());
    EXPECT_EQ("/fileupload.php", uploads[0].path);
    EXPECT_EQ("id=7&index=2", uploads[0].query);
    ASSERT_EQ(2u, uploads[0].parts.size());
    // Parts are matched by name, so their order does not matter.
    for (const LocalHttpServer::FormPart& p : uploads[0].parts) {
        if (p.name == "upfile") {
            EXPECT_EQ("head.jpg", p.filename);
            EXPECT_EQ("image/jpeg", p.contentType);
            EXPECT_EQ(picture, p.content);
        } else {
            EXPECT_EQ("submit", p.name);
            EXPECT_EQ("send", p.content);
        }
    }

    // Any status counts as a completed transfer.
    server.setPostStatus(500);
    BlockingHttp::Result err = http.postMultipart(server.url("/fileupload.php"), parts);
    EXPECT_TRUE(err.completed);
    EXPECT_EQ(500, err.status);

    // An unreadable file part fails before anything is sent.
    BlockingHttp::Result missing = http.postMultipart(server.url("/fileupload.php"),
        { BlockingHttp::FormPart::file("upfile", dir.file("none.jpg"), "image/jpeg") });
    EXPECT_FALSE(missing.completed);
    EXPECT_FALSE(missing.error.empty());
    // The 200 and the 500 post each left an upload; the unreadable file must not add a third.
    EXPECT_EQ(2u, server.uploads().size());
}
