#include "data/DataManager.h"

DataManager* DataManager::s_instance = nullptr;

DataManager* DataManager::GetInstance()
{
    if (s_instance == nullptr) {
        s_instance = new DataManager();
    }
    return s_instance;
}

void DataManager::destoryInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

TextDictionary* DataManager::textDictionaryForType(int type)
{
    switch (type) {
    case 0:
    case 1: return &UiTexts;
    case 2: return &ServerConfig;
    case 3: return &GuideTexts;
    case 4: return &ChannelConfig;
    default: return nullptr;
    }
}
