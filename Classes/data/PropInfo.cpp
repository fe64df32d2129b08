/*
 * Fills a prop template by column position; a picture name that fails the check is emptied, but
 * the row can still succeed.
 */
#include "data/PropInfo.h"

#include "data/TableRow.h"

bool PropInfo::setData(std::string_view row)
{
    TableRow fields(row);
    m_templateId = fields.integer(0);
    m_name = fields.text(1);
    m_propDesc = fields.text(2);
    m_realPath = fields.text(3);
    if (!isSafePictureName(m_realPath)) {
        m_realPath.clear();
    }
    m_needLevel = fields.integer(4);
    m_type = fields.integer(5);
    m_property = fields.integer(7);
    m_param1 = fields.integer(6);
    return fields.fieldCount() >= kColumns;
}
