/*
 * Records what a shader program is told instead of passing it to a GPU. Bindings and uniforms keep
 * the last value under each name, while the operations list keeps the whole history in call order.
 * The GL error state belongs to no program: it is one file-level value that injectGLError sets and
 * checkGLError reports and clears.
 */
#include "engine/ShaderProgram.h"

#include <cstdio>

#include "engine/Log.h"

namespace engine {

const char* const ShaderProgram::kAttributeNamePosition = "a_position";
const char* const ShaderProgram::kAttributeNameColor = "a_color";
const char* const ShaderProgram::kAttributeNameTexCoord = "a_texCoord";

// The attribute names here must match the three name constants above, or a slot bound by constant
// would miss its input. A fragment shader paired with this one must declare v_fragmentColor and
// v_texCoord under the same names.
const char* const ShaderProgram::kPositionTextureColorVertex = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_mvpMatrix;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main()
{
    gl_Position = u_mvpMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

namespace {
// Zero means no error, so injecting 0 clears a pending one. There is room for a single code: a
// second injection replaces the first.
unsigned g_pendingError = 0;
}

ShaderProgram::ShaderProgram(const std::string& vertexSource, const std::string& fragmentSource)
    : m_vertex(vertexSource)
    , m_fragment(fragmentSource)
{
}

ShaderProgram* ShaderProgram::create(const std::string& vertexSource, const std::string& fragmentSource)
{
    if (vertexSource.empty() || fragmentSource.empty()) {
        ENGINE_WARN("shader program needs a vertex and a fragment source");
        return nullptr;
    }
    ShaderProgram* program = new ShaderProgram(vertexSource, fragmentSource);
    program->autorelease();
    return program;
}

void ShaderProgram::note(const std::string& line) { m_operations.push_back(line); }

void ShaderProgram::bindAttribute(const std::string& name, unsigned slot)
{
    // Binding a name again replaces its slot, while both calls stay in the operations list.
    m_attributes[name] = slot;
    note("bind " + name + " " + std::to_string(slot));
}

bool ShaderProgram::link()
{
    // Noted before the check, so a failed link is listed too.
    note("link");
    m_linked = !m_vertex.empty() && !m_fragment.empty();
    return m_linked;
}

// Stores no values, so hasUniform and uniform are unaffected.
void ShaderProgram::updateUniforms() { note("update uniforms"); }

void ShaderProgram::use()
{
    // Counts the call whether or not the program is linked.
    ++m_uses;
    note("use");
}

// Stored as a list of one, so uniform returns a single element.
void ShaderProgram::setUniform(const std::string& name, float value) { setUniform(name, std::vector<float> { value }); }

void ShaderProgram::setUniform(const std::string& name, const std::vector<float>& values)
{
    m_uniforms[name] = values;
    std::string line = "uniform " + name;
    for (float v : values) {
        char number[32];
        // %g writes up to six significant digits, so 0.1f reads 0.1 in the log while m_uniforms
        // keeps the exact float. The longest such text fits well within 32 characters.
        std::snprintf(number, sizeof number, " %g", double(v));
        line += number;
    }
    note(line);
}

std::vector<float> ShaderProgram::uniform(const std::string& name) const
{
    auto it = m_uniforms.find(name);
    return it == m_uniforms.end() ? std::vector<float>() : it->second;
}

int ShaderProgram::attributeSlot(const std::string& name) const
{
    auto it = m_attributes.find(name);
    return it == m_attributes.end() ? -1 : static_cast<int>(it->second);
}

bool ShaderProgram::checkGLError(const char* where)
{
    if (g_pendingError == 0) {
        return true;
    }
    // A null place is replaced because passing null to %s is undefined.
    ENGINE_ERROR("GL error 0x%x at %s", g_pendingError, where != nullptr ? where : "?");
    // Cleared once reported, so the next check returns true unless another error is injected.
    g_pendingError = 0;
    return false;
}

void ShaderProgram::injectGLError(unsigned code) { g_pendingError = code; }

} // namespace engine
