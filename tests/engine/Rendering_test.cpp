#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Log.h"
#include "engine/ScissorStack.h"
#include "engine/ShaderProgram.h"

using namespace engine;

namespace {
std::vector<std::string> g_errors;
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
    stack.reset();
    g_errors.clear();
    setLogSink(captureError);

    stack.push(Rect(0, 0, 100, 100));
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
    ASSERT_EQ(r.size(), 6u);
    EXPECT_TRUE(r[1].push);
    EXPECT_EQ(r[1].requested, Rect(50, 50, 100, 100));
    EXPECT_EQ(r[1].effective, Rect(50, 50, 50, 50));
    EXPECT_FALSE(r[3].push);
    EXPECT_EQ(r[3].requested, Rect(200, 0, 10, 10));
    EXPECT_EQ(r[5].depth, 0u);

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
    EXPECT_EQ(grey->operations(),
        (std::vector<std::string> { "bind a_position 0", "bind a_color 1", "bind a_texCoord 2", "link", "update uniforms", "use",
            "uniform u_grey 0.5" }));

    g_errors.clear();
    setLogSink(captureError);
    EXPECT_TRUE(ENGINE_CHECK_GL_ERROR());
    ShaderProgram::injectGLError(0x502);
    EXPECT_FALSE(ENGINE_CHECK_GL_ERROR());
    EXPECT_TRUE(ENGINE_CHECK_GL_ERROR()) << "reading the error clears it";
    setLogSink(nullptr);
    ASSERT_EQ(g_errors.size(), 1u);
    EXPECT_NE(g_errors[0].find("0x502"), std::string::npos);
    EXPECT_NE(g_errors[0].find("Rendering_test.cpp:"), std::string::npos) << g_errors[0];
    AutoreleasePool::shared().drain();
}
