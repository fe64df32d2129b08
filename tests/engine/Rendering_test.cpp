/*
 * Checks the drawing side of the engine without looking at pixels: the tests make clips, shader
 * programs, canvases and nodes do their work, then compare the records, operation lists and text
 * dumps left behind. The first two tests use the classes directly, while the rest run on
 * RenderFixture, which points the engine at the test pictures. Log messages are caught by a sink
 * that writes into one list shared by the tests, so a test empties the list before installing the
 * sink and takes the sink out when it is done.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EngineTestFixture.h"
#include "common/PictureProbes.h"
#include "engine/AutoreleasePool.h"
#include "engine/Label.h"
#include "engine/ParticleEmitter.h"
#include "engine/RenderRecorder.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/StencilClipNode.h"
#include "engine/Texture.h"
#include "engine/Log.h"
#include "engine/ScissorStack.h"
#include "engine/ShaderProgram.h"

using namespace engine;

namespace {
std::vector<std::string> g_errors;
// The sink is a plain function with no state of its own, so the lines it keeps go to g_errors.
// Warnings are kept as well as errors, and other levels are dropped.
void captureError(LogLevel level, const char* line)
{
    if (level == LogLevel::Error || level == LogLevel::Warning) {
        g_errors.push_back(line);
    }
}
} // namespace

TEST(ScissorStackTest, PushIntersectsWithTheEnclosingClipAndPopRestoresIt)
{
    ScissorStack& stack = ScissorStack::shared();
    // The stack is shared by the whole process, so it is reset here and again at the end; records
    // left by other code would shift the indexes checked below.
    stack.reset();
    g_errors.clear();
    setLogSink(captureError);

    stack.push(Rect(0, 0, 100, 100));
    // The overlap of 0..100 and 50..150 is 50..100 on both axes, hence a clip of 50 by 50 at
    // 50,50.
    stack.push(Rect(50, 50, 100, 100));
    EXPECT_EQ(stack.current(), Rect(50, 50, 50, 50));
    stack.push(Rect(200, 0, 10, 10)); // no overlap: an empty clip, not the new rectangle
    EXPECT_EQ(stack.current().size, Size(0, 0));
    EXPECT_TRUE(stack.pop());
    EXPECT_EQ(stack.current(), Rect(50, 50, 50, 50));
    EXPECT_TRUE(stack.pop());
    EXPECT_TRUE(stack.pop());
    EXPECT_FALSE(stack.isActive());
    EXPECT_FALSE(stack.pop()) << "an unbalanced pop is refused";
    EXPECT_EQ(g_errors.size(), 1u);

    const std::deque<ScissorStack::Record>& r = stack.records();
    // Three pushes and three pops make six records. The refused fourth pop leaves a log line but
    // no record.
    ASSERT_EQ(r.size(), 6u);
    EXPECT_TRUE(r[1].push);
    EXPECT_EQ(r[1].requested, Rect(50, 50, 100, 100));
    EXPECT_EQ(r[1].effective, Rect(50, 50, 50, 50));
    EXPECT_FALSE(r[3].push);
    // A pop record carries the rectangle that its push had asked for, so the first pop shows the
    // third push. The depth is the one after the operation: 1 after the first push, 0 after the
    // last pop.
    EXPECT_EQ(r[3].requested, Rect(200, 0, 10, 10));
    EXPECT_EQ(r[5].depth, 0u);
    const std::string firstTwo = "push 0,0,100,100 -> 0,0,100,100 depth 1\npush 50,50,100,100 -> 50,50,50,50 depth 2\n";
    EXPECT_EQ(dumpScissorRecords().substr(0, firstTwo.size()), firstTwo);

    // Each turn asks for two more records on top of the six already there, so the limit is passed
    // well before the loop ends. The checks through r come first because r refers to the live
    // list, not to a copy.
    for (size_t i = 0; i < ScissorStack::kMaxRecords; ++i) {
        stack.push(Rect(0, 0, 1, 1));
        stack.pop();
    }
    EXPECT_EQ(stack.records().size(), ScissorStack::kMaxRecords) << "records are bounded";
    setLogSink(nullptr);
    stack.reset();
}

TEST(ShaderProgramTest, RecordsBindingLinkingUniformsAndUsesAndReportsInjectedErrors)
{
    // An empty vertex source is refused with a null program.
    EXPECT_EQ(ShaderProgram::create("", "void main() {}"), nullptr);
    ShaderProgram* grey = ShaderProgram::create(ShaderProgram::kPositionTextureColorVertex, "uniform float u_grey;");
    ASSERT_NE(grey, nullptr);
    grey->bindAttribute(ShaderProgram::kAttributeNamePosition, ShaderProgram::kAttributePosition);
    grey->bindAttribute(ShaderProgram::kAttributeNameColor, ShaderProgram::kAttributeColor);
    grey->bindAttribute(ShaderProgram::kAttributeNameTexCoord, ShaderProgram::kAttributeTexCoord);
    EXPECT_TRUE(grey->link());
    grey->updateUniforms();
    grey->use();
    grey->setUniform("u_grey", 0.5f);
    EXPECT_EQ(grey->attributeSlot("a_texCoord"), 2);
    EXPECT_EQ(grey->attributeSlot("a_other"), -1);
    EXPECT_EQ(grey->uniform("u_grey"), std::vector<float> { 0.5f });
    // The list holds the calls that change or use the program, in call order. The lookups through
    // attributeSlot and uniform just above add nothing to it.
    EXPECT_EQ(grey->operations(),
        (std::vector<std::string> { "bind a_position 0", "bind a_color 1", "bind a_texCoord 2", "link", "update uniforms", "use",
            "uniform u_grey 0.5" }));

    g_errors.clear();
    setLogSink(captureError);
    // The check gives true when no error is pending. Of the three checks here only the middle one
    // finds an error, so exactly one line is logged.
    EXPECT_TRUE(ENGINE_CHECK_GL_ERROR());
    ShaderProgram::injectGLError(0x502);
    EXPECT_FALSE(ENGINE_CHECK_GL_ERROR());
    EXPECT_TRUE(ENGINE_CHECK_GL_ERROR()) << "reading the error clears it";
    setLogSink(nullptr);
    ASSERT_EQ(g_errors.size(), 1u);
    EXPECT_NE(g_errors[0].find("0x502"), std::string::npos);
    // The logged line names this source file, the place where the macro is used, so renaming the
    // file means changing this text too.
    EXPECT_NE(g_errors[0].find("Rendering_test.cpp:"), std::string::npos) << g_errors[0];
    // A plain TEST has no fixture around it, so the test empties the shared pool itself.
    AutoreleasePool::shared().drain();
}

namespace {
class RenderFixture : public EngineTestFixture
{
protected:
    Setup setup() const override
    {
        Setup s;
        s.packageRoot = std::string(DICE_TEST_FIXTURES) + "/pictures";
        return s;
    }
};

// Draws itself as one textured quad, as a custom-drawn sprite does.
class QuadSprite : public Sprite
{
public:
    // The sprite is handed to the autorelease pool, so a caller that needs it beyond the next
    // drain must retain it or give it to a parent.
    static QuadSprite* create(const std::string& file)
    {
        QuadSprite* s = new QuadSprite();
        s->autorelease();
        s->setPictureFile(file);
        return s;
    }
    void draw() override { drawTexturedQuad(); }
};
} // namespace

TEST_F(RenderFixture, RenderTextureRecordsWhatIsVisitedBetweenBeginAndEnd)
{
    RenderTexture* canvas = RenderTexture::create(960, 640);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->getTexture()->pixelSize(), Size(960, 640));
    Scene* scene = startSceneWith(canvas);
    Sprite* dice = Sprite::create("ui/dice.png");
    dice->setPosition(100, 50);
    dice->setColor(Color3B(10, 20, 30));
    dice->setBlendFunc(BlendFunc { BlendFunc::kZero, BlendFunc::kOneMinusSourceAlpha });
    Label* text = Label::create("hi", "Arial", 20);
    text->setPosition(5, 5);
    Sprite* quad = QuadSprite::create("ui/button.png");
    // Recording is switched on before the canvas pass, so the single screen draw found after the
    // step also shows that sprites visited into the canvas do not stay in the screen list.
    RenderRecorder::shared().setRecordScreenDraws(true);

    canvas->beginWithClear(0, 0, 0, 0);
    // These three nodes have no parent. Visiting them by hand between begin and end is what puts
    // them in the canvas, in visiting order.
    dice->visit();
    text->visit();
    quad->visit();
    EXPECT_TRUE(canvas->end());
    // The first line ends in 0,771, the blend pair set on dice above. The last line ends in "quad"
    // because QuadSprite draws through drawTexturedQuad.
    EXPECT_EQ(dumpRenderTexture(canvas),
        "Sprite ui/dice.png at 100,50 colour 10,20,30,255 blend 0,771\n"
        "Label hi at 5,5 colour 255,255,255,255 blend 770,771\n"
        "Sprite ui/button.png at 0,0 colour 255,255,255,255 blend 1,771 quad\n");
    EXPECT_FALSE(canvas->end()) << "an end without begin is refused";

    canvas->beginWithClear(1, 1, 1, 1);
    EXPECT_TRUE(canvas->draws().empty()) << "a clear drops what was drawn";
    canvas->end();
    // Both calls of beginWithClear count, although the second pass drew nothing.
    EXPECT_EQ(canvas->clearCount(), 2u);
    EXPECT_EQ(canvas->clearColor()[0], 1.0f);

    // Its picture can be shown by other sprites; its own sprite is a child that users flip.
    Sprite* shown = Sprite::createWithTexture(canvas->getTexture());
    EXPECT_EQ(shown->getContentSize(), Size(960, 640));
    canvas->getSprite()->setFlippedY(true);
    step();
    const std::vector<DrawRecord>& screen = RenderRecorder::shared().screenDraws();
    // The sprite made from the canvas texture was never added to the scene, so it is not drawn.
    // The one record comes from the canvas's own sprite, whose picture is named by its size as it
    // has no file.
    ASSERT_EQ(screen.size(), 1u) << "the frame's visit draws the canvas sprite only";
    EXPECT_EQ(screen[0].picture, "render 960x640");
    EXPECT_EQ(scene->childCount(), 1u);
}

TEST_F(RenderFixture, TheFrameVisitRecordsVisibleNodesInDrawingOrder)
{
    Node* root = Node::create();
    Sprite* front = Sprite::create("ui/button.png");
    Sprite* back = Sprite::create("ui/dice.png");
    Sprite* hidden = Sprite::create("cards.png");
    hidden->setVisible(false);
    // The order values decide, not the order of adding: back at -1 is drawn before front at 1. The
    // hidden sprite would fall between them, so a visit that ignored visibility would show up as a
    // third picture.
    root->addChild(front, 1);
    root->addChild(back, -1);
    root->addChild(hidden);
    startSceneWith(root);
    RenderRecorder::shared().setRecordScreenDraws(true);
    step();
    std::vector<std::string> pictures;
    for (const DrawRecord& d : RenderRecorder::shared().screenDraws()) {
        pictures.push_back(d.picture);
    }
    EXPECT_EQ(pictures, (std::vector<std::string> { "ui/dice.png", "ui/button.png" }));
    EXPECT_EQ(RenderRecorder::shared().screenDrawCount(), 2u);
}

TEST_F(RenderFixture, StencilClipNodeKeepsItsStencilInStepWithItsLife)
{
    Sprite* mask = Sprite::create("ui/dice.png");
    StencilClipNode* clip = StencilClipNode::create(mask);
    clip->setInverted(true);
    clip->setAlphaThreshold(0.5f);
    clip->addChild(Sprite::create("ui/button.png"));
    EXPECT_EQ(clip->childCount(), 1u) << "the stencil is not a child";
    startSceneWith(clip);
    // The stencil is no child, yet it starts running with the clip node and stops when that node
    // leaves the scene.
    EXPECT_TRUE(mask->isRunning());
    step();
    EXPECT_GE(clip->visitCount(), 1u);
    EXPECT_NE(describeNode(clip).find("stencil=Sprite inverted=1 alpha=0.5"), std::string::npos) << describeNode(clip);
    clip->removeFromParent();
    EXPECT_FALSE(mask->isRunning());
    Sprite* other = Sprite::create("cards.png");
    clip->setStencil(other);
    EXPECT_EQ(clip->getStencil(), other);
}

TEST_F(RenderFixture, ParticleEmitterIsANodeOfItsFileAndMissingFilesGiveNone)
{
    ParticleEmitter* stars = ParticleEmitter::create("effects/stars.plist");
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->getFile(), "effects/stars.plist");
    Node* mover = Node::create();
    mover->addChild(stars);
    stars->setPosition(10, 20);
    stars->setScale(2);
    // This changes only the x scale set by the line before, which leaves the node mirrored and
    // doubled.
    stars->setScaleX(-2);
    startSceneWith(mover);
    mover->setPosition(100, 0);
    // The anchor point lands on the node's position whatever the scale, so the result is 10,20
    // plus the parent's 100,0.
    EXPECT_EQ(stars->convertToWorldSpace(stars->getAnchorPointInPoints()), Point(110, 20));
    EXPECT_EQ(ParticleEmitter::create("effects/none.plist"), nullptr);
}
