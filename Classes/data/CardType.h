#pragma once

#include <string>
#include <string_view>

#include "data/BaseDataInfo.h"

// A kind of card: one row of its table (5 columns; the first is not read). Copied
// and assigned by value.
class CardType : public BaseDataInfo
{
public:
    static constexpr size_t kColumns = 5;

    // Fills every field from one row; false when the row has fewer fields than the table's columns
    // (the missing ones read as 0 or "").
    bool setData(std::string_view row);

    virtual int getCardTypeId() const { return m_cardTypeId; }
    virtual void setCardTypeId(int value) { m_cardTypeId = value; }
    virtual const std::string& getName() const { return m_name; }
    virtual void setName(const std::string& value) { m_name = value; }
    virtual const std::string& getEnabilityDesc() const { return m_enabilityDesc; }
    virtual void setEnabilityDesc(const std::string& value) { m_enabilityDesc = value; }
    // 1 when the type is in use; other rows are not stored.
    virtual int getValide() const { return m_valide; }
    virtual void setValide(int value) { m_valide = value; }

private:
    int m_cardTypeId = 0;
    std::string m_name;
    std::string m_enabilityDesc;
    int m_valide = 0;
};
