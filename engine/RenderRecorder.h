#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/BlendFunc.h"
#include "engine/Geometry.h"

namespace engine {

class Node;
class RenderTargetObserver;

// One draw a node made during a visit.
struct DrawRecord {
    const Node* node = nullptr; // for identity only: may be gone by the time the record is read
    uint64_t nodeId = 0;
    std::string kind;    // the node's kind name
    std::string picture; // texture or frame name, label text; empty for nodes without one
    Point worldPosition; // the anchor point in world space
    Rect worldBox;       // the content rectangle in world space, axis-aligned
    Color3B color;       // displayed colour and opacity
    uint8_t opacity = 255;
    BlendFunc blend;
    bool scissored = false; // a scissor rectangle was in force
    Rect scissor;
    bool customQuad = false; // a textured quad drawn by the node's own draw code
};

// Collects what nodes draw. Nothing is rasterised. Draws go to the innermost open render target (a
// render texture between its begin and end); outside any target they are screen draws, which are
// counted per frame and kept only while screen recording is on (tests), at most kMaxScreenRecords.
class RenderRecorder
{
public:
    static constexpr size_t kMaxScreenRecords = 20000;

    static RenderRecorder& shared();

    // A draw of `node` as it is displayed now.
    void recordDraw(const Node* node, const std::string& picture, const BlendFunc& blend, bool customQuad = false);

    // Render targets: draws made while a target is open go to its list. `owner` is the node the target
    // belongs to, named to the target observer.
    void openTarget(std::vector<DrawRecord>* target, const Node* owner = nullptr);
    // Closes the innermost target; false (with a warning) when that is not `target`.
    bool closeTarget(std::vector<DrawRecord>* target);
    bool hasOpenTarget() const { return !m_targets.empty(); }
    // A target's owner cleared it (r, g, b, a in 0..1); passed on to the observer.
    void targetCleared(const Node* owner, const float rgba[4]);

    // Not owned; null (the default) stops the notices. reset() keeps it: its owner removes it.
    void setTargetObserver(RenderTargetObserver* observer) { m_observer = observer; }
    RenderTargetObserver* targetObserver() const { return m_observer; }

    void setRecordScreenDraws(bool on) { m_recordScreen = on; }
    bool recordsScreenDraws() const { return m_recordScreen; }
    // The screen draws of the most recent frame step that drew anything (as kept), and how many there
    // were.
    const std::vector<DrawRecord>& screenDraws() const;
    size_t screenDrawCount() const;

    void reset();

private:
    RenderRecorder() = default;
    void startFrameIfNew();

    struct OpenTarget {
        std::vector<DrawRecord>* list;
        const Node* owner;
    };
    std::vector<OpenTarget> m_targets;
    RenderTargetObserver* m_observer = nullptr;
    std::vector<DrawRecord> m_screen;
    size_t m_screenCount = 0;
    uint64_t m_frame = UINT64_MAX;
    bool m_recordScreen = false;
};

} // namespace engine
