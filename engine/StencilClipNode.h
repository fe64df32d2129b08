#pragma once

#include <string>

#include "engine/Node.h"

namespace engine {

// Shows its children only where its stencil node draws (or, inverted, where it does not), counting
// stencil pixels whose alpha passes the threshold. Nothing is masked here: the stencil, the switches
// and each visit are recorded. The stencil is held by the node and lives its life cycle with it, but is
// not one of its children.
class StencilClipNode : public Node
{
public:
    static StencilClipNode* create(Node* stencil = nullptr);

    ~StencilClipNode() override;
    const char* kindName() const override { return "StencilClipNode"; }
    std::string debugDetails() const override;

    Node* getStencil() const { return m_stencil; }
    void setStencil(Node* stencil);
    bool isInverted() const { return m_inverted; }
    void setInverted(bool inverted) { m_inverted = inverted; }
    // 1 (the default) lets every drawn stencil pixel count.
    float getAlphaThreshold() const { return m_alphaThreshold; }
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    unsigned visitCount() const { return m_visits; }

    void enter() override;
    void afterTransition() override;
    void exit() override;
    void cleanup() override;
    void visit() override;

private:
    StencilClipNode() = default;

    Node* m_stencil = nullptr;
    bool m_inverted = false;
    float m_alphaThreshold = 1;
    unsigned m_visits = 0;
};

} // namespace engine
