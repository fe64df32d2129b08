/*
 * Follows pictures through the engine: size from the file header, registry lookup, texture cache,
 * sprite frame lists, frame cache and finally animations. The caches and the registry are
 * process-wide, so the fixture resets them before and after each test, points file access at the
 * test pictures and captures log lines for counting. Many checks depend on reference counts. A
 * frame holds its texture, an animation holds its frames, and the autorelease pool holds new
 * frames until it is drained, so the places where a test drains the pool decide what counts as
 * unused.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/PictureProbes.h"
#include "engine/Animation.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileAccess.h"
#include "engine/FrameList.h"
#include "engine/ImageHeader.h"
#include "engine/ImageRegistry.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "engine/XmlSaxReader.h"

using namespace engine;

namespace {

// Ends with a slash, so a package name can be appended to form the absolute path of the same file.
const std::string kPictures = std::string(DICE_TEST_FIXTURES) + "/pictures/";

std::vector<std::string> g_lines;
// The text is copied into a string, so the pointer need not outlive the call.
void captureLine(LogLevel, const char* line) { g_lines.push_back(line); }

class PictureFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Also done before the test, since tests outside this fixture may have used the same
        // shared objects.
        resetAll();
        FileAccess::shared().setPackageRoot(kPictures);
        g_lines.clear();
        // Installed after the reset, so messages from clearing old state are not captured.
        setLogSink(captureLine);
    }
    void TearDown() override
    {
        resetAll();
        setLogSink(nullptr);
        FileAccess::shared().setPackageRoot("");
    }
    static void resetAll()
    {
        // Frames hold textures, so the frame cache is emptied before the texture cache.
        SpriteFrameCache::shared().reset();
        TextureCache::shared().reset();
        ImageRegistry::shared().reset();
        // Comes last, so that objects the resets let go of, and which wait in the pool, are
        // destroyed as well.
        AutoreleasePool::shared().drain();
    }
    // Counts lines, not occurrences: a line that contains the text twice counts once.
    static size_t linesContaining(const std::string& part)
    {
        size_t n = 0;
        for (const std::string& l : g_lines) {
            n += l.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }
};

// Takes ints so that hex values and characters can stand in one list; each is cut to its low byte.
std::vector<unsigned char> bytes(std::initializer_list<int> list)
{
    std::vector<unsigned char> out;
    for (int b : list) {
        out.push_back(static_cast<unsigned char>(b));
    }
    return out;
}

// Builds the first 29 bytes of a PNG: 8 of signature, 4 of chunk length, 4 of chunk type and 13 of
// header data, with no checksum. The length and type can be overridden to make damaged headers,
// while the data always has 13 bytes.
std::vector<unsigned char> pngHeader(uint32_t w, uint32_t h, uint32_t chunkLength = 13, const char* type = "IHDR")
{
    std::vector<unsigned char> out = bytes({ 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A });
    // PNG stores numbers with the high byte first: 300 becomes 00 00 01 2C.
    auto be32 = [&out](uint32_t v) {
        // The counter must be signed, as the loop ends when it falls from 0 to -8.
        for (int s = 24; s >= 0; s -= 8) {
            out.push_back(static_cast<unsigned char>(v >> s));
        }
    };
    be32(chunkLength);
    // Copies exactly four characters, so type must have at least that many.
    out.insert(out.end(), type, type + 4);
    be32(w);
    be32(h);
    // Bit depth 8, colour type 6 (RGB with alpha), then default compression and filter and no
    // interlacing.
    out.insert(out.end(), { 8, 6, 0, 0, 0 });
    return out;
}

} // namespace

TEST(ImageHeaderTest, ReadsPngAndJpegSizesAndRefusesDamagedHeaders)
{
    // The start marker and an APP0 segment. Its length of 4 includes the two length bytes, so two
    // bytes of content follow.
    const std::vector<unsigned char> app0 = bytes({ 0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x4A, 0x46 });
    std::vector<unsigned char> jpeg = app0;
    // fill byte, then SOF2 (progressive): length 11, precision 8, height 300, width 400
    jpeg.insert(jpeg.end(), { 0xFF, 0xFF, 0xC2, 0x00, 0x0B, 0x08, 0x01, 0x2C, 0x01, 0x90, 0x03, 0x01, 0x22, 0x00 });
    // The segment claims 0x4000 bytes but one byte follows its length, so a reader that skips by
    // length would leave the buffer.
    std::vector<unsigned char> jpegPastEnd = app0;
    jpegPastEnd.insert(jpegPastEnd.end(), { 0xFF, 0xE1, 0x40, 0x00, 0x01 });
    // Marker C4 lies among the frame header markers C0 to CF but starts a Huffman table. Its
    // content is laid out so that a reader taking it for a frame header would report 400 x 300.
    std::vector<unsigned char> jpegHuffmanOnly = app0;
    jpegHuffmanOnly.insert(jpegHuffmanOnly.end(), { 0xFF, 0xC4, 0x00, 0x07, 0x00, 0x01, 0x2C, 0x01, 0x90 });
    std::vector<unsigned char> shortPng = pngHeader(10, 10);
    // Twenty bytes end right after the width, so the height is missing.
    shortPng.resize(20);

    struct Case {
        const char* what;
        std::vector<unsigned char> data;
        bool ok;
        Size size;
        ImageHeader::Format format;
    };
    const std::vector<Case> cases = {
        { "png", pngHeader(120, 48), true, { 120, 48 }, ImageHeader::Format::Png },
        { "jpeg after an app segment", jpeg, true, { 400, 300 }, ImageHeader::Format::Jpeg },
        { "png cut in its header", shortPng, false, {}, ImageHeader::Format::Unknown },
        { "png with zero width", pngHeader(0, 10), false, {}, ImageHeader::Format::Unknown },
        { "png with an absurd height", pngHeader(10, 0x7FFFFFFF), false, {}, ImageHeader::Format::Unknown },
        { "png whose first chunk is not the header", pngHeader(10, 10, 13, "IDAT"), false, {}, ImageHeader::Format::Unknown },
        { "png header chunk of the wrong length", pngHeader(10, 10, 12), false, {}, ImageHeader::Format::Unknown },
        { "jpeg segment running past the end", jpegPastEnd, false, {}, ImageHeader::Format::Unknown },
        { "jpeg huffman table is not a frame header", jpegHuffmanOnly, false, {}, ImageHeader::Format::Unknown },
        { "text", bytes({ 'h', 'e', 'l', 'l', 'o' }), false, {}, ImageHeader::Format::Unknown },
        { "empty", {}, false, {}, ImageHeader::Format::Unknown },
    };
    for (const Case& c : cases) {
        Size size;
        // Starts as a valid format, so the refused cases show that the reader sets Unknown itself.
        ImageHeader::Format format = ImageHeader::Format::Png;
        EXPECT_EQ(ImageHeader::readSize(c.data.data(), c.data.size(), size, &format), c.ok) << c.what;
        EXPECT_EQ(format, c.format) << c.what;
        if (c.ok) {
            // The size is compared on success only; for refused data nothing is promised about it.
            EXPECT_EQ(size, c.size) << c.what;
        }
    }
}

TEST_F(PictureFixture, RegistryLookupOrderMissingRegisteredHeaderDefaultPlaceholder)
{
    ImageRegistry& registry = ImageRegistry::shared();
    registry.registerImage("ui/registered.png", Size(300, 200));
    registry.registerImage("ui/button.png", Size(1, 1)); // a registration beats the file's header
    registry.addMissing("ui/dice.png");                  // the missing list beats the file
    // Applies to ui/notes.png but not to ui/absent.png, which gets the placeholder's own 64 x 64.
    registry.setDefaultSize(Size(32, 16));

    struct Case {
        const char* path;
        ImageRegistry::Source source;
        Size size;
    };
    const std::vector<Case> cases = {
        { "ui/dice.png", ImageRegistry::Source::Missing, {} },
        { "ui/registered.png", ImageRegistry::Source::Registered, { 300, 200 } },
        { "ui/button.png", ImageRegistry::Source::Registered, { 1, 1 } },
        { "cards.png", ImageRegistry::Source::Header, { 256, 128 } },
        { "ui/notes.png", ImageRegistry::Source::Default, { 32, 16 } },
        { "ui/absent.png", ImageRegistry::Source::Placeholder, { 64, 64 } },
        { "", ImageRegistry::Source::None, {} },
    };
    // The order shows where two sources compete: ui/button.png has a 120 x 48 header but reports
    // the registered 1 x 1, and ui/dice.png is a usable picture but counts as missing.
    for (const Case& c : cases) {
        const ImageRegistry::Lookup found = registry.lookup(c.path);
        EXPECT_EQ(found.source, c.source) << c.path;
        EXPECT_EQ(found.pixels, c.size) << c.path;
    }
    // Absolute paths of package files are the same names.
    EXPECT_EQ(registry.lookup(kPictures + "ui/dice.png").source, ImageRegistry::Source::Missing);
    EXPECT_EQ(registry.lookup(kPictures + "ui/registered.png").pixels, Size(300, 200));
}

TEST_F(PictureFixture, PictureMissingFromThePackageGetsThePlaceholderAndOneDebugLine)
{
    Texture* first = TextureCache::shared().addImage("ui/absent.png");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isPlaceholder());
    EXPECT_EQ(first->pixelSize(), Size(64, 64));
    // With the texture dropped and the pool drained, the next request has to load again. The
    // single log line shows that the notice is remembered apart from the cache.
    TextureCache::shared().removeAll();
    AutoreleasePool::shared().drain();
    ASSERT_NE(TextureCache::shared().addImage("ui/absent.png"), nullptr);
    EXPECT_EQ(linesContaining("ui/absent.png"), 1u);

    // With the placeholder off (or the name on the missing list) the picture does not exist.
    ImageRegistry::shared().setPlaceholderForMissingFiles(false);
    // Uses a name not requested before, so a texture cached earlier cannot answer.
    EXPECT_EQ(TextureCache::shared().addImage("ui/other.png"), nullptr);
    ImageRegistry::shared().addMissing("ui/listed.png");
    // Placeholders are on again, so the null result below comes from the missing list alone.
    ImageRegistry::shared().setPlaceholderForMissingFiles(true);
    EXPECT_EQ(TextureCache::shared().addImage("ui/listed.png"), nullptr);
}

TEST_F(PictureFixture, TextureCacheGivesOneTexturePerFileAndRemovalKeepsHoldersWorking)
{
    TextureCache& cache = TextureCache::shared();
    Texture* button = cache.addImage("ui/button.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->pixelSize(), Size(120, 48));
    EXPECT_EQ(cache.addImage("ui/button.png"), button);
    EXPECT_EQ(cache.addImage(kPictures + "ui/button.png"), button) << "absolute and package paths are one file";

    button->retain(); // a sprite's hold
    EXPECT_TRUE(cache.remove("ui/button.png"));
    // Lets go of whatever the pool still holds, so the count of 1 below is the test's own
    // reference.
    AutoreleasePool::shared().drain();
    EXPECT_EQ(cache.find("ui/button.png"), nullptr);
    EXPECT_EQ(button->retainCount(), 1u);
    EXPECT_EQ(button->pixelSize(), Size(120, 48));
    Texture* reloaded = cache.addImage("ui/button.png");
    // The old texture is still alive, so the new one cannot have reused its address and the
    // comparison is reliable. That is why the release comes after it.
    EXPECT_NE(reloaded, button);
    button->release();
    EXPECT_FALSE(cache.remove("ui/never.png"));
}

TEST_F(PictureFixture, RemoveUnusedTexturesKeepsThoseHeldIncludingByObjectsWaitingInThePool)
{
    TextureCache& cache = TextureCache::shared();
    cache.addImage("ui/button.png");
    cache.addImage("ui/dice.png");
    cache.addImage("cards.png");
    // A frame of dice.png, already let go but still waiting in the release pool (a removed sprite).
    SpriteFrame* pending = SpriteFrame::create("ui/dice.png");
    ASSERT_NE(pending, nullptr);
    SpriteFrame* held = SpriteFrame::create("cards.png", Rect(0, 0, 10, 10));
    held->retain();

    // Only the button goes: nothing but the cache holds it. The cards texture is held through the
    // retained frame.
    EXPECT_EQ(cache.removeUnused(), 1u);
    // The names come in the order they were added, not sorted.
    EXPECT_EQ(cache.names(), (std::vector<std::string> { "ui/dice.png", "cards.png" }));
    AutoreleasePool::shared().drain(); // the waiting frame goes
    // Draining destroyed the waiting frame and with it the last outside hold on the dice texture.
    // The pending pointer must not be used from here on.
    EXPECT_EQ(cache.removeUnused(), 1u);
    EXPECT_EQ(cache.names(), (std::vector<std::string> { "cards.png" }));
    held->release();
}

TEST(FrameListTest, ParsesOurSubsetAndRefusesWhatIsOutsideIt)
{
    struct Case {
        const char* what;
        const char* text;
        bool ok;
        size_t frames;
        size_t skipped;
        const char* sheet;
    };
    // A bad rectangle costs just its own frame: in that case a has three numbers, b a negative
    // width, c five numbers and d is not a number, so four are skipped, e remains and the parse
    // succeeds. A fault in the structure refuses the whole list.
    const std::vector<Case> cases = {
        { "frames with a sheet and ignored keys",
            "<plist><dict><key>sheet</key><string>s.png</string><key>n</key><integer>3</integer>"
            "<key>list</key><array><string>x</string></array>"
            "<key>frames</key><dict><key>a</key><string>1 2 3 4</string><key>b</key><string>0,0,5,6</string>"
            "</dict></dict></plist>",
            true, 2, 0, "s.png" },
        { "a dict without the plist element", "<dict><key>frames</key><dict><key>a</key><string>0 0 1 1</string></dict></dict>",
            true, 1, 0, "" },
        { "bad rectangles are skipped",
            "<dict><key>frames</key><dict><key>a</key><string>0 0 1</string><key>b</key><string>0 0 -1 1</string>"
            "<key>c</key><string>0 0 1 1 1</string><key>d</key><string>nan 0 1 1</string>"
            "<key>e</key><string>0 0 2 2</string></dict></dict>",
            true, 1, 4, "" },
        { "a repeated name keeps the later rectangle",
            "<dict><key>frames</key><dict><key>a</key><string>0 0 1 1</string><key>a</key><string>0 0 2 2</string></dict></dict>",
            true, 1, 0, "" },
        { "not XML", "frames: a", false, 0, 0, "" },
        { "cut short", "<plist><dict><key>frames</key><dict><key>a</key><string>0 0 1 1</str", false, 0, 0, "" },
        { "an element outside the subset", "<plist><dict><key>frames</key><data>AAAA</data></dict></plist>", false, 0, 0, "" },
        { "a value without a key", "<dict><string>x</string></dict>", false, 0, 0, "" },
        { "two keys in a row", "<dict><key>a</key><key>b</key><string>x</string></dict>", false, 0, 0, "" },
        { "a key in an array", "<dict><key>a</key><array><key>b</key></array></dict>", false, 0, 0, "" },
        { "markup in a text value", "<dict><key>a</key><string><dict/></string></dict>", false, 0, 0, "" },
        { "no dict", "<plist></plist>", false, 0, 0, "" },
        { "two roots under plist", "<plist><dict/><dict/></plist>", false, 0, 0, "" },
    };
    for (const Case& c : cases) {
        FrameList list;
        std::string error;
        EXPECT_EQ(FrameList::parse(c.text, std::strlen(c.text), list, &error), c.ok) << c.what << ": " << error;
        // Refused texts expect no frames, no skipped names and no sheet, so a failed parse must
        // not hand back partial results.
        EXPECT_EQ(list.frames.size(), c.frames) << c.what;
        EXPECT_EQ(list.skipped.size(), c.skipped) << c.what;
        EXPECT_EQ(list.sheet, c.sheet) << c.what;
    }
    // Parsed again because the table compares counts, which cannot tell which of the two
    // rectangles was kept.
    FrameList repeated;
    const char* text = "<dict><key>frames</key><dict><key>a</key><string>0 0 1 1</string><key>a</key><string>0 0 2 2</string></dict></dict>";
    ASSERT_TRUE(FrameList::parse(text, std::strlen(text), repeated));
    EXPECT_EQ(repeated.frames[0].rect, Rect(0, 0, 2, 2));

    // Without a sheet name the list's own name is used with .png. A relative sheet is looked up
    // beside the list, and an absolute one is left as it is.
    EXPECT_EQ(FrameList::sheetPath("ui/cards.plist", ""), "ui/cards.png");
    EXPECT_EQ(FrameList::sheetPath("ui/cards.plist", "sheet.png"), "ui/sheet.png");
    EXPECT_EQ(FrameList::sheetPath("ui/cards.plist", "/abs/sheet.png"), "/abs/sheet.png");
    EXPECT_EQ(FrameList::sheetPath("cards", ""), "cards.png");
}

TEST(FrameListTest, GivesTheSameFramesWhenTheReaderSplitsText)
{
    // The character references decode to "frames" and "a&b". They and the rectangle must be put
    // together from pieces before they are compared or parsed.
    const char* text = "<dict><key>fr&#97;mes</key><dict><key>a&amp;b</key><string>10 20 30 40</string></dict></dict>";
    XmlSaxReader::setTextSplitting({ true, 1 });
    FrameList list;
    const bool ok = FrameList::parse(text, std::strlen(text), list);
    // The setting is global, so it is restored before the assertion: a failing ASSERT_TRUE leaves
    // the test at once and would leave splitting on for later ones.
    XmlSaxReader::setTextSplitting({});
    ASSERT_TRUE(ok);
    ASSERT_EQ(list.frames.size(), 1u);
    EXPECT_EQ(list.frames[0].name, "a&b");
    EXPECT_EQ(list.frames[0].rect, Rect(10, 20, 30, 40));
}

TEST_F(PictureFixture, FrameCacheLoadsAListOnceAndLaterFramesReplaceEarlierOnes)
{
    SpriteFrameCache& frames = SpriteFrameCache::shared();
    ASSERT_TRUE(frames.loadList("cards.plist"));
    EXPECT_EQ(frames.frameNames(), (std::vector<std::string> { "card_1.png", "card_back.png" }));
    // The bad frame is left out of the names above, yet the list as a whole still loads.
    EXPECT_EQ(linesContaining("card_bad.png"), 1u) << "the bad frame is named in a warning";
    SpriteFrame* back = frames.frame("card_back.png");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->rect(), Rect(0, 0, 64, 128));
    EXPECT_EQ(back->texture()->name(), "cards.png");
    EXPECT_EQ(frames.frame("card_1.png")->rect(), Rect(64, 0, 64, 128));
    EXPECT_EQ(frames.frame("nothing.png"), nullptr);

    // A frame registered by hand under a list's name survives loading that list again.
    frames.addFrame(SpriteFrame::create("ui/dice.png"), "card_back.png");
    // The list is already loaded, so this succeeds without adding its frames again and the
    // hand-made one stays.
    EXPECT_TRUE(frames.loadList("cards.plist"));
    EXPECT_EQ(frames.frame("card_back.png")->texture()->name(), "ui/dice.png");

    // Another list with the same frame name replaces it; its sheet defaults to its own name.
    ASSERT_TRUE(frames.loadList("ui/more.plist"));
    // Unlike repeating a loaded list, loading a different one overwrites: card_1.png changes from
    // (64, 0, 64, 128) to (0, 0, 10, 10).
    EXPECT_EQ(frames.frame("card_1.png")->rect(), Rect(0, 0, 10, 10));
    EXPECT_EQ(frames.frame("dot.png")->texture()->name(), "ui/more.png");
    // A sheet absent from the package still loads, as the placeholder; only a sheet on the missing
    // list makes loading fail.
    EXPECT_TRUE(frames.frame("dot.png")->texture()->isPlaceholder());
}

TEST_F(PictureFixture, FrameCacheRefusesBrokenListsAndMissingSheetsWithoutAddingAnything)
{
    SpriteFrameCache& frames = SpriteFrameCache::shared();
    EXPECT_FALSE(frames.loadList("absent.plist"));
    EXPECT_FALSE(frames.loadList("ui/notes.png")) << "not a frame list";
    ImageRegistry::shared().addMissing("cards.png");
    EXPECT_FALSE(frames.loadList("cards.plist"));
    // A failed load must not mark the list as loaded, or the later attempt with another sheet
    // would be skipped.
    EXPECT_FALSE(frames.isListLoaded("cards.plist"));
    // The cast selects the overload that takes a texture; a null one is refused.
    EXPECT_FALSE(frames.loadList("cards.plist", static_cast<Texture*>(nullptr)));
    EXPECT_EQ(frames.count(), 0u);
    // The same list with a sheet given explicitly.
    EXPECT_TRUE(frames.loadList("cards.plist", "ui/button.png"));
    EXPECT_EQ(frames.frame("card_1.png")->texture()->name(), "ui/button.png");
}

TEST_F(PictureFixture, RemovingFramesForgetsTheirListsAndNeverBreaksHolders)
{
    SpriteFrameCache& frames = SpriteFrameCache::shared();
    ASSERT_TRUE(frames.loadList("cards.plist"));
    SpriteFrame* back = frames.frame("card_back.png");
    Animation* animation = Animation::create({ back }, 0.1f);
    // Must come before the drain, which would otherwise destroy the animation and free the frame
    // it holds.
    animation->retain();
    AutoreleasePool::shared().drain(); // a frame later: the new frames are held by the cache alone

    // Unused: only card_1 goes; its list then counts as not loaded, so a reload brings it back.
    EXPECT_EQ(frames.removeUnused(), 1u);
    EXPECT_EQ(frames.frame("card_1.png"), nullptr);
    EXPECT_FALSE(frames.isListLoaded("cards.plist"));
    // Reloading builds new frames for both names, so the animation now holds an older
    // card_back.png than the cache.
    ASSERT_TRUE(frames.loadList("cards.plist"));
    EXPECT_NE(frames.frame("card_1.png"), nullptr);
    EXPECT_EQ(frames.removeUnused(), 0u) << "frames made this frame wait in the pool, so they count as held";

    // All: the lists are forgotten too.
    frames.removeAll();
    // Empties the cache of sheets too, so the load below creates a new texture while the animation
    // keeps the old one.
    TextureCache::shared().removeAll();
    AutoreleasePool::shared().drain();
    EXPECT_EQ(frames.count(), 0u);
    EXPECT_TRUE(frames.loadedLists().empty());
    ASSERT_TRUE(frames.loadList("cards.plist"));
    // Loaded lists are recorded by absolute path although the list was requested by its package
    // name.
    EXPECT_EQ(dumpFrameCache(), "card_1.png\ncard_back.png\nlist " + kPictures + "cards.plist\n");
    EXPECT_EQ(dumpTextureCache(), "cards.png\n");

    // The animation still holds the first frame and its sheet.
    ASSERT_EQ(animation->frameCount(), 1u);
    EXPECT_EQ(animation->frames()[0]->rect(), Rect(0, 0, 64, 128));
    EXPECT_EQ(animation->frames()[0]->texture()->pixelSize(), Size(256, 128));
    // The old frame is still alive, so different addresses prove that the cache holds a newly
    // built one.
    EXPECT_NE(animation->frames()[0], frames.frame("card_back.png"));
    animation->release();
}

TEST_F(PictureFixture, AnimationsFromFilesAndFrameNamesLeaveOutWhatIsMissing)
{
    ImageRegistry::shared().addMissing("ui/gone.png");
    Animation* fromFiles = Animation::createFromFiles({ "ui/dice.png", "ui/gone.png", "ui/button.png" }, 0.25f);
    ASSERT_NE(fromFiles, nullptr);
    // The missing file leaves no gap: the button moves up to index 1, and the duration is 2 x 0.25
    // = 0.5 rather than 0.75.
    ASSERT_EQ(fromFiles->frameCount(), 2u);
    EXPECT_EQ(fromFiles->frames()[1]->rect(), Rect(0, 0, 120, 48)) << "a file frame is the whole picture";
    EXPECT_FLOAT_EQ(fromFiles->duration(), 0.5f);

    ASSERT_TRUE(SpriteFrameCache::shared().loadList("cards.plist"));
    Animation* fromNames = Animation::createFromFrameNames({ "card_1.png", "nope.png", "card_back.png" }, 0.1f);
    // An unknown frame name is dropped in the same way, and the others keep their order.
    ASSERT_EQ(fromNames->frameCount(), 2u);
    EXPECT_EQ(fromNames->frames()[0]->name(), "card_1.png");
    EXPECT_EQ(Animation::create({}, -1.0f), nullptr);
}
