/*
 * Fills a card type from columns 1 to 4 of its table row, skipping column 0.
 */
#include "data/CardType.h"

#include "data/TableRow.h"

bool CardType::setData(std::string_view row)
{
    TableRow fields(row);
    m_cardTypeId = fields.integer(1);
    m_name = fields.text(2);
    m_enabilityDesc = fields.text(3);
    m_valide = fields.integer(4);
    return fields.fieldCount() >= kColumns;
}
