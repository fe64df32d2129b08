/*
 * Groups sprites under one sheet texture, which it holds for its lifetime, and tracks a capacity
 * for them. The capacity is not updated as children come and go; it catches up when it is read or
 * the batch is visited.
 */
#include "engine/SpriteBatch.h"

#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {
size_t countSprites(const Node* node)
{
    size_t n = 0;
    for (const Node* child : node->children()) {
        // Counts at any depth, looking through nodes that are not sprites.
        n += (dynamic_cast<const Sprite*>(child) != nullptr ? 1 : 0) + countSprites(child);
    }
    return n;
}
} // namespace

// The sheet must not be null. Capacity 0 becomes 1, since doubling 0 in fit() would never end.
SpriteBatch::SpriteBatch(Texture* sheet, size_t capacity)
    : m_texture(sheet)
    , m_capacity(capacity == 0 ? 1 : capacity)
{
    m_texture->retain();
}

SpriteBatch::~SpriteBatch() { m_texture->releaseLater(); }

SpriteBatch* SpriteBatch::create(const std::string& sheet, size_t capacity)
{
    return createWithTexture(TextureCache::shared().addImage(sheet), capacity);
}

SpriteBatch* SpriteBatch::createWithTexture(Texture* sheet, size_t capacity)
{
    if (sheet == nullptr) {
        return nullptr;
    }
    SpriteBatch* batch = new SpriteBatch(sheet, capacity);
    batch->autorelease();
    return batch;
}

size_t SpriteBatch::spriteCount() const { return countSprites(this); }

void SpriteBatch::fit() const
{
    const size_t needed = spriteCount();
    // Grows by doubling and never shrinks: capacity 4 with 9 sprites goes to 8, then 16.
    while (m_capacity < needed) {
        m_capacity *= 2;
    }
}

size_t SpriteBatch::getCapacity() const
{
    fit();
    return m_capacity;
}

void SpriteBatch::visit()
{
    fit();
    Node::visit();
}

std::string SpriteBatch::debugDetails() const
{
    // Prints the stored capacity without fitting it, so it can lag behind newly added sprites.
    return "sheet=" + m_texture->name() + " capacity=" + std::to_string(m_capacity);
}

} // namespace engine
