#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

// A shader program object. No GPU is involved: sources, attribute bindings, linking, uniform values and
// uses are recorded so that tests (and the grey look of pictures) can be checked.
class ShaderProgram : public Ref
{
public:
    // Attribute slots of the standard vertex layout.
    static constexpr unsigned kAttributePosition = 0;
    static constexpr unsigned kAttributeColor = 1;
    static constexpr unsigned kAttributeTexCoord = 2;
    static const char* const kAttributeNamePosition;
    static const char* const kAttributeNameColor;
    static const char* const kAttributeNameTexCoord;
    // The standard vertex shader for textured, coloured quads.
    static const char* const kPositionTextureColorVertex;

    // Null when either source is empty. Autoreleased.
    static ShaderProgram* create(const std::string& vertexSource, const std::string& fragmentSource);

    void bindAttribute(const std::string& name, unsigned slot);
    // Needs both sources; binding after linking changes nothing until the next link. False when empty.
    bool link();
    bool isLinked() const { return m_linked; }
    // The built-in matrices and sampler; recorded.
    void updateUniforms();
    void use();

    void setUniform(const std::string& name, float value);
    void setUniform(const std::string& name, const std::vector<float>& values);
    // The last values set for a uniform, empty when never set.
    std::vector<float> uniform(const std::string& name) const;
    bool hasUniform(const std::string& name) const { return m_uniforms.count(name) != 0; }

    // The slot bound to an attribute name, or -1.
    int attributeSlot(const std::string& name) const;
    const std::string& vertexSource() const { return m_vertex; }
    const std::string& fragmentSource() const { return m_fragment; }
    unsigned useCount() const { return m_uses; }
    // Every call in order, one line each ("bind a_position 0", "link", "use", "uniform u_grey 1").
    const std::vector<std::string>& operations() const { return m_operations; }

    // There is no GL here, so the error check only reports errors a test has injected, logging them
    // with the place given ("file:line"). True when there was no error.
    static bool checkGLError(const char* where);
    static void injectGLError(unsigned code);

private:
    ShaderProgram(const std::string& vertexSource, const std::string& fragmentSource);
    void note(const std::string& line);

    std::string m_vertex;
    std::string m_fragment;
    std::map<std::string, unsigned> m_attributes;
    std::map<std::string, std::vector<float>> m_uniforms;
    std::vector<std::string> m_operations;
    bool m_linked = false;
    unsigned m_uses = 0;
};

} // namespace engine

#define ENGINE_CHECK_GL_ERROR() ::engine::ShaderProgram::checkGLError(__FILE__ ":" ENGINE_STRINGIFY_LINE(__LINE__))
#define ENGINE_STRINGIFY_LINE(x) ENGINE_STRINGIFY_LINE2(x)
#define ENGINE_STRINGIFY_LINE2(x) #x
