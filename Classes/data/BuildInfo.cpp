/*
 * Reads one table row into a building record by column position.
 */
#include "data/BuildInfo.h"

#include "data/TableRow.h"

bool BuildInfo::setData(std::string_view row)
{
    TableRow fields(row);
    m_buildId = fields.integer(0);
    m_buildTypeId = fields.integer(1);
    m_name = fields.text(4);
    m_level = fields.integer(5);
    m_descript = fields.text(6);
    // A field of 5 minutes is stored as 300 seconds.
    m_upgradeTime = fields.wholeMinutesAsSeconds(7);
    m_upgradeCoin = fields.integer(8);
    m_para1 = fields.integer(9);
    m_para2 = fields.integer(10);
    m_needBuildType = fields.integer(2);
    m_needBuildLevel = fields.integer(3);
    // Tested last, so a short row still fills the fields it has.
    return fields.fieldCount() >= kColumns;
}
