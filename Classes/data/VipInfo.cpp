/*
 * Copies a row's fields into owned strings, so the row text may go after setData returns.
 */
#include "data/VipInfo.h"

#include "data/TableRow.h"

bool VipInfo::setData(std::string_view row)
{
    TableRow fields(row);
    m_tq1 = fields.text(0);
    m_tq2 = fields.text(1);
    m_tq3 = fields.text(2);
    m_notice = fields.text(3);
    if (fields.fieldCount() >= 5) {
        m_diamondNum = fields.text(4);
    }
    if (fields.fieldCount() >= 6) {
        m_coinNum = fields.text(5);
    }
    // Even when this is false, the first four texts have been overwritten.
    return fields.fieldCount() >= kRequiredColumns;
}
