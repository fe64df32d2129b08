/*
 * Drives the portrait cache, the table and portrait downloads and the portrait sprite through
 * scripted HTTP answers, and checks the files, notifications and pictures that result. A test asks
 * for a download, finds the waiting request by its URL, answers it with complete or fail, and
 * calls deliverHttp before it looks at the outcome. Retries that wait are moved on with
 * runSeconds, so no test sleeps. The managers are singletons shared by the tests, and the fixture
 * resets them before and after each one. Requests and posted notifications pile up within a test,
 * so many checks compare a count with the one taken before the step.
 */
#include "PortraitFixture.h"
#include "common/TempFolder.h"
#include "data/DataManager.h"
#include "engine/FileAccess.h"
#include "engine/ImageRegistry.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/ScriptedWebTransport.h"
#include "framework/Downloader.h"
#include "framework/PicCacheManager.h"
#include "framework/SinglePreDownLoad.h"
#include "framework/SpriteEx.h"
#include "widgets/QuenGraySprite.h"

#include <climits>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// True only for an existing regular file. The result of stat is tested first because info is
// filled in only when the call succeeds; a missing path therefore gives false.
bool isFile(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The folder counterpart: a regular file at that path gives false, so a test can tell which of the
// two stands there.
bool isFolder(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A file of that apparent size, without writing its bytes.
void makeSizedFile(const std::string& path, long long size)
{
    // O_TRUNC drops what an earlier round left, so the size afterwards is exactly the one asked
    // for, even when the old file was larger.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A failed ASSERT leaves only this helper, not the calling test; the test goes on and its own
    // size checks then fail too.
    ASSERT_GE(fd, 0) << path;
    // ftruncate extends the empty file with a hole that reads as zeros. stat reports the full
    // size, so files of several mebibytes cost hardly any time or disk space.
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
    ::close(fd);
}

// An empty string stands for a getcwd failure, for instance when the path does not fit in PATH_MAX
// bytes.
std::string currentDirectory()
{
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

using PortraitNames = PortraitFixture;

} // namespace

TEST_F(PortraitNames, UrlsAndCacheFilesOfPortraitNames)
{
    PicCacheManager* cache = PicCacheManager::getInstance();
    // cacheFile (of the small URL), smallFile (of the normal URL) and middleFile (of the small URL) are
    // names in the cache folder; "" means "no cache file". Without an extension the size letter stays.
    const struct
    {
        const char* what;
        std::string name, smallUrl, normalUrl, cacheFile, smallFile, middleFile;
    } cases[] = {
        { "with an extension", "12/pic_3.jpeg", "http://12/pic_3_s.jpeg", "http://12/pic_3_n.jpeg",
            "12_pic_3_s.jpeg", "12_pic_3_s.jpeg", "12_pic_3_n.jpeg" },
        { "without an extension", "12/pic_3", "http://12/pic_3_s", "http://12/pic_3_n", "12_pic_3_s",
            "12_pic_3_n", "12_pic_3_s" },
        { "a dotted host, no extension", "img.host.net/12/pic_3", "http://img.host.net/12/pic_3_s",
            "http://img.host.net/12/pic_3_n", "12_pic_3_s", "12_pic_3_n", "12_pic_3_s" },
        { "a dotted host and an extension", "img.host.net/12/pic_3.png", "http://img.host.net/12/pic_3_s.png",
            "http://img.host.net/12/pic_3_n.png", "12_pic_3_s.png", "12_pic_3_s.png", "12_pic_3_n.png" },
        { "an empty segment", "img.host.net//pic_3.jpeg", "http://img.host.net//pic_3_s.jpeg",
            "http://img.host.net//pic_3_n.jpeg", "", "", "" },
        { "a parent segment", "12/../pic_3.jpeg", "http://12/../pic_3_s.jpeg", "http://12/../pic_3_n.jpeg",
            "", "", "" },
        { "a backslash", "12/..\\..\\pic_3.jpeg", "http://12/..\\..\\pic_3_s.jpeg",
            "http://12/..\\..\\pic_3_n.jpeg", "", "", "" },
        { "a control character", "12/pic\n3.jpeg", "http://12/pic\n3_s.jpeg", "http://12/pic\n3_n.jpeg", "",
            "", "" },
    };
    const std::string dir = cacheDir();
    // An empty expected name must stay empty. Prefixing it would give the cache folder itself,
    // which is not what a refused URL returns.
    auto inCache = [&dir](const std::string& file) { return file.empty() ? file : dir + file; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cache->getServerSmallPicUrl(c.name), c.smallUrl);
        EXPECT_EQ(cache->getServerNormalPicUrl(c.name), c.normalUrl);
        // Refused names still get a URL above; it is the step from URL to path that returns "" for
        // an empty or parent segment, a backslash or a control character, so that no such name
        // reaches the file system.
        EXPECT_EQ(cache->getPicPathByUrl(c.smallUrl), inCache(c.cacheFile));
        EXPECT_EQ(cache->getSmallPathByUrl(c.normalUrl), inCache(c.smallFile));
        EXPECT_EQ(cache->getMiddlePathByUrl(c.smallUrl), inCache(c.middleFile));
    }
    EXPECT_EQ(cache->getServerBigPicUrl("12/pic_3.jpeg"), "http://12/pic_3_b.jpeg");
    EXPECT_EQ(cache->getServerNormalPicUrl(""), "player/default_n.png");
    EXPECT_EQ(cache->getServerSmallPicUrl(""), "player/default_s.png");
    EXPECT_EQ(cache->getServerBigPicUrl(""), "player/default_b.png");
    // The host alone is no segment of a cache name.
    EXPECT_EQ(cache->getPicPathByUrl("http://pic.jpeg"), "");
}

TEST_F(PortraitNames, PortraitIndexOwnPortraitFilesAndUploadAddress)
{
    // The index is made of the digits after the slash, joined together: "12/pic_3_4.jpeg" gives
    // 34, and the 12 before the slash does not count. A name without a slash or without digits
    // gives 0, and so does a number above INT_MAX, which must not wrap to a negative index.
    const struct
    {
        std::string name;
        int index;
    } indexes[] = {
        { "12/pic_3.jpeg", 3 },
        { "12/pic_3_4.jpeg", 34 },
        { "pic_3.jpeg", 0 },
        { "12/pic.jpeg", 0 },
        { "9/2147483647", INT_MAX },
        { "9/2147483648", 0 },
        { "9/99999999999999999999", 0 },
    };
    for (const auto& c : indexes) {
        EXPECT_EQ(PicCacheManager::getPicIndex(c.name), c.index) << c.name;
    }

    DataManager* store = DataManager::GetInstance();
    // The next own picture takes the user id and the current index plus one: id 77 with
    // "12/pic_3.jpeg" gives "77_pic_4". The new index keeps a fresh upload from sharing a file
    // name with the present portrait.
    store->self.userId = 77;
    store->self.portrait = "12/pic_3.jpeg";
    store->ServerConfig.set("iu", "up.host:8080");
    PicCacheManager* cache = PicCacheManager::getInstance();
    EXPECT_EQ(cache->getNewSelfLocalNormalPicPath(), cacheDir() + "77_pic_4_n.jpeg");
    EXPECT_EQ(cache->getNewSelfLocalSmallPicPath(), cacheDir() + "77_pic_4_s.jpeg");
    EXPECT_EQ(cache->getNewSelfLocalBigPicPath(), cacheDir() + "77_pic_4_b.jpeg");
    EXPECT_EQ(cache->getBaseUrl(), "http://up.host:8080/fileupload.php");
    // The upload host is read when it is needed, not when the manager was first used.
    store->ServerConfig.set("iu", "other.host");
    EXPECT_EQ(cache->getBaseUrl(), "http://other.host/fileupload.php");

    // The first two bytes lie outside ASCII, and the space after them also ends the hex escape,
    // which would otherwise swallow any hex digit that followed.
    const std::string bytes = "\xff\xd8 picture";
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    ASSERT_TRUE(cache->savePic(77, data, bytes.size(), PicCacheManager::kBigHead));
    // A length of 3 with the same buffer shows that savePic goes by the length it is given and
    // does not look for the end of the text.
    ASSERT_TRUE(cache->savePic(77, data, 3, PicCacheManager::kSmallHead));
    // Both files carry index 4 because self.portrait is still "12/pic_3.jpeg": saving a picture
    // does not move the index on, so all sizes of one upload share a number.
    EXPECT_EQ(TempFolder::read(cacheDir() + "77_pic_4_b.jpeg"), bytes);
    EXPECT_EQ(TempFolder::read(cacheDir() + "77_pic_4_s.jpeg"), bytes.substr(0, 3));
}

TEST_F(PortraitNames, CacheCheckEmptiesTheFolderOnlyAboveTenMebibytes)
{
    // The limit itself is still allowed; one byte more empties the cache. In the third row the top
    // folder holds limit - 10 bytes and the sub-folder 11, together limit + 1, so the sum only
    // passes the limit when sub-folders are counted.
    const long long limit = PicCacheManager::kCacheLimitBytes;
    const struct
    {
        const char* what;
        long long top, inSub;
        bool emptied;
    } cases[] = {
        { "exactly the limit", limit, 0, false },
        { "one byte above", limit + 1, 0, true },
        { "above only with the sub-folder", limit - 10, 11, true },
        { "small", 1000, 1000, false },
    };
    PicCacheManager* cache = PicCacheManager::getInstance();
    // The working directory belongs to the whole process, and relative paths depend on it. The
    // check must leave it as it was, also when the folder cannot be opened.
    const std::string before = currentDirectory();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = cacheDir();
        // Each round starts without the last round's a.jpeg, which would hide whether this round
        // removed it. Anything left in the sub-folder does no harm, as b.jpeg is cut to its new
        // size below.
        PicCacheManager::clearCacheDir(dir);
        ASSERT_TRUE(PicCacheManager::createCacheDir(dir + "sub"));
        makeSizedFile(dir + "a.jpeg", c.top);
        makeSizedFile(dir + "sub/b.jpeg", c.inSub);
        // The returned size is the one measured before the emptying, so it equals the sum of both
        // files even in the rounds where a.jpeg is then deleted.
        EXPECT_EQ(cache->checkCacheSpace(dir, 0), c.top + c.inSub);
        EXPECT_EQ(isFile(dir + "a.jpeg"), !c.emptied);
        // The folder and its sub-folder stay; only the files directly in the cache go.
        EXPECT_TRUE(isFolder(dir));
        EXPECT_TRUE(isFile(dir + "sub/b.jpeg"));
        EXPECT_EQ(currentDirectory(), before);
    }
    // A folder that does not exist gives -1, which callers can tell apart from the 0 of an empty
    // one.
    EXPECT_EQ(cache->checkCacheSpace(writableFolder().file("no-such-folder"), 0), -1);
    EXPECT_EQ(currentDirectory(), before);
}

// ---------------------------------------------------------------- table downloads

namespace {

// Adds helpers for building table URLs, finding the request that waits for a URL and naming the
// stored file. The single portrait and preload tests use it too, for the sake of pending().
class TableDownloads : public PortraitFixture
{
protected:
    // Keeps the order of the names, which matters because the chain downloads the tables in that
    // order.
    std::vector<std::string> tableUrls(const std::string& host, std::initializer_list<const char*> names)
    {
        std::vector<std::string> urls;
        for (const char* n : names) {
            urls.push_back("http://" + host + "/" + n);
        }
        return urls;
    }
    // The index of the unanswered request for url; fails the test when there is none.
    size_t pending(const std::string& url)
    {
        const long index = http().findUnanswered(url);
        // A missing request is recorded as a failure but does not stop the test. Index 0 is
        // returned then only to have a value, so later failures in the same test may just follow
        // from this one.
        EXPECT_GE(index, 0) << "no request waiting for " << url;
        return index < 0 ? 0 : static_cast<size_t>(index);
    }
    std::string stored(const std::string& name) { return writableFolder().file(name); }
};

} // namespace

TEST_F(TableDownloads, TablesOneAfterAnotherWithFailuresRetriedAfterASecond)
{
    Downloader* downloader = Downloader::GetInstance();
    downloader->setUrls(tableUrls("t.host", { "bi.png", "bt.png", "ct.png" }));
    downloader->downloadRes();
    // One request at a time: the next table is asked for only after the one before it has been
    // stored.
    ASSERT_EQ(http().requests().size(), 1u);
    EXPECT_EQ(http().requests()[0].tag, "bi.png");

    http().complete(pending("http://t.host/bi.png"), 200, "bi rows");
    deliverHttp();
    ASSERT_EQ(http().requests().size(), 2u);
    EXPECT_EQ(http().requests()[1].tag, "bt.png");

    // A transfer error and a status other than 200 both wait a second, then ask again.
    http().fail(pending("http://t.host/bt.png"));
    deliverHttp();
    // 0.9 seconds is just short of the wait and 0.2 more takes it to 1.1, so the pair pins the
    // retry to about one second rather than merely to "later".
    runSeconds(0.9);
    EXPECT_EQ(http().requests().size(), 2u);
    runSeconds(0.2);
    ASSERT_EQ(http().requests().size(), 3u);
    http().complete(pending("http://t.host/bt.png"), 500, "error page");
    deliverHttp();
    runSeconds(1.1);
    // The four requests so far are bi.png once and bt.png three times. A failed table is asked for
    // again before the chain moves on to ct.png.
    ASSERT_EQ(http().requests().size(), 4u);
    // The body of an error answer must not end up in the table file, where it would pass for table
    // rows.
    EXPECT_FALSE(isFile(stored("bt.png")));
    http().complete(pending("http://t.host/bt.png"), 200, "bt rows");
    deliverHttp();
    EXPECT_EQ(postsNamed("EVENT_ACK_DOWNLOAD_RES"), 0u);
    // An empty body with status 200 counts as a success: the file is created empty, and as this is
    // the last table the notice goes out.
    http().complete(pending("http://t.host/ct.png"), 200, "");
    deliverHttp();

    EXPECT_EQ(postsNamed("EVENT_ACK_DOWNLOAD_RES"), 1u);
    EXPECT_EQ(TempFolder::read(stored("bi.png")), "bi rows");
    EXPECT_EQ(TempFolder::read(stored("bt.png")), "bt rows");
    EXPECT_TRUE(isFile(stored("ct.png")));
    // The list holds full paths in download order, with bt.png once in spite of its three
    // attempts.
    EXPECT_EQ(downloader->getDowmloadNames(),
        (std::vector<std::string> { stored("bi.png"), stored("bt.png"), stored("ct.png") }));
    EXPECT_EQ(downloader->getCurrentIndex(), 0);
    EXPECT_FALSE(downloader->isDownloadingTables());
}

TEST_F(TableDownloads, ANewRunOrASessionEndAbandonsTheChainUnderWay)
{
    Downloader* downloader = Downloader::GetInstance();
    downloader->setUrls(tableUrls("old.host", { "bi.png", "bt.png" }));
    downloader->downloadRes();
    // The index is taken before the second run starts, so that the old request can still be
    // answered after its chain has been given up.
    const size_t oldFirst = pending("http://old.host/bi.png");

    downloader->setUrls(tableUrls("new.host", { "vip.png" }));
    downloader->downloadRes();
    http().complete(oldFirst, 200, "old rows");
    deliverHttp();
    // The old chain's late answer stores nothing and asks for nothing.
    EXPECT_FALSE(isFile(stored("bi.png")));
    // The two requests are the old bi.png and the new vip.png. A third would mean that the old
    // chain had carried on with bt.png.
    EXPECT_EQ(http().requests().size(), 2u);
    http().complete(pending("http://new.host/vip.png"), 200, "vip rows");
    deliverHttp();
    EXPECT_EQ(postsNamed("EVENT_ACK_DOWNLOAD_RES"), 1u);
    EXPECT_EQ(downloader->getDowmloadNames(), std::vector<std::string> { stored("vip.png") });

    // A run that ends with the session: its waiting retry never fires.
    downloader->downloadRes();
    http().fail(pending("http://new.host/vip.png"));
    deliverHttp();
    // A chain that only waits for its retry still counts as downloading, so isDownloadingTables
    // cannot be read as "a request is open".
    EXPECT_TRUE(downloader->isDownloadingTables());
    downloader->cancelDownloads();
    // Two seconds is well past the one-second wait, so a retry that had survived the cancel would
    // show up as a fourth request.
    runSeconds(2);
    EXPECT_EQ(http().requests().size(), 3u);
    EXPECT_EQ(postsNamed("EVENT_ACK_DOWNLOAD_RES"), 1u);
    // The new run's list starts empty: the last run's files are not this run's.
    EXPECT_TRUE(downloader->getDowmloadNames().empty());
}

TEST_F(TableDownloads, AFileThatCannotBeWrittenStopsTheChainWithoutANotice)
{
    // A folder in the table file's place: nothing can be stored there.
    ASSERT_TRUE(PicCacheManager::createCacheDir(stored("bt.png")));
    Downloader* downloader = Downloader::GetInstance();
    downloader->setUrls(tableUrls("t.host", { "bi.png", "bt.png", "ct.png" }));
    downloader->downloadRes();
    http().complete(pending("http://t.host/bi.png"), 200, "bi rows");
    deliverHttp();
    http().complete(pending("http://t.host/bt.png"), 200, "bt rows");
    deliverHttp();
    // Time for a retry is allowed on purpose. Unlike a failed transfer, a failed write is not
    // repeated, and the two requests below show that ct.png is not asked for either.
    runSeconds(2);
    EXPECT_EQ(http().requests().size(), 2u);
    EXPECT_EQ(postsNamed("EVENT_ACK_DOWNLOAD_RES"), 0u);
    EXPECT_EQ(downloader->getDowmloadNames(), std::vector<std::string> { stored("bi.png") });
    // The data goes through a ".part" file first; a failed store must not leave it behind.
    EXPECT_FALSE(isFile(stored("bt.png.part")));
}

// ---------------------------------------------------------------- single portraits

TEST_F(TableDownloads, PortraitDownloadsAnnounceTheStoredFileOrTheFailure)
{
    Downloader* downloader = Downloader::GetInstance();
    PicCacheManager* cache = PicCacheManager::getInstance();
    const std::string url = "http://p.host/12/pic_3_s.jpeg";
    const std::string path = cache->getPicPathByUrl(url);

    // The successful row has to come last: once the picture is stored the file stays, and a
    // failing row after it would find the file present.
    const struct
    {
        const char* what;
        bool transferOk;
        long status;
        bool stored;
    } cases[] = {
        { "transfer error", false, 0, false },
        { "not found", true, 404, false },
        { "server error", true, 500, false },
        { "stored", true, 200, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t okBefore = postsNamed(url);
        // The failure notification is the URL with "falied" appended. The spelling is part of the
        // name that observers register for, so changing it in one place alone would cut them off.
        const size_t failedBefore = postsNamed(url + "falied");
        ASSERT_TRUE(downloader->sendHttpRequest(url));
        const size_t index = pending(url);
        // Portrait requests carry the whole URL as their tag, whereas table requests carry only
        // the file name.
        EXPECT_EQ(http().requests()[index].tag, url);
        if (c.transferOk) {
            http().complete(index, c.status, pngBytes(8, 8));
        } else {
            http().fail(index);
        }
        deliverHttp();
        EXPECT_EQ(postsNamed(url) - okBefore, c.stored ? 1u : 0u);
        EXPECT_EQ(postsNamed(url + "falied") - failedBefore, c.stored ? 0u : 1u);
        EXPECT_EQ(isFile(path), c.stored);
    }

    // A picture already cached is kept as it is; the download is still announced.
    ASSERT_TRUE(downloader->sendHttpRequest(url));
    http().complete(pending(url), 200, "other bytes");
    deliverHttp();
    EXPECT_EQ(TempFolder::read(path), pngBytes(8, 8));
    // One post comes from the last row of the table and one from this repeat.
    EXPECT_EQ(postsNamed(url), 2u);

    // A URL that names no cache file is not fetched.
    const size_t requests = http().requests().size();
    // The ".." segment leaves the URL without a cache path, so there would be nowhere to store the
    // answer. The false result tells the caller that no notification will follow.
    EXPECT_FALSE(downloader->sendHttpRequest("http://p.host/../x_s.jpeg"));
    EXPECT_EQ(http().requests().size(), requests);
}

TEST_F(TableDownloads, PreloadRepeatsThreeTimesThenReportsTheFailure)
{
    PreloadList keeper;
    // The keeper lives on this test's stack and the loader is given only its address; the fixture
    // takes the delegate out again in TearDown.
    SinglePreDownLoad::setPreloadDelegate(&keeper);
    const std::string url = "http://p.host/12/pic_3_s.jpeg";
    keeper.urls.insert(url);
    SinglePreDownLoad* loader = SinglePreDownLoad::create();
    // Keeps the loader alive through the deliveries and the second use below; the release at the
    // end of the test balances it.
    loader->retain();
    loader->sendHttpRequest(url);
    // One first attempt and three repeats make four requests. Each repeat goes out as soon as the
    // failure is delivered, without a wait, and the failure notice must not appear before the
    // fourth answer.
    for (int attempt = 0; attempt < 4; ++attempt) {
        ASSERT_EQ(http().requests().size(), static_cast<size_t>(attempt + 1));
        EXPECT_EQ(postsNamed(url + "falied"), 0u);
        http().complete(pending(url), 404, "");
        deliverHttp();
    }
    EXPECT_EQ(http().requests().size(), 4u);
    EXPECT_EQ(postsNamed(url + "falied"), 1u);
    EXPECT_EQ(keeper.finished, std::vector<std::string> { url + " failed" });
    EXPECT_FALSE(keeper.isInDownload(url));
    // The count is back at 0 after the final failure, so the same loader starts its next URL with
    // all its repeats.
    EXPECT_EQ(loader->getFailedCount(), 0);

    // Abandoned at a session end: reported at once, its late answer ignored.
    loader->sendHttpRequest(url);
    // Taken before abandon(), so that the answer can still be delivered to a loader that has given
    // up.
    const size_t late = pending(url);
    loader->abandon();
    EXPECT_EQ(postsNamed(url + "falied"), 2u);
    http().complete(late, 200, pngBytes(4, 4));
    deliverHttp();
    // Even a good picture with status 200 is neither announced nor stored once the failure has
    // been reported; otherwise observers would hear two outcomes for one download.
    EXPECT_EQ(postsNamed(url), 0u);
    EXPECT_FALSE(isFile(PicCacheManager::getInstance()->getPicPathByUrl(url)));
    loader->release();
}

// ---------------------------------------------------------------- portrait sprite

namespace {

class PortraitSprite : public PortraitFixture
{
protected:
    // The registered sizes all differ. Shown at 100 x 100, the small default is scaled by 2 and
    // the big one by 0.5, so a scale check also tells which picture is in place.
    void SetUp() override
    {
        PortraitFixture::SetUp();
        engine::ImageRegistry::shared().registerImage("player/default_s.png", engine::Size(50, 50));
        engine::ImageRegistry::shared().registerImage("player/default_b.png", engine::Size(200, 200));
        engine::ImageRegistry::shared().registerImage("ui/v_vip.png", engine::Size(40, 20));
    }
    // A portrait sprite made with the small default, placed by its lower-left corner at (0, 0).
    SpriteEx* makeSprite(const std::string& url, const engine::Size& dest)
    {
        SpriteEx* sprite = SpriteEx::create("player/default_s.png");
        // With the anchor at the corner and the sprite at the origin, world coordinates equal the
        // portrait's shown units, which the badge boxes rely on.
        sprite->setAnchorPoint(engine::Point(0, 0));
        sprite->setDownloadUrl(url);
        sprite->setDestSize(dest);
        return sprite;
    }
    static std::string shown(const SpriteEx* sprite) { return sprite->pictureName(); }
};

} // namespace

TEST_F(PortraitSprite, EnteringShowsTheBestPictureAtHand)
{
    const std::string url = "http://p.host/12/pic_3_b.jpeg";
    const std::string full = cacheDir() + "12_pic_3_b.jpeg";
    const std::string small = cacheDir() + "12_pic_3_s.jpeg";
    const std::string normal = cacheDir() + "12_pic_3_n.jpeg";
    const std::string created = "player/default_s.png";
    const struct
    {
        const char* what;
        std::string url;
        std::vector<std::string> cached; // files in the cache: full, small, normal
        std::string picture;
        float shownSide; // the picture's side before scaling to 100 x 100
        bool fetches;
    } cases[] = {
        { "a default picture", "player/default_b.png", {}, "player/default_b.png", 200, false },
        { "no URL", "", {}, created, 50, false },
        { "a URL without a cache file", "http://p.host/../pic_3_b.jpeg", {}, created, 50, false },
        { "the cached picture", url, { full, small }, full, 30, false },
        { "the small picture while fetching", url, { small }, small, 20, true },
        { "the normal picture while fetching", url, { small, normal }, normal, 25, true },
        { "the made picture while fetching", url, {}, created, 50, true },
    };
    // Each cached file gets its own side length, so the scale confirms the picture: the normal
    // one, 25 wide, must be scaled by 4 to fill 100.
    const std::map<std::string, uint32_t> sides = { { full, 30 }, { small, 20 }, { normal, 25 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PicCacheManager::clearCacheDir(cacheDir());
        for (const std::string& file : c.cached) {
            TempFolder::write(file, pngBytes(sides.at(file), sides.at(file)));
        }
        // Requests from earlier rows stay in the list unanswered, so only the difference tells
        // whether this row fetched.
        const size_t requests = http().requests().size();
        SpriteEx* sprite = makeSprite(c.url, engine::Size(100, 100));
        startSceneWith(sprite);
        EXPECT_EQ(shown(sprite), c.picture);
        EXPECT_FLOAT_EQ(sprite->getScaleX(), 100 / c.shownSide);
        EXPECT_FLOAT_EQ(sprite->getScaleY(), 100 / c.shownSide);
        EXPECT_EQ(http().requests().size() - requests, c.fetches ? 1u : 0u);
        // The sprite listens for success and failure exactly when it has started a download; a row
        // that fetches nothing must leave no observer behind.
        EXPECT_EQ(engine::NotificationCenter::shared().hasObserver(sprite, c.url), c.fetches);
        EXPECT_EQ(engine::NotificationCenter::shared().hasObserver(sprite, c.url + "falied"), c.fetches);
        // Leaving the scene ends the wait.
        runningScene()->removeAllChildren();
        EXPECT_FALSE(engine::NotificationCenter::shared().hasObserver(sprite, c.url));
        EXPECT_FALSE(engine::NotificationCenter::shared().hasObserver(sprite, c.url + "falied"));
        // Drained only after the observer checks, which still use the sprite's pointer.
        drainPool();
    }
}

TEST_F(PortraitSprite, ANewUrlStopsWaitingForTheOldOne)
{
    const std::string first = "http://p.host/1/a_s.png";
    const std::string second = "http://p.host/2/b_s.png";
    SpriteEx* sprite = makeSprite(first, engine::Size(100, 100));
    startSceneWith(sprite);
    sprite->setDownloadUrl(second);
    // refreshData is what moves the sprite on to the new URL while it is already in the scene;
    // both observer checks come after it.
    sprite->refreshData();
    EXPECT_FALSE(engine::NotificationCenter::shared().hasObserver(sprite, first));
    EXPECT_TRUE(engine::NotificationCenter::shared().hasObserver(sprite, second));
    // The first picture arriving late does not replace the second's place holder.
    http().complete(static_cast<size_t>(http().findUnanswered(first)), 200, pngBytes(10, 10));
    deliverHttp();
    EXPECT_EQ(shown(sprite), "player/default_s.png");
    http().complete(static_cast<size_t>(http().findUnanswered(second)), 200, pngBytes(10, 10));
    deliverHttp();
    EXPECT_EQ(shown(sprite), cacheDir() + "2_b_s.png");
    // The arriving picture is 10 wide and the destination 100, so the scale must be worked out
    // again, from 2 for the default to 10.
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 10);
}

TEST_F(PortraitSprite, VipBadgeSizesAndPlacesInDestinationUnits)
{
    // Makes 5 the own player, so that id 9 in the rows below is somebody else. Without VIP the own
    // player gets a grey badge, while another player gets none.
    DataManager::GetInstance()->self.userId = 5;
    // The badge picture is 40 x 20; the portrait is shown at 100 x 100.
    const struct
    {
        const char* what;
        std::function<void(SpriteEx*)> call;
        bool present;
        bool grey;
        engine::Rect box; // in the portrait's shown units
    } cases[] = {
        { "scaled, top-left", [](SpriteEx* s) { s->refreshVip(engine::Point(0, 0), 0.5f, true); }, true,
            false, engine::Rect(0, 90, 20, 10) },
        { "scaled, at a point", [](SpriteEx* s) { s->refreshVip(engine::Point(30, 40), 1.0f, true); }, true,
            false, engine::Rect(30, 40, 40, 20) },
        { "fitted, top-left", [](SpriteEx* s) { s->refreshVip(engine::Point(0, -1), true); }, true, false,
            engine::Rect(0, 84, 25, 16) },
        { "fitted, moved down", [](SpriteEx* s) { s->refreshVip(engine::Point(10, 60), true); }, true, false,
            engine::Rect(10, 44, 25, 16) },
        { "another player with VIP",
            [](SpriteEx* s) { s->refreshVip(engine::Point(1, 1), engine::Point(100, 100), 0.5f, true, 9); },
            true, false, engine::Rect(80, 90, 20, 10) },
        { "another player without VIP",
            [](SpriteEx* s) { s->refreshVip(engine::Point(1, 1), engine::Point(100, 100), 0.5f, false, 9); },
            false, false, engine::Rect() },
        { "the own player without VIP",
            [](SpriteEx* s) { s->refreshVip(engine::Point(0, 0), engine::Point(0, 0), 1.0f, false, 5); },
            true, true, engine::Rect(0, 0, 40, 20) },
    };
    // Heights count from the bottom. Scale 0.5 turns 40 x 20 into 20 x 10, so at the top left y is
    // 100 - 10 = 90. The fitted badge is 25 x 16, and a y of 60 places its upper edge: 60 - 16 =
    // 44. With anchor (1, 1) at (100, 100) the 20 x 10 badge starts at (80, 90).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteEx* sprite = makeSprite("", engine::Size(100, 100));
        startSceneWith(sprite);
        sprite->refreshVip(engine::Point(0, 0), 1.0f, true); // a badge that the call must replace
        c.call(sprite);
        engine::Sprite* badge = sprite->getVipSprite();
        // Stops the test on a mismatch, since the checks below depend on whether there is a badge.
        ASSERT_EQ(badge != nullptr, c.present);
        if (badge != nullptr) {
            EXPECT_EQ(dynamic_cast<QuenGraySprite*>(badge) != nullptr, c.grey);
            EXPECT_TRUE(badge->isVisible());
            EXPECT_EQ(badge->getZOrder(), SpriteEx::kVipZ);
            // Run once for each picture size. The box is compared in world units, so it holds only
            // if the badge makes up for the portrait's own scale.
            auto check = [&](const char* when) {
                SCOPED_TRACE(when);
                const engine::Rect box = badge->worldBoundingBox();
                EXPECT_NEAR(box.origin.x, c.box.origin.x, 0.01);
                EXPECT_NEAR(box.origin.y, c.box.origin.y, 0.01);
                EXPECT_NEAR(box.size.width, c.box.size.width, 0.01);
                EXPECT_NEAR(box.size.height, c.box.size.height, 0.01);
            };
            check("on the small default");
            // A picture of another size arrives: the badge keeps its place and size.
            sprite->setPictureFile("player/default_b.png");
            // Fits the new picture to the destination size; the portrait's scale goes from 2 to
            // 0.5 here, and the badge must not shrink with it.
            sprite->ruleSize();
            check("on the big default");
        }
        EXPECT_EQ(sprite->getChildByTag(SpriteEx::kVipTag) == nullptr, !c.present);
        // Exactly one child proves that the badge made before the call was replaced and not
        // covered by a second one. Without a badge, the earlier one must be gone as well.
        EXPECT_EQ(sprite->childCount(), c.present ? 1u : 0u);
        runningScene()->removeAllChildren();
        drainPool();
    }
}
