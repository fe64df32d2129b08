#pragma once

#include <string>

#include "engine/Node.h"

namespace engine {

// A particle effect described by a property-list file. Nothing is emitted or simulated: the node keeps
// its file name and takes part in the tree (position, anchor, scale) like any other node.
class ParticleEmitter : public Node
{
public:
    // Null when the file is missing from the package (package-relative or absolute path).
    static ParticleEmitter* create(const std::string& file);

    const char* kindName() const override { return "ParticleEmitter"; }
    std::string debugDetails() const override { return "file=" + m_file; }

    const std::string& getFile() const { return m_file; }

    void draw() override;

private:
    ParticleEmitter() = default;

    std::string m_file;
};

} // namespace engine
