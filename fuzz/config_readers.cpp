// Any bytes through both configuration readers: the first byte picks the XML dictionary type and
// whether the reader splits text; the rest is read as an XML dictionary and then as every kind of
// text table, the card types before the cards as at start-up. No crash, no leak, and every record
// the card indexes hold is one the card list holds.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/DataManager.h"
#include "data/GameResManager.h"
#include "data/HXmlParse.h"
#include "engine/AutoreleasePool.h"
#include "engine/Log.h"
#include "engine/XmlSaxReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    engine::setLogEnabled(false);
    const uint8_t selector = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    engine::XmlSaxReader::setTextSplitting((selector & 0x80) != 0 ? engine::XmlSaxReader::TextSplitting { true, 3 }
                                                                   : engine::XmlSaxReader::TextSplitting {});
    HXmlParse::parserWithString(selector % 6, text);
    engine::XmlSaxReader::setTextSplitting({});

    const int tableTypes[] = { 2, 6, 1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008 };
    for (int type : tableTypes) {
        HXmlParse::parserTxtWithString(type, text);
    }

    GameResManager* res = GameResManager::getInstance();
    if (res->getCardKindList().size() > res->getCardList().size()) {
        std::abort();
    }
    for (const auto& card : res->getCardList()) {
        if (res->getCardInfoByCardTypeAndLevel(card->getCardTypeId(), card->getLevel()) == nullptr) {
            std::abort();
        }
        card->getLockImagePic();
        card->getRoomDefaultPic();
    }

    DataManager::destoryInstance();
    GameResManager::destoryInstance();
    engine::AutoreleasePool::shared().drain();
    return 0;
}
