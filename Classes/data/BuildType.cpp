/*
 * Reads a building kind's id and name from one table row.
 */
#include "data/BuildType.h"

#include "data/TableRow.h"

bool BuildType::setData(std::string_view row)
{
    TableRow fields(row);
    m_buildTypeId = fields.integer(0);
    m_name = fields.text(1);
    return fields.fieldCount() >= kColumns;
}
