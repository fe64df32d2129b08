#pragma once

#include <limits>

#include "engine/Node.h"

namespace engine {

// A cell of a table view: a node with the index of the row it shows. A cell the table reuses keeps its
// children, so the data source only updates them.
class TableViewCell : public Node
{
public:
    static constexpr unsigned int kNoIndex = std::numeric_limits<unsigned int>::max();

    static TableViewCell* create();

    const char* kindName() const override { return "TableViewCell"; }
    std::string debugDetails() const override { return "index=" + std::to_string(static_cast<long long>(m_index == kNoIndex ? -1 : static_cast<long long>(m_index))); }

    unsigned int getIdx() const { return m_index; }
    void setIdx(unsigned int index) { m_index = index; }
    // Forgets the index (the table does this when the cell leaves the visible range).
    void reset() { m_index = kNoIndex; }

private:
    unsigned int m_index = kNoIndex;
};

} // namespace engine
