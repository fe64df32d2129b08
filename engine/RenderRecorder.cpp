/*
 * Turns each draw into a record that copies the node's displayed state at that moment, and routes
 * it to the innermost open target or to the screen list. Targets form a stack, so they must be
 * closed in the reverse of their opening order.
 */
#include "engine/RenderRecorder.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RenderTargetObserver.h"
#include "engine/ScissorStack.h"

namespace engine {

RenderRecorder& RenderRecorder::shared()
{
    static RenderRecorder recorder;
    return recorder;
}

void RenderRecorder::startFrameIfNew()
{
    // Runs only on a screen draw, so a frame that draws nothing leaves the previous frame's
    // records and count readable.
    const uint64_t frame = Director::shared().frameCount();
    if (frame != m_frame) {
        m_frame = frame;
        m_screen.clear();
        m_screenCount = 0;
    }
}

void RenderRecorder::recordDraw(const Node* node, const std::string& picture, const BlendFunc& blend, bool customQuad)
{
    if (node == nullptr) {
        return;
    }
    const bool toScreen = m_targets.empty();
    // Observers hear only of draws into a target that was opened with an owner.
    if (!toScreen && m_observer != nullptr && m_targets.back().owner != nullptr) {
        m_observer->targetDrawn(*m_targets.back().owner, *node, blend);
    }
    if (toScreen) {
        startFrameIfNew();
        // Counted before the limit is tested: 20005 draws give a count of 20005 but 20000 records.
        ++m_screenCount;
        if (!m_recordScreen || m_screen.size() >= kMaxScreenRecords) {
            return;
        }
    }
    DrawRecord r;
    r.node = node;
    r.nodeId = node->objectId();
    r.kind = node->kindName();
    r.picture = picture;
    r.worldPosition = node->convertToWorldSpace(node->getAnchorPointInPoints());
    r.worldBox = node->nodeToWorldTransform().apply(node->localContentRect());
    r.color = node->getDisplayedColor();
    r.opacity = node->getDisplayedOpacity();
    r.blend = blend;
    const ScissorStack& scissors = ScissorStack::shared();
    r.scissored = scissors.isActive();
    r.scissor = scissors.current();
    r.customQuad = customQuad;
    (toScreen ? m_screen : *m_targets.back().list).push_back(std::move(r));
}

void RenderRecorder::openTarget(std::vector<DrawRecord>* target, const Node* owner)
{
    if (target != nullptr) {
        m_targets.push_back({ target, owner });
    }
}

void RenderRecorder::targetCleared(const Node* owner, const float rgba[4])
{
    if (m_observer != nullptr && owner != nullptr) {
        m_observer->targetCleared(*owner, rgba);
    }
}

bool RenderRecorder::closeTarget(std::vector<DrawRecord>* target)
{
    // On a mismatch the stack stays as it is, so the target that is really innermost can still be
    // closed.
    if (m_targets.empty() || m_targets.back().list != target) {
        ENGINE_WARN("render target closed out of order");
        return false;
    }
    m_targets.pop_back();
    return true;
}

const std::vector<DrawRecord>& RenderRecorder::screenDraws() const { return m_screen; }

size_t RenderRecorder::screenDrawCount() const { return m_screenCount; }

void RenderRecorder::reset()
{
    m_targets.clear();
    m_screen.clear();
    m_screenCount = 0;
    // No real frame count is expected to equal this, so the next screen draw starts a new frame.
    m_frame = UINT64_MAX;
    m_recordScreen = false;
}

} // namespace engine
