/*
 * Drives the portrait, preload, upload and table-download code against a local HTTP server, with
 * libcurl as the transport of the shared web client. A test scripts the server's replies, starts a
 * sprite or a download, then steps frames until a condition holds; uploads differ in that the call
 * itself returns the result. Holding a path on the server freezes a request midway, so the state
 * before completion can be checked, and hit counts show how many requests were really made. The
 * client, downloader and uploader are process-wide singletons, so what a test changes in them can
 * reach the next one.
 */
#include "PortraitFixture.h"
#include "common/TempFolder.h"
#include "data/DataManager.h"
#include "data/SynDatamanager.h"
#include "engine/CurlWebTransport.h"
#include "engine/FileAccess.h"
#include "engine/ImageRegistry.h"
#include "engine/WebClient.h"
#include "framework/Downloader.h"
#include "framework/ImageUploader.h"
#include "framework/PicCacheManager.h"
#include "framework/SinglePreDownLoad.h"
#include "framework/SpriteEx.h"
#include "framework/UploadPortraitDelegate.h"
#include "support/LocalHttpServer.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Portraits fetched over real HTTP from the local server, through the engine's libcurl client.
class PortraitsOverHttp : public PortraitFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the server and the real
        // transport live inside its lifetime.
        PortraitFixture::SetUp();
        // The server must be running before a test asks it for a URL or port. A fatal failure here
        // makes gtest skip the test body, while TearDown still runs.
        ASSERT_TRUE(server.start());
        engine::WebClient::shared().setTransport(std::make_unique<engine::CurlWebTransport>());
        engine::ImageRegistry::shared().registerImage("player/default_s.png", engine::Size(50, 50));
    }
    void TearDown() override
    {
        // The client goes down before the server it talks to, the reverse of the order in SetUp.
        engine::WebClient::shared().shutdown();
        server.stop();
        PortraitFixture::TearDown();
    }
    // Frame steps until the condition holds (false after 20 s).
    bool stepUntil(const std::function<bool()>& done)
    {
        // A steady clock keeps the limit right even if the system time is changed during the run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is tested before the first step, so one that already holds returns true
        // without a frame being run.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            step();
            // The pause gives the server and the sockets real time to make progress between
            // frames. The number of frames stepped therefore varies from run to run, and a test
            // must not depend on it.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Steps until no download is in flight.
    bool settle()
    {
        return stepUntil([] { return engine::WebClient::shared().pendingCount() == 0; });
    }
    // Puts a sprite with a default picture, a download URL and a 100x100 target size into a scene.
    // The URL and size are set before the scene starts, so the sprite already has them when it
    // enters. The scale expected later is 100 divided by the width of the picture shown.
    SpriteEx* enterSprite(const std::string& url)
    {
        SpriteEx* sprite = SpriteEx::create("player/default_s.png");
        sprite->setDownloadUrl(url);
        sprite->setDestSize(engine::Size(100, 100));
        startSceneWith(sprite);
        return sprite;
    }

    // gtest builds a new fixture object for each test, so hit counts start from zero every time.
    LocalHttpServer server;
    // The cache file name is this path without its leading slash and with the inner slash turned
    // into an underscore: "12_pic_3_b.jpeg". The small picture differs in ending with "_s" instead
    // of "_b".
    const std::string path = "/12/pic_3_b.jpeg";
};

} // namespace

TEST_F(PortraitsOverHttp, TheSmallCachedCopyShowsUntilTheDownloadReplacesIt)
{
    const std::string small = cachePicture("12_pic_3_s.jpeg", 20, 20);
    server.setReply(path, { 200, pngBytes(40, 40), "image/png" });
    // Without the hold the reply could arrive before the small copy has been checked.
    server.hold(path);
    SpriteEx* sprite = enterSprite(server.url(path));
    EXPECT_EQ(sprite->pictureName(), small);
    // The small copy is 20 wide, and 100 / 20 = 5. The full picture below is 40 wide, which gives
    // 2.5.
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 5);

    ASSERT_TRUE(server.waitForHits(path, 1, 10000));
    server.release(path);
    const std::string full = cacheDir() + "12_pic_3_b.jpeg";
    ASSERT_TRUE(stepUntil([&] { return sprite->pictureName() == full; }));
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 2.5f);
    // The stored file must equal the reply byte for byte; the PNG data is kept as it came although
    // the name ends in .jpeg.
    EXPECT_EQ(TempFolder::read(full), pngBytes(40, 40));
    EXPECT_TRUE(settle());
    // Counted after settling, so that a second request still in flight would have been seen.
    EXPECT_EQ(server.hits(path), 1);
}

TEST_F(PortraitsOverHttp, AFailedDownloadIsAskedAgainAtMostThreeTimes)
{
    server.setReply(path, { 404, "missing", "text/plain" });
    SpriteEx* sprite = enterSprite(server.url(path));
    // Four failures are the first request plus three repeats.
    ASSERT_TRUE(stepUntil([&] { return sprite->getFailedCount() == 4; }));
    EXPECT_TRUE(settle());
    // Ten more frames give a fifth request the chance to show up before the hits are counted.
    runFrames(10);
    EXPECT_EQ(server.hits(path), 4);
    EXPECT_EQ(sprite->pictureName(), "player/default_s.png");
    // The body of the 404 reply must not end up in the cache as if it were a picture.
    EXPECT_FALSE(engine::FileAccess::shared().exists(cacheDir() + "12_pic_3_b.jpeg"));
}

TEST_F(PortraitsOverHttp, AUrlThePreloadIsFetchingIsNotFetchedAgain)
{
    PreloadList keeper;
    SinglePreDownLoad::setPreloadDelegate(&keeper);
    const std::string url = server.url(path);
    server.setReply(path, { 200, pngBytes(40, 40), "image/png" });
    server.hold(path);
    SinglePreDownLoad* preload = SinglePreDownLoad::create();
    preload->retain();
    // The URL is listed before the request is sent, so the sprite entering below already finds it
    // marked as being downloaded.
    keeper.urls.insert(url);
    preload->sendHttpRequest(url);

    // The sprite enters while the preload's request is still held. The single hit counted below
    // must therefore serve both of them.
    SpriteEx* sprite = enterSprite(url);
    ASSERT_TRUE(server.waitForHits(path, 1, 10000));
    server.release(path);
    ASSERT_TRUE(stepUntil([&] { return sprite->pictureName() == cacheDir() + "12_pic_3_b.jpeg"; }));
    EXPECT_TRUE(settle());
    EXPECT_EQ(server.hits(path), 1);
    EXPECT_EQ(keeper.finished, std::vector<std::string> { url + " stored" });
    preload->release();
}

TEST_F(PortraitsOverHttp, AFailedPreloadLeavesNoSpriteWaiting)
{
    PreloadList keeper;
    SinglePreDownLoad::setPreloadDelegate(&keeper);
    const std::string url = server.url(path);
    const LocalHttpServer::Reply missing { 404, "missing", "text/plain" };
    // Replies are handed out in order: the four 404s use up the preload's attempts and the fifth
    // reply is the sprite's, hence 4 + 1 = 5 hits.
    server.setReplies(path, { missing, missing, missing, missing, { 200, pngBytes(40, 40), "image/png" } });
    SinglePreDownLoad* preload = SinglePreDownLoad::create();
    preload->retain();
    keeper.urls.insert(url);
    preload->sendHttpRequest(url);
    SpriteEx* sprite = enterSprite(url);

    // The preload gives up after its fourth attempt; the sprite then fetches the picture itself.
    ASSERT_TRUE(stepUntil([&] { return sprite->pictureName() == cacheDir() + "12_pic_3_b.jpeg"; }));
    EXPECT_TRUE(settle());
    EXPECT_EQ(server.hits(path), 5);
    EXPECT_EQ(keeper.finished, std::vector<std::string> { url + " failed" });
    // A failed URL has to leave the list, or a sprite asking for it would keep waiting for a
    // preload that is over.
    EXPECT_FALSE(keeper.isInDownload(url));
    preload->release();
}

// The preload fetched a portrait in one session; the cache was purged; in the next session a sprite
// showing that portrait fetches it again instead of waiting for a preload that ended long ago.
TEST_F(PortraitsOverHttp, APreloadedPortraitPurgedFromTheCacheIsFetchedAgainNextSession)
{
    SynDatamanager* syn = SynDatamanager::getInstance();
    // The manager is a singleton, so it is reset here and again at the end to keep session state
    // from leaking between tests.
    syn->reset();
    const std::string host = "127.0.0.1:" + std::to_string(server.port());
    const std::string small = "/12/pic_3_s.jpeg";
    server.setReply(small, { 200, pngBytes(20, 20), "image/png" });
    const std::string cached = cacheDir() + "12_pic_3_s.jpeg";
    // The portrait is given without a scheme or size suffix; the request made for "/12/pic_3.jpeg"
    // is for the small picture, "/12/pic_3_s.jpeg".
    syn->startDownload(host + "/12/pic_3.jpeg");
    ASSERT_TRUE(stepUntil([&] { return engine::FileAccess::shared().exists(cached); }));
    EXPECT_TRUE(settle());
    EXPECT_FALSE(syn->isInDownload("http://" + host + small));

    // A preload still running when the session ends is forgotten with it.
    const std::string other = "/13/pic_4_s.jpeg";
    server.hold(other);
    syn->startDownload(host + "/13/pic_4.jpeg");
    ASSERT_TRUE(server.waitForHits(other, 1, 10000));
    // This also removes the first portrait, so the sprite below cannot be served from the cache.
    PicCacheManager::clearCacheDir(cacheDir());
    syn->endSession();
    EXPECT_FALSE(syn->isInDownload("http://" + host + other));
    // Released after the session has ended, so any reply comes too late for a preload that is
    // already forgotten.
    server.release(other);

    SpriteEx* sprite = enterSprite("http://" + host + small);
    ASSERT_TRUE(stepUntil([&] { return sprite->pictureName() == cached; }));
    // One hit came from the preload and one from the sprite.
    EXPECT_EQ(server.hits(small), 2);
    EXPECT_TRUE(settle());
    syn->reset();
}

// ---------------------------------------------------------------- upload

namespace {

class UploadResults : public UploadPortraitDelegate
{
public:
    void onUploadResult(int result) override { results.push_back(result); }
    std::vector<int> results;
};

} // namespace

TEST_F(PortraitsOverHttp, UploadSucceedsOnlyWhenTheTransferCompletesWith2xx)
{
    UploadResults delegate;
    ImageUploader* uploader = ImageUploader::getInstance();
    uploader->setDelegate(&delegate);
    DataManager* store = DataManager::GetInstance();
    store->self.userId = 77;
    store->self.portrait = "12/pic_3.jpeg";
    // Starting and stopping a second server yields a port on which nothing listens any more, so a
    // connection to it is refused.
    LocalHttpServer closed;
    ASSERT_TRUE(closed.start());
    const std::string refusedHost = "127.0.0.1:" + std::to_string(closed.port());
    closed.stop();
    const std::string host = "127.0.0.1:" + std::to_string(server.port());
    // The zero byte is added as a string of explicit length because a plain literal would end
    // there. It shows that the upload sends the content by its length and does not stop at a zero.
    const std::string jpeg
        = std::string("\xff\xd8\xff\xe0", 4) + "portrait" + std::string(1, '\0') + std::string(3000, 'j');

    const struct
    {
        const char* what;
        std::string host;
        int status;
        bool fileThere;
        // Expected both as the return value and as the one result passed to the delegate.
        int result;
    } cases[] = {
        { "200", host, 200, true, 0 },
        { "201", host, 201, true, 0 },
        { "404", host, 404, true, -1 },
        { "500", host, 500, true, -1 },
        { "connection refused", refusedHost, 200, true, -1 },
        { "no picture file", host, 200, false, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store->ServerConfig.set("iu", c.host);
        server.setPostStatus(c.status);
        const std::string file = cacheDir() + "77_pic_4_b.jpeg";
        // The case without a file relies on the case before it: that upload failed and removed the
        // picture. Placed right after a successful case, it would find the file still there.
        if (c.fileThere) {
            ASSERT_TRUE(TempFolder::write(file, jpeg));
        }
        delegate.results.clear();
        EXPECT_EQ(uploader->uploadPic(77, file), c.result);
        EXPECT_EQ(delegate.results, std::vector<int> { c.result });
        // A failed upload removes the picture; a successful one keeps it.
        EXPECT_EQ(engine::FileAccess::shared().exists(file), c.result == 0);
    }

    // What the server received: four of the cases reached it with a file.
    const std::vector<LocalHttpServer::Upload> uploads = server.uploads();
    // Of the six cases, the refused one never got through to this server and the one without a
    // file sent nothing to it.
    ASSERT_EQ(uploads.size(), 4u);
    const LocalHttpServer::Upload& first = uploads[0];
    EXPECT_EQ(first.path, "/fileupload.php");
    // The index is the 4 in the file name, not the 3 of the portrait set in the store.
    EXPECT_EQ(first.query, "id=77&index=4");
    ASSERT_EQ(first.parts.size(), 2u);
    const LocalHttpServer::FormPart* upfile = nullptr;
    const LocalHttpServer::FormPart* submit = nullptr;
    // The parts are found by name, so their order in the body does not matter. The pointers refer
    // into the local copy of the uploads.
    for (const auto& part : first.parts) {
        upfile = part.name == "upfile" ? &part : upfile;
        submit = part.name == "submit" ? &part : submit;
    }
    ASSERT_NE(upfile, nullptr);
    ASSERT_NE(submit, nullptr);
    EXPECT_EQ(upfile->contentType, "image/jpeg");
    EXPECT_EQ(upfile->filename, "77_pic_4_b.jpeg");
    EXPECT_EQ(upfile->content, jpeg);
    EXPECT_EQ(submit->content, "send");
    // The delegate is a local object and the uploader outlives it, so the pointer is cleared
    // before the test returns.
    uploader->setDelegate(nullptr);
}

// ---------------------------------------------------------------- tables over HTTP

// A hostile or broken table host: a table far larger than any real one, announced or not, is refused
// after at most the limit's worth of bytes and never stored; the table is asked again a second later.
TEST_F(PortraitsOverHttp, AHugeTableIsRefusedWithoutBeingHeld)
{
    const uint64_t gib = 1024ull * 1024 * 1024;
    for (const bool announced : { true, false }) {
        SCOPED_TRACE(announced ? "length announced" : "chunked");
        // A different table in each round keeps the hit and byte counts of the two apart.
        const std::string table = announced ? "/bi.png" : "/bt.png";
        // An announced length can be judged from the headers, while a chunked reply has to be
        // counted as it arrives.
        server.setGeneratedReply(table, { gib, announced, 64 * 1024, 0 });
        Downloader* downloader = Downloader::GetInstance();
        downloader->setUrls({ server.url(table) });
        downloader->downloadRes();
        ASSERT_TRUE(stepUntil([&] { return server.hits(table) >= 2; })) << "the failed table was not asked again";
        // A failed table is asked for again and again, so the downloader is stopped before waiting
        // for quiet.
        downloader->cancelDownloads();
        EXPECT_TRUE(settle());
        // Two attempts, each cut off near 4 MiB (socket buffers hold some more): nowhere near 1 GiB.
        EXPECT_LT(server.bytesServed(table), 64ull * 1024 * 1024);
        EXPECT_FALSE(engine::FileAccess::shared().exists(writableFolder().file(table.substr(1))));
        EXPECT_EQ(postsNamed("EVENT_ACK_DOWNLOAD_RES"), 0u);
    }
}

// A table trickling in below the minimum speed is abandoned as failed and asked again (the window is
// shortened here from 15 s to 2 s).
TEST_F(PortraitsOverHttp, ATricklingTableIsAbandoned)
{
    Downloader* downloader = Downloader::GetInstance();
    // The limits belong to the shared downloader, so the original ones are kept to be put back.
    const engine::WebLimits original = downloader->getTableLimits();
    engine::WebLimits limits = original;
    limits.slowSeconds = 2;
    downloader->setTableLimits(limits);
    // About 320 bytes a second.
    server.setGeneratedReply("/ct.png", { 100 * 1024, true, 32, 100 });
    downloader->setUrls({ server.url("/ct.png") });
    downloader->downloadRes();
    // At 320 bytes a second the 100 KiB would take about 320 s, far beyond the 20 s limit, so a
    // second hit means the first attempt was given up. The outcome is stored and not asserted at
    // once, so that the cancelling and restoring below run even when it is false.
    const bool retried = stepUntil([&] { return server.hits("/ct.png") >= 2; });
    downloader->cancelDownloads();
    downloader->setTableLimits(original);
    EXPECT_TRUE(settle());
    EXPECT_TRUE(retried) << "the trickling table was never given up";
    EXPECT_FALSE(engine::FileAccess::shared().exists(writableFolder().file("ct.png")));
    EXPECT_EQ(postsNamed("EVENT_ACK_DOWNLOAD_RES"), 0u);
}
