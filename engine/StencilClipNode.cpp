/*
 * Carries a stencil node through its owner's life cycle without making it a child, so each stage
 * is passed on by hand. The stencil enters after the base class and leaves before it, and one
 * reference is held from setStencil until replacement or destruction.
 */
#include "engine/StencilClipNode.h"

#include <cstdio>

namespace engine {

StencilClipNode* StencilClipNode::create(Node* stencil)
{
    StencilClipNode* node = new StencilClipNode();
    node->setStencil(stencil);
    node->autorelease();
    return node;
}

StencilClipNode::~StencilClipNode()
{
    if (m_stencil != nullptr) {
        m_stencil->releaseLater();
    }
}

void StencilClipNode::setStencil(Node* stencil)
{
    if (stencil == m_stencil) {
        return;
    }
    if (m_stencil != nullptr) {
        // The old stencil leaves the running state before its cleanup and before its reference
        // goes.
        if (m_stencil->isRunning()) {
            m_stencil->exit();
        }
        m_stencil->cleanup();
        m_stencil->releaseLater();
    }
    m_stencil = stencil;
    if (m_stencil != nullptr) {
        m_stencil->retain();
        // A stencil set on a running node has missed the node's enter, so it is entered here.
        if (isRunning()) {
            m_stencil->enter();
        }
    }
}

void StencilClipNode::enter()
{
    Node::enter();
    if (m_stencil != nullptr) {
        m_stencil->enter();
    }
}

void StencilClipNode::afterTransition()
{
    Node::afterTransition();
    if (m_stencil != nullptr) {
        m_stencil->afterTransition();
    }
}

void StencilClipNode::exit()
{
    if (m_stencil != nullptr && m_stencil->isRunning()) {
        m_stencil->exit();
    }
    Node::exit();
}

void StencilClipNode::cleanup()
{
    if (m_stencil != nullptr) {
        m_stencil->cleanup();
    }
    Node::cleanup();
}

void StencilClipNode::visit()
{
    if (!isVisible()) {
        return;
    }
    // An invisible node returns before this, so hidden passes are not counted.
    ++m_visits;
    Node::visit();
}

std::string StencilClipNode::debugDetails() const
{
    char text[96];
    std::snprintf(text, sizeof text, "stencil=%s inverted=%d alpha=%g", m_stencil ? m_stencil->kindName() : "none",
        m_inverted ? 1 : 0, double(m_alphaThreshold));
    return text;
}

} // namespace engine
