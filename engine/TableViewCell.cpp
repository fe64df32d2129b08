/*
 * Makes autoreleased table cells that start without an index.
 */
#include "engine/TableViewCell.h"

namespace engine {

TableViewCell* TableViewCell::create()
{
    TableViewCell* cell = new TableViewCell();
    cell->autorelease();
    return cell;
}

} // namespace engine
