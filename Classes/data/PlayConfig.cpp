/*
 * Columns are taken by position, so a row of four fields stores ransom money 0 and returns false.
 */
#include "data/PlayConfig.h"

#include "data/TableRow.h"

bool PlayConfig::setData(std::string_view row)
{
    TableRow fields(row);
    m_level = fields.integer(0);
    m_gp = fields.integer(1);
    m_title = fields.text(2);
    m_drunkFullLevel = fields.integer(3);
    m_ransomMoney = fields.integer(4);
    return fields.fieldCount() >= kColumns;
}
