/*
 * Fills a stage from one row's fields, read by fixed column position.
 */
#include "data/HallGatesInfo.h"

#include "data/TableRow.h"

bool HallGatesInfo::setData(std::string_view row)
{
    TableRow fields(row);
    m_hallGateId = fields.integer(0);
    m_hallGateName = fields.text(1);
    m_hallGateSubject = fields.text(2);
    return fields.fieldCount() >= kColumns;
}
