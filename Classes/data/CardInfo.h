#pragma once

#include <string>
#include <string_view>

#include "data/BaseDataInfo.h"

// One card at one level: one row of the card table (19 columns). Every card screen copies it by
// value; a new record holds card id -1.
class CardInfo : public BaseDataInfo
{
public:
    static constexpr size_t kColumns = 19;

    struct ButtonPictures
    {
        std::string normal;
        std::string pressed;
        std::string disabled;
    };

    // Fills every field from one row and sets the picture path; false when the row has fewer fields
    // than the table's columns (the missing ones read as 0 or "").
    bool setData(std::string_view row);

    virtual int getCardId() const { return m_cardId; }
    virtual void setCardId(int value) { m_cardId = value; }
    virtual int getCardTypeId() const { return m_cardTypeId; }
    virtual void setCardTypeId(int value) { m_cardTypeId = value; }
    virtual int getCardFightId() const { return m_cardFightId; }
    virtual void setCardFightId(int value) { m_cardFightId = value; }
    virtual const std::string& getName() const { return m_name; }
    virtual void setName(const std::string& value) { m_name = value; }
    // Level of the card within its type.
    virtual int getLevel() const { return m_level; }
    virtual void setLevel(int value) { m_level = value; }
    virtual int getStar() const { return m_star; }
    virtual void setStar(int value) { m_star = value; }
    virtual int getStarLevel() const { return m_starLevel; }
    virtual void setStarLevel(int value) { m_starLevel = value; }
    // Warehouse units one card occupies.
    virtual int getPlace() const { return m_place; }
    virtual void setPlace(int value) { m_place = value; }
    // Picture base name; empty when the table named a file outside the card folder.
    virtual const std::string& getImageName() const { return m_imageName; }
    virtual void setImageName(const std::string& value);
    virtual const std::string& getDescript() const { return m_descript; }
    virtual void setDescript(const std::string& value) { m_descript = value; }
    virtual int getPara1() const { return m_para1; }
    virtual void setPara1(int value) { m_para1 = value; }
    virtual int getPara2() const { return m_para2; }
    virtual void setPara2(int value) { m_para2 = value; }
    // Research lab level needed to research the card.
    virtual int getBuildDevelopLevel() const { return m_buildDevelopLevel; }
    virtual void setBuildDevelopLevel(int value) { m_buildDevelopLevel = value; }
    // Research time in seconds (the table gives decimal minutes).
    virtual int getDelevelopTime() const { return m_delevelopTime; }
    virtual void setDelevelopTime(int value) { m_delevelopTime = value; }
    // Research price in coins; 0 when the research is paid in diamonds.
    virtual int getDevelopCoin() const { return m_developCoin; }
    virtual void setDevelopCoin(int value) { m_developCoin = value; }
    // Research price in diamonds.
    virtual int getDelelopMoney() const { return m_delelopMoney; }
    virtual void setDelelopMoney(int value) { m_delelopMoney = value; }
    // Card factory level needed to produce the card.
    virtual int getBuildFactoryLevel() const { return m_buildFactoryLevel; }
    virtual void setBuildFactoryLevel(int value) { m_buildFactoryLevel = value; }
    // Production time of one card in seconds (the table gives decimal minutes).
    virtual int getFactoryTime() const { return m_factoryTime; }
    virtual void setFactoryTime(int value) { m_factoryTime = value; }
    virtual int getFactoryCoin() const { return m_factoryCoin; }
    virtual void setFactoryCoin(int value) { m_factoryCoin = value; }
    // "card/" + the picture base name; empty when the name was refused.
    virtual const std::string& getImageNamePath() const { return m_imageNamePath; }
    virtual void setImageNamePath(const std::string& value) { m_imageNamePath = value; }

    // Pictures of the card; each is empty when the picture name was refused.
    // "card/" + base + "_GC.png".
    std::string getCommonImagePic() const;
    // The locked look: the common picture with the base name's last character replaced by "0". An
    // empty base name gives the common picture unchanged.
    std::string getLockImagePic() const;
    // The property flag by card type (11, 12, 13); empty for other types.
    std::string getPropertyImg() const;
    // The three pictures of a card-info button.
    static ButtonPictures getCardInfoBtnPic();
    // At the dice table: "card/" + base + "_room.png", and the not-owned look with the base name's
    // last character replaced by "0".
    std::string getRoomImagePic() const;
    std::string getRoomDefaultPic() const;

private:
    std::string withLastCharacterZero() const;

    int m_cardId = -1;
    int m_cardTypeId = 0;
    int m_cardFightId = 0;
    std::string m_name;
    int m_level = 0;
    int m_star = 0;
    int m_starLevel = 0;
    int m_place = 0;
    std::string m_imageName;
    std::string m_descript;
    int m_para1 = 0;
    int m_para2 = 0;
    int m_buildDevelopLevel = 0;
    int m_delevelopTime = 0;
    int m_developCoin = 0;
    int m_delelopMoney = 0;
    int m_buildFactoryLevel = 0;
    int m_factoryTime = 0;
    int m_factoryCoin = 0;
    std::string m_imageNamePath;
    // Set when the table named a picture outside the card folder: no picture at all.
    bool m_pictureRefused = false;
};
