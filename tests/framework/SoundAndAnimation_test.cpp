/*
 * Checks sounds, frame animations and menu-item helpers without anything being heard or seen.
 * Sound calls are read back from a recording sound system, and the picture a node shows is
 * identified by its name. The animation tests run time forward and look just before and after the
 * end of a run, at the frame shown, at whether the sprite is still there and at how often the
 * callback ran. They pin down one meaning of the repeat argument for both animation managers: 0
 * plays once and stays, a count up to 999 removes the sprite after that many runs, and a larger
 * number loops forever.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EngineTestFixture.h"
#include "common/PictureProbes.h"
#include "engine/Animation.h"
#include "engine/Node.h"
#include "engine/RecordingSoundSystem.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatch.h"
#include "engine/SpriteMenuItem.h"
#include "framework/AnimationManager.h"
#include "framework/FontHepler.h"
#include "framework/FuncHelper.h"
#include "framework/MusicManager.h"
#include "framework/SimpleAnimationManager.h"

namespace {

using Kind = engine::RecordingSoundSystem::Kind;

const std::string kFx = "animations/fx";

class SoundAndAnimation : public EngineTestFixture
{
protected:
    // The recorder logs full paths, so expected names are put under the fixture folder fixed at
    // build time.
    std::string packagePath(const std::string& name) const { return std::string(DICE_TEST_FIXTURES) + "/" + name; }

    // A 4-frame animation at 0.1 s a frame (0.4 s a run), started in a scene.
    engine::SpriteBatch* startSpark(int times, std::function<void()> callback = nullptr)
    {
        engine::SpriteBatch* batch = AnimationManager::GetInstance()->createAnimation(
            kFx, "spark", 4, 0.1f, engine::Point(100, 50), times, std::move(callback));
        // A null batch is handed back without starting a scene, so callers check the result before
        // using it. The animated sprite is a child of the batch, which is why the tests tell its
        // removal from the batch's child count.
        if (batch != nullptr) {
            startSceneWith(batch);
        }
        return batch;
    }
};

TEST_F(SoundAndAnimation, MusicSlotsAndEffectsPlayTheirPackageFiles)
{
    MusicManager* music = MusicManager::GetInstance();
    music->playMusic(2);
    music->playMusic(9);
    music->playMusic(10);
    music->playMusic(-1);
    EXPECT_TRUE(sound().plays().empty()) << "empty and unknown slots play nothing";

    // Music loops although the caller passes no loop flag; effects, in contrast, take theirs as an
    // argument.
    music->playMusic(0);
    ASSERT_EQ(1u, sound().plays().size());
    EXPECT_EQ(Kind::MusicPlay, sound().plays()[0].kind);
    EXPECT_EQ(packagePath("music/music_ground01.mp3"), sound().plays()[0].path);
    EXPECT_TRUE(sound().plays()[0].loop);

    // Clears the music entry so that the loop over the plays below sees effects alone.
    sound().clearLog();
    for (int index : { 0, 1, 2, 3, MusicManager::kClickEffect }) {
        // A handle of 0 means that nothing was played, so a real effect must return something
        // else.
        EXPECT_NE(0u, music->playEffect(index, false));
    }
    for (const auto& play : sound().plays()) {
        EXPECT_EQ(packagePath("music/sound_click.mp3"), play.path) << "0, 1, 2, 3 and 5 are the same click";
        EXPECT_FALSE(play.loop);
    }

    sound().clearLog();
    // The count itself is the first index past the end. Both this and -1 must return 0 and leave
    // no trace in the log.
    EXPECT_EQ(0u, music->playEffect(MusicManager::kEffectCount, false));
    EXPECT_EQ(0u, music->playEffect(-1, false));
    EXPECT_TRUE(sound().plays().empty());

    // A looping effect does not end by itself, so its handle is kept to stop it.
    const unsigned int drink = music->playEffect(30, true);
    EXPECT_EQ(packagePath("music/drink.mp3"), sound().plays().back().path);
    EXPECT_TRUE(sound().plays().back().loop);
    music->stopEffect(drink);
    EXPECT_EQ(Kind::EffectStop, sound().log().back().kind);
    EXPECT_EQ(drink, sound().log().back().handle);
    // The empty check has to come first, because calling back() on an empty list is undefined.
    EXPECT_TRUE(sound().activeEffects().empty() || sound().activeEffects().back() != drink);

    // The two volumes differ, so a single value shared by music and effects would be noticed.
    music->setMusicVolume(0.25f);
    music->setEffectVolume(0.5f);
    EXPECT_FLOAT_EQ(0.25f, music->getMusicVolume());
    EXPECT_FLOAT_EQ(0.5f, music->getEffectVolume());

    sound().clearLog();
    music->playEnterBtnEffect();
    music->playExitBtnEffect();
    music->playShowBtnEffect();
    music->playCloseBtnEffect();
    // The whole log is checked and not just the plays, since it also records calls such as stops:
    // these four functions must not reach the sound system at all.
    EXPECT_TRUE(sound().log().empty());
}

TEST_F(SoundAndAnimation, EveryLabelUsesTheSystemFont)
{
    EXPECT_EQ("黑体", FontHepler::getLbFontName());
    // Both calls must hand out the same object.
    EXPECT_EQ(FontHepler::GetInstance(), FontHepler::GetInstance());
}

TEST_F(SoundAndAnimation, FrameAnimationRepeatRules)
{
    // Once: the sprite stays on its last frame.
    engine::SpriteBatch* once = startSpark(0);
    ASSERT_NE(nullptr, once);
    ASSERT_EQ(1u, once->childCount());
    engine::Node* sprite = once->firstChild();
    EXPECT_EQ("spark1.png", pictureOf(sprite));
    EXPECT_FLOAT_EQ(100, sprite->getPositionX());
    // At 0.1 s a frame, 0.25 s is halfway through the third frame.
    runSeconds(0.25);
    EXPECT_EQ("spark3.png", pictureOf(sprite));
    // The time now totals 1.25 s, far past the single run of 0.4 s, so the sprite must be resting
    // on frame 4 with no action left.
    runSeconds(1.0);
    ASSERT_EQ(1u, once->childCount());
    EXPECT_EQ("spark4.png", pictureOf(sprite));
    EXPECT_EQ(0u, sprite->numberOfRunningActions());

    // Above 999: forever.
    engine::SpriteBatch* forever = startSpark(1000);
    ASSERT_NE(nullptr, forever);
    runSeconds(10.0);
    ASSERT_EQ(1u, forever->childCount());
    EXPECT_EQ(1u, forever->firstChild()->numberOfRunningActions());

    // 999 is still a count: three runs, then the sprite goes and the callback runs once.
    for (int times : { 3, 999 }) {
        int calls = 0;
        // The callback holds a reference to the counter, which lives for this pass of the loop.
        engine::SpriteBatch* counted = startSpark(times, [&calls]() { ++calls; });
        ASSERT_NE(nullptr, counted);
        const double runs = times;
        // Stops 0.1 s short of the end, and the next step goes 0.1 s past it. For 3 runs that is
        // 1.1 s and then 1.3 s around the end at 1.2 s; for 999 runs it is 399.5 s and 399.7 s
        // around 399.6 s.
        runSeconds(runs * 0.4 - 0.1);
        EXPECT_EQ(1u, counted->childCount()) << times << " runs not over yet";
        EXPECT_EQ(0, calls);
        runSeconds(0.2);
        EXPECT_EQ(0u, counted->childCount()) << times;
        EXPECT_EQ(1, calls) << times;
        // Two more seconds show that the callback does not fire a second time.
        runSeconds(2.0);
        EXPECT_EQ(1, calls);
    }

    // Counted without a callback: the sprite still goes.
    engine::SpriteBatch* quiet = startSpark(1);
    ASSERT_NE(nullptr, quiet);
    runSeconds(0.5);
    EXPECT_EQ(0u, quiet->childCount());
}

TEST_F(SoundAndAnimation, MissingAnimationFilesGiveNothing)
{
    // The arguments are otherwise usable, so it is the missing sheet that yields null.
    EXPECT_EQ(nullptr, AnimationManager::GetInstance()->createAnimation(
                           kFx, "nosuch", 4, 0.1f, engine::Point(), 0, nullptr));
    // No frames asked for.
    EXPECT_EQ(nullptr, AnimationManager::GetInstance()->createAnimation(
                           kFx, "spark", 0, 0.1f, engine::Point(), 0, nullptr));
}

TEST_F(SoundAndAnimation, SheetAndFrameNamesGivenApart)
{
    // "twinkle.plist" names the frames "tw1.png" to "tw3.png" of the sheet "spark.png".
    engine::Node* root = engine::Node::create();
    startSceneWith(root);
    int calls = 0;
    // This overload takes the sheet's list and the frame prefix separately: "twinkle" picks the
    // list, and "tw" with a number from 1 to 3 picks the frames.
    engine::SpriteBatch* batch = AnimationManager::GetInstance()->createAnimation(
        kFx, "twinkle", "tw", 3, 0.1f, engine::Point(7, 8), 1, [&calls]() { ++calls; });
    ASSERT_NE(nullptr, batch);
    // The sprite already sits in the batch when it is returned, but the caller has to add the
    // batch to a scene for it to play.
    root->addChild(batch);
    ASSERT_EQ(1u, batch->childCount());
    EXPECT_EQ("tw1.png", pictureOf(batch->firstChild()));
    EXPECT_FLOAT_EQ(7, batch->firstChild()->getPositionX());
    // One run is 3 x 0.1 = 0.3 s, so at 0.5 s it is over.
    runSeconds(0.5);
    EXPECT_EQ(0u, batch->childCount());
    EXPECT_EQ(1, calls);

    // The same list through the other manager, which takes no callback. Repeat 0 leaves the sprite
    // on the last frame, tw3.
    engine::SpriteBatch* room = SimpleAnimationManager::GetInstance()->createAnimation(
        kFx, "twinkle", "tw", 3, 0.1f, engine::Point(), 0);
    ASSERT_NE(nullptr, room);
    root->addChild(room);
    runSeconds(0.5);
    ASSERT_EQ(1u, room->childCount());
    EXPECT_EQ("tw3.png", pictureOf(room->firstChild()));

    // The list holds no frames under the sheet's own name.
    EXPECT_EQ(nullptr, AnimationManager::GetInstance()->createAnimation(
                           kFx, "twinkle", 3, 0.1f, engine::Point(), 0, nullptr));
}

TEST_F(SoundAndAnimation, AnimationFromSinglePicturesTakesTheFilesBelowTheCount)
{
    // A count of 4 takes glow1.png to glow3.png.
    engine::Animation* animation = AnimationManager::GetInstance()->createAnimationFree(kFx, "glow", 4, 0.2f);
    ASSERT_NE(nullptr, animation);
    // Here the count is an exclusive bound, unlike for sheets, where a count of 4 includes
    // spark4.png. Three pictures at 0.2 s give the 0.6 s checked next.
    EXPECT_EQ(3u, animation->frameCount());
    EXPECT_FLOAT_EQ(0.6f, animation->duration());
}

TEST_F(SoundAndAnimation, RoomAnimationsFollowTheSameRepeatRules)
{
    SimpleAnimationManager* maker = SimpleAnimationManager::GetInstance();
    engine::Node* root = engine::Node::create();
    startSceneWith(root);
    engine::SpriteBatch* sheet = maker->createAnimation(kFx, "spark", 4, 0.1f, engine::Point(10, 20), 2);
    ASSERT_NE(nullptr, sheet);
    root->addChild(sheet);
    ASSERT_EQ(1u, sheet->childCount());
    EXPECT_EQ("spark1.png", pictureOf(sheet->firstChild()));
    // Two runs end at 0.8 s.
    runSeconds(0.9);
    EXPECT_EQ(0u, sheet->childCount()) << "two runs, then the sprite goes";

    // Single pictures: 0.2 s a frame, three pictures a run.
    struct Case
    {
        int repeat;
        bool keptAfterTwoSeconds;
        // Compared just for the cases in which the sprite is kept.
        size_t actionsLeft;
    };
    // A run takes 0.6 s, so by 2 s repeat 0 has rested since 0.6 s, repeat 2 was removed at 1.2 s
    // and repeat 1000 is still playing.
    for (const Case& c : { Case { 0, true, 0 }, Case { 2, false, 0 }, Case { 1000, true, 1 } }) {
        // This call returns the animated sprite itself and no batch, so each case gets its own
        // parent, whose child count tells whether that sprite is still there.
        engine::Node* holder = engine::Node::create();
        root->addChild(holder);
        engine::Sprite* sprite = maker->createAnimationFree(kFx, "glow", 4, 0.2f, engine::Point(5, 6), c.repeat);
        ASSERT_NE(nullptr, sprite) << c.repeat;
        holder->addChild(sprite);
        EXPECT_FLOAT_EQ(5, sprite->getPositionX());
        runSeconds(2.0);
        EXPECT_EQ(c.keptAfterTwoSeconds ? 1u : 0u, holder->childCount()) << c.repeat;
        // A removed sprite may already have been freed, so the pointer is used again only when the
        // sprite was kept.
        if (c.keptAfterTwoSeconds) {
            EXPECT_EQ(c.actionsLeft, sprite->numberOfRunningActions()) << c.repeat;
        }
    }
    // With an exclusive bound of 1 no file number qualifies, and the result is null.
    EXPECT_EQ(nullptr, maker->createAnimationFree(kFx, "glow", 1, 0.2f, engine::Point(), 0)) << "no pictures";
}

TEST_F(SoundAndAnimation, MenuItemGreysOutUnlessItHasADisabledPicture)
{
    const std::string picture = "pictures/ui/button.png";
    auto* plain = engine::SpriteMenuItem::create(engine::Sprite::create(picture), engine::Sprite::create(picture));
    ASSERT_NE(nullptr, plain);
    engine::Node* caption = engine::Node::create();
    // The caption is an extra child of the item, there to show that greying covers more than the
    // item's own picture.
    plain->addChild(caption);
    startSceneWith(plain);

    FuncHelper::setMenuItemEnable(plain, false);
    EXPECT_FALSE(plain->isEnabled());
    EXPECT_EQ(engine::Color3B(131, 131, 131), plain->getNormalPicture()->getColor());
    EXPECT_EQ(engine::Color3B(131, 131, 131), caption->getColor());
    FuncHelper::setMenuItemEnable(plain, true);
    EXPECT_TRUE(plain->isEnabled());
    // Enabling must bring back full white on both the picture and the caption, or the item would
    // stay dark after its first disabling.
    EXPECT_EQ(engine::Color3B(255, 255, 255), plain->getNormalPicture()->getColor());
    EXPECT_EQ(engine::Color3B(255, 255, 255), caption->getColor());

    // The second argument, the selected picture, is left null; the third is the disabled picture,
    // which replaces greying.
    auto* pictured = engine::SpriteMenuItem::create(engine::Sprite::create(picture), nullptr,
        engine::Sprite::create("pictures/ui/dice.png"));
    ASSERT_NE(nullptr, pictured);
    startSceneWith(pictured);
    FuncHelper::setMenuItemEnable(pictured, false);
    EXPECT_FALSE(pictured->isEnabled());
    EXPECT_EQ(engine::Color3B(255, 255, 255), pictured->getNormalPicture()->getColor())
        << "the disabled picture shows by itself";
    EXPECT_EQ("pictures/ui/dice.png", menuItemState(pictured).shown);

    // A null item must be accepted; the check is simply that the call returns.
    FuncHelper::setMenuItemEnable(nullptr, false);
}

TEST_F(SoundAndAnimation, RecursiveCascadingReachesEveryDescendant)
{
    engine::Node* root = engine::Node::create();
    engine::Node* child = engine::Node::create();
    // The third level matters: a version that handled just direct children would pass with two.
    engine::Node* grandchild = engine::Node::create();
    root->addChild(child);
    child->addChild(grandchild);
    startSceneWith(root);
    FuncHelper::setEnableRecursiveCascading(root, true);
    for (engine::Node* node : { root, child, grandchild }) {
        EXPECT_TRUE(node->isCascadeColorEnabled());
        EXPECT_TRUE(node->isCascadeOpacityEnabled());
    }
    FuncHelper::setEnableRecursiveCascading(root, false);
    // The deepest node is checked, since switching off must travel as far as switching on did.
    EXPECT_FALSE(grandchild->isCascadeOpacityEnabled());
    // A null root must be accepted as well.
    FuncHelper::setEnableRecursiveCascading(nullptr, true);
}

} // namespace
