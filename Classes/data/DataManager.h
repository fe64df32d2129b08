#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/HallGatesInfo.h"
#include "data/HallTypeInfo.h"
#include "data/PropInfo.h"
#include "data/RecordRef.h"
#include "data/RecordTable.h"
#include "data/TextDictionary.h"
#include "data/VipInfo.h"

// The session's memory on the client. Holds the configuration read at start-up: the four text
// dictionaries, the loading tips, the greeting phrases and the downloaded hall, prop, stage and VIP
// tables. Screens read these directly by their key texts. Drawing thread only.
class DataManager
{
public:
    // Created on first use; destroyed (and so emptied) at the end of a session.
    static DataManager* GetInstance();
    static void destoryInstance();

    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    // The dictionary an XML configuration file of this type fills: 0 and 1 the interface texts, 2 the
    // server configuration, 3 the tutorial texts, 4 the channel configuration; null for other types.
    TextDictionary* textDictionaryForType(int type);

    // Interface texts by key ("roomzhai", "cardproducestopped", ...); format texts keep their
    // printf conversions.
    TextDictionary UiTexts;
    // The remote configuration: "st" server state, "sm" maintenance text, "v" newest version, "vu"
    // update host, "sl" server list, "si" store-login server, "cu" table host, "iu" upload host, "eu"
    // rating page host.
    TextDictionary ServerConfig;
    // Tutorial texts under "guide" followed by the step number.
    TextDictionary GuideTexts;
    // "domainname", "paychanelname", "publishchannelname", "shopnotopen", "guideopen".
    TextDictionary ChannelConfig;

    // Loading tips by number. Numbers may have gaps: pick among the keys present.
    std::map<int, std::string> loadingTips;
    // Quick greeting phrases in file order; greeting i is chat kind 23 + i.
    std::vector<std::string> greetingPhrases;

    // Hall types by hall type id, in id order.
    std::map<int, RecordRef<HallTypeInfo>> hallTypes;
    // Prop templates under "propinfo" + template id.
    RecordTable<PropInfo> propInfos;
    // Stages under "gateinfo" + stage id.
    RecordTable<HallGatesInfo> gateInfos;
    // The VIP panel texts: one record under "vip_info".
    RecordTable<VipInfo> vipInfos;

private:
    DataManager() = default;
    ~DataManager() = default;

    static DataManager* s_instance;
};
