/*
 * Tests sprites, sprite batches, frame animation and nine-slice boxes against pictures in the test
 * package. The fixture marks one picture as missing and loads the frame list cards.plist before
 * each test, so frames such as card_1.png can be asked for by name. Most checks compare the
 * picture name, the texture rectangle and the content size, which have to change together whenever
 * a sprite gets a new picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EngineTestFixture.h"
#include "common/PictureProbes.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/AutoreleasePool.h"
#include "engine/ImageRegistry.h"
#include "engine/NineSliceSprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatch.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {
class SpriteFixture : public EngineTestFixture
{
protected:
    Setup setup() const override
    {
        Setup s;
        s.packageRoot = std::string(DICE_TEST_FIXTURES) + "/pictures";
        return s;
    }
    void SetUp() override
    {
        EngineTestFixture::SetUp();
        // A picture marked as missing gives no sprite. That differs from a file the package merely
        // lacks, for which Sprite::create still gives a sprite of 64 by 64.
        ImageRegistry::shared().addMissing("ui/missing.png");
        // If the list fails to load, the assertion ends SetUp and the test body does not run.
        ASSERT_TRUE(SpriteFrameCache::shared().loadList("cards.plist"));
    }
};
} // namespace

TEST_F(SpriteFixture, CreationFromFilesPiecesFramesAndCopies)
{
    Sprite* whole = Sprite::create("ui/button.png");
    struct Case {
        const char* what;
        Sprite* sprite;
        Size size;
        const char* picture;
        Rect rect;
    };
    // A null picture means that the name is not checked, as for the absolute path, which depends
    // on the machine. A sprite made from a frame reports the frame's name, not that of the sheet
    // it is cut from.
    const std::vector<Case> cases = {
        { "whole file", whole, { 120, 48 }, "ui/button.png", { 0, 0, 120, 48 } },
        { "absolute path", Sprite::create(std::string(DICE_TEST_FIXTURES) + "/pictures/ui/dice.png"), { 50, 60 },
            nullptr, { 0, 0, 50, 60 } },
        { "a cut piece", Sprite::create("cards.png", Rect(10, 20, 30, 40)), { 30, 40 }, "cards.png", { 10, 20, 30, 40 } },
        { "a frame by name", Sprite::createWithFrameName("card_1.png"), { 64, 128 }, "card_1.png", { 64, 0, 64, 128 } },
        { "a texture", Sprite::createWithTexture(TextureCache::shared().addImage("ui/button.png")), { 120, 48 },
            "ui/button.png", { 0, 0, 120, 48 } },
        { "a copy", Sprite::createCopy(Sprite::create("cards.png", Rect(1, 2, 3, 4))), { 3, 4 }, "cards.png", { 1, 2, 3, 4 } },
        { "art the package lacks", Sprite::create("ui/not_in_package.png"), { 64, 64 }, "ui/not_in_package.png",
            { 0, 0, 64, 64 } },
    };
    for (const Case& c : cases) {
        // The assertion stops the test before a null sprite is used in the checks below.
        ASSERT_NE(c.sprite, nullptr) << c.what;
        EXPECT_EQ(c.sprite->getContentSize(), c.size) << c.what;
        EXPECT_EQ(c.sprite->getTextureRect(), c.rect) << c.what;
        if (c.picture != nullptr) {
            EXPECT_EQ(pictureOf(c.sprite), c.picture) << c.what;
        }
    }
    EXPECT_EQ(whole->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(whole->getTexturePixelSize(), Size(120, 48));

    // A missing or unknown picture gives no sprite, so callers can skip it.
    EXPECT_EQ(Sprite::create("ui/missing.png"), nullptr);
    EXPECT_EQ(Sprite::create("ui/missing.png", Rect(0, 0, 1, 1)), nullptr);
    EXPECT_EQ(Sprite::createWithFrameName("no_such_frame.png"), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    // A sprite without a picture has nothing to copy, so the copy is null as well.
    EXPECT_EQ(Sprite::createCopy(Sprite::create()), nullptr);
}

TEST_F(SpriteFixture, ChangingThePictureKeepsTheContentSizeOnTheRectangle)
{
    Sprite* sprite = Sprite::createWithFrameName("card_back.png");
    // The sprite has no parent, so without this retain the drainPool call below could destroy it.
    // The release at the end is its counterpart.
    sprite->retain();

    sprite->setTexture(TextureCache::shared().addImage("ui/button.png"));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 120, 48)) << "a new texture shows whole";
    EXPECT_EQ(pictureOf(sprite), "ui/button.png");

    sprite->setTextureRect(Rect(0, 0, 60, 24));
    EXPECT_EQ(sprite->getContentSize(), Size(60, 24));

    // The frame brings its own size: the content goes from 60 by 24 to 64 by 128. The failed calls
    // below return false and change nothing.
    EXPECT_TRUE(sprite->setFrameName("card_1.png"));
    EXPECT_EQ(pictureOf(sprite), "card_1.png");
    EXPECT_EQ(sprite->getContentSize(), Size(64, 128));
    EXPECT_TRUE(sprite->isShowingFrame(SpriteFrameCache::shared().frame("card_1.png")));
    EXPECT_FALSE(sprite->setFrameName("nothing.png"));
    EXPECT_EQ(pictureOf(sprite), "card_1.png");

    EXPECT_FALSE(sprite->setPictureFile("ui/missing.png"));
    EXPECT_EQ(pictureOf(sprite), "card_1.png") << "a missing file leaves the picture as it was";
    EXPECT_TRUE(sprite->setPictureFile("ui/dice.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(50, 60));

    // The cache lets go of the texture; the sprite keeps showing it.
    Texture* dice = sprite->getTexture();
    EXPECT_TRUE(TextureCache::shared().remove("ui/dice.png"));
    TextureCache::shared().removeUnused();
    SpriteFrameCache::shared().removeAll();
    drainPool();
    // The caches and the pool have let go by now, so the sprite's own hold must keep the texture
    // alive. Reading its size through the old pointer depends on that.
    EXPECT_EQ(sprite->getTexture(), dice);
    EXPECT_EQ(dice->pixelSize(), Size(50, 60));
    sprite->release();
}

TEST_F(SpriteFixture, AnimateShowsFrameIFromIDelaysAndWorksInsideABatch)
{
    SpriteBatch* batch = SpriteBatch::create("cards.png", 2);
    ASSERT_NE(batch, nullptr);
    // The sprite starts without a picture and gets its first one from the animation.
    Sprite* sprite = Sprite::create();
    batch->addChild(sprite);
    startSceneWith(batch);
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 4; ++i) {
        // The frames are cut from the batch's own texture, as a batch draws its sprites from a
        // single one.
        SpriteFrame* f = SpriteFrame::create(batch->getTexture(), Rect(float(i * 10), 0, 10, 10));
        f->setName("f" + std::to_string(i));
        frames.push_back(f);
    }
    Animation* animation = Animation::create(frames, 0.25f);
    Animate* animate = Animate::create(animation);
    EXPECT_DOUBLE_EQ(animate->duration(), 1.0);
    sprite->runAction(animate);

    // At 1/35 s per step: frame i shows from the first step at or after i x 0.25 s.
    struct Expect {
        int step;
        const char* frame;
    };
    // The changes are due at 0.25, 0.5 and 0.75 s, which is 8.75, 17.5 and 26.25 steps, so they
    // show at steps 9, 18 and 27. Each pair in the table holds the first and last step of a frame.
    const std::vector<Expect> timeline = { { 1, "f0" }, { 8, "f0" }, { 9, "f1" }, { 17, "f1" }, { 18, "f2" },
        { 26, "f2" }, { 27, "f3" }, { 35, "f3" } };
    int at = 0;
    for (const Expect& e : timeline) {
        // The table counts steps from the start, so only the difference from the previous entry is
        // run.
        runFrames(e.step - at);
        at = e.step;
        EXPECT_EQ(pictureOf(sprite), e.frame) << "after step " << e.step;
    }
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u) << "done after frames x delay";
    runFrames(5);
    EXPECT_EQ(pictureOf(sprite), "f3") << "the last frame stays";
    EXPECT_EQ(sprite->getBatch(), batch);
}

TEST_F(SpriteFixture, BatchCapacityGrowsWithItsSprites)
{
    SpriteBatch* batch = SpriteBatch::create("cards.png", 2);
    EXPECT_EQ(batch->getCapacity(), 2u);
    for (int i = 0; i < 5; ++i) {
        batch->addChild(Sprite::create("cards.png", Rect(0, 0, 8, 8)));
    }
    // The capacity of 2 is a starting size, not a limit. How far it grows is left open, as long as
    // five sprites fit.
    EXPECT_GE(batch->getCapacity(), 5u);
    EXPECT_EQ(batch->spriteCount(), 5u);
    EXPECT_EQ(SpriteBatch::create("ui/missing.png", 4), nullptr);
}

TEST_F(SpriteFixture, NineSliceSizeIsThePreferredSizeAndKeepsTheOriginal)
{
    NineSliceSprite* box = NineSliceSprite::create("ui/button.png");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), Size(120, 48));
    box->setPreferredSize(Size(300, 90));
    EXPECT_EQ(box->getContentSize(), Size(300, 90));
    EXPECT_EQ(box->getOriginalSize(), Size(120, 48));
    // A third of 120 by 48 is 40 by 16, starting at 40,16. It is taken from the original size, not
    // from the preferred 300 by 90.
    EXPECT_EQ(box->centreSlice(), Rect(40, 16, 40, 16)) << "no insets: the middle third";
    // The rectangle gives the centre piece itself, not four margins: 10 + 100 leaves 10 of 120 at
    // the right, and 10 + 28 leaves 10 of 48 on the other axis.
    box->setInsets(Rect(10, 10, 100, 28));
    EXPECT_EQ(box->centreSlice(), Rect(10, 10, 100, 28));

    NineSliceSprite* piece = NineSliceSprite::create("cards.png", Rect(0, 0, 64, 32));
    EXPECT_EQ(piece->getOriginalSize(), Size(64, 32));
    EXPECT_EQ(NineSliceSprite::createWithFrameName("card_1.png")->getOriginalSize(), Size(64, 128));
    EXPECT_EQ(NineSliceSprite::create("ui/missing.png"), nullptr);
    EXPECT_NE(describeNode(box).find("preferred=300x90"), std::string::npos) << describeNode(box);
}
