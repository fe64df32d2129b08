/*
 * Creates an autoreleased node for an existing effect file and records one additive draw under
 * that file's name whenever it is drawn.
 */
#include "engine/ParticleEmitter.h"

#include "engine/FileAccess.h"
#include "engine/RenderRecorder.h"

namespace engine {

ParticleEmitter* ParticleEmitter::create(const std::string& file)
{
    // Checked before allocation, so a missing file leaves nothing to release.
    if (!FileAccess::shared().exists(file)) {
        return nullptr;
    }
    ParticleEmitter* emitter = new ParticleEmitter();
    emitter->m_file = file;
    emitter->m_anchor = Point(0.5f, 0.5f);
    emitter->autorelease();
    return emitter;
}

void ParticleEmitter::draw() { RenderRecorder::shared().recordDraw(this, m_file, BlendFunc::additive()); }

} // namespace engine
