#pragma once

#include <cstddef>
#include <string>

#include "engine/Node.h"

namespace engine {

class Texture;

// A node that draws the sprites under it from one sheet in one go. Here it only groups them: the
// sprites record their own draws. The capacity counts the sprites it has room for and grows (doubling)
// when more are added.
class SpriteBatch : public Node
{
public:
    static constexpr size_t kDefaultCapacity = 29;

    // Null when the sheet picture is missing.
    static SpriteBatch* create(const std::string& sheet, size_t capacity = kDefaultCapacity);
    static SpriteBatch* createWithTexture(Texture* sheet, size_t capacity = kDefaultCapacity);

    ~SpriteBatch() override;
    const char* kindName() const override { return "SpriteBatch"; }
    std::string debugDetails() const override;

    Texture* getTexture() const { return m_texture; }
    // Room for this many sprites, grown to fit the sprites now under the batch.
    size_t getCapacity() const;
    // The sprites under the batch, at any depth.
    size_t spriteCount() const;

    void visit() override;

private:
    SpriteBatch(Texture* sheet, size_t capacity);
    void fit() const;

    Texture* m_texture;
    mutable size_t m_capacity;
};

} // namespace engine
