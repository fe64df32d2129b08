/*
 * Fills a card from its table row and builds the paths of its pictures. The picture name passes
 * through setImageName, which tests it and records a refusal. The functions that build a path from
 * the name look at that record first and return an empty string after a refusal.
 */
#include "data/CardInfo.h"

#include "data/TableRow.h"

namespace {
const char* const kCardFolder = "card/";
} // namespace

bool CardInfo::setData(std::string_view row)
{
    TableRow fields(row);
    m_cardId = fields.integer(0);
    m_cardTypeId = fields.integer(1);
    m_cardFightId = fields.integer(2);
    m_name = fields.text(3);
    m_level = fields.integer(4);
    m_star = fields.integer(5);
    m_starLevel = fields.integer(6);
    m_place = fields.integer(7);
    // The setter also tests the name and builds the path; a plain assignment would skip both.
    setImageName(fields.text(8));
    m_descript = fields.text(9);
    m_para1 = fields.integer(10);
    m_para2 = fields.integer(11);
    m_buildDevelopLevel = fields.integer(12);
    // A table value of 1.5 minutes is stored as 90 seconds.
    m_delevelopTime = fields.minutesAsSeconds(13);
    m_developCoin = fields.integer(14);
    m_delelopMoney = fields.integer(15);
    m_buildFactoryLevel = fields.integer(16);
    m_factoryTime = fields.minutesAsSeconds(17);
    m_factoryCoin = fields.integer(18);
    return fields.fieldCount() >= kColumns;
}

void CardInfo::setImageName(const std::string& value)
{
    m_pictureRefused = !isSafePictureName(value);
    if (m_pictureRefused) {
        // Both strings are emptied so that an earlier accepted picture does not stay behind.
        m_imageName.clear();
        m_imageNamePath.clear();
        return;
    }
    m_imageName = value;
    m_imageNamePath = kCardFolder + value;
}

std::string CardInfo::withLastCharacterZero() const
{
    std::string base = m_imageName;
    // back() needs at least one character. A base name "abc1" becomes "abc0", and m_imageName
    // itself is not changed.
    if (!base.empty()) {
        base.back() = '0';
    }
    return base;
}

std::string CardInfo::getCommonImagePic() const
{
    // A refused name is empty, so without this test the result would be "card/_GC.png".
    if (m_pictureRefused) {
        return {};
    }
    return kCardFolder + m_imageName + "_GC.png";
}

std::string CardInfo::getLockImagePic() const
{
    if (m_pictureRefused) {
        return {};
    }
    return kCardFolder + withLastCharacterZero() + "_GC.png";
}

std::string CardInfo::getPropertyImg() const
{
    switch (m_cardTypeId) {
    case 11: return "card/card_XJlv1_p.png";
    case 12: return "card/card_FJKlv1_p.png";
    case 13: return "card/card_FYlv1_p.png";
    default: return {};
    }
}

CardInfo::ButtonPictures CardInfo::getCardInfoBtnPic()
{
    return { "card/card_info_normal.png", "card/card_info_normal.png", "card/card_info_disable.png" };
}

std::string CardInfo::getRoomImagePic() const
{
    if (m_pictureRefused) {
        return {};
    }
    return kCardFolder + m_imageName + "_room.png";
}

std::string CardInfo::getRoomDefaultPic() const
{
    if (m_pictureRefused) {
        return {};
    }
    return kCardFolder + withLastCharacterZero() + "_room.png";
}
