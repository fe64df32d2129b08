/*
 * Fills a hall type from one row by fixed column position, checking the picture name on the way.
 */
#include "data/HallTypeInfo.h"

#include "data/TableRow.h"

bool HallTypeInfo::setData(std::string_view row)
{
    TableRow fields(row);
    m_hallTypeId = fields.integer(0);
    m_hallTypeName = fields.text(1);
    m_wager = fields.integer(2);
    m_lowestCoins = fields.integer(3);
    m_highestCoins = fields.integer(4);
    m_quickGameLowest = fields.integer(5);
    m_quickGameHighest = fields.integer(6);
    m_systemTaxes = fields.integer(7);
    m_forcedExitCoins = fields.integer(8);
    m_imageName = fields.text(9);
    // A rejected name only empties this field; the result still depends on the field count alone.
    if (!isSafePictureName(m_imageName)) {
        m_imageName.clear();
    }
    m_firstCoins = fields.integer(10);
    return fields.fieldCount() >= kColumns;
}
