/*
 * Turns configuration text into entries of the session and resource stores along two separate
 * paths. The dictionary path runs a SAX reader over the bytes with a new parser object as its
 * delegate; that object gathers an element's text and stores it at the next start or end tag. The
 * table path needs no object: it splits the text into rows, and a switch on the type picks the
 * store that receives them. Both paths write the shared static type, which the dictionary
 * callbacks read to find their target, so one dictionary read must finish before another read
 * begins.
 */
#include "data/HXmlParse.h"

#include <vector>

#include "data/BuildInfo.h"
#include "data/BuildType.h"
#include "data/CardInfo.h"
#include "data/CardType.h"
#include "data/DataManager.h"
#include "data/GameResManager.h"
#include "data/HallGatesInfo.h"
#include "data/HallTypeInfo.h"
#include "data/PlayConfig.h"
#include "data/PropInfo.h"
#include "data/RecordRef.h"
#include "data/TableRow.h"
#include "data/VipInfo.h"
#include "engine/FileAccess.h"
#include "engine/Log.h"
#include "engine/XmlSaxReader.h"

int HXmlParse::m_iType = 0;

namespace {

const char* const kRootElement = "tavrill";
const char* const kServerStateKey = "st";

bool isBlank(std::string_view text)
{
    // Empty text has no character to fail on, so it counts as blank.
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            return false;
        }
    }
    return true;
}

// Empty, or nothing but line-break characters.
bool isEmptyRow(std::string_view row)
{
    // Spaces and tabs count as data here, unlike in isBlank, so a row of one space is still
    // stored.
    for (char c : row) {
        if (c != '\n' && c != '\r') {
            return false;
        }
    }
    return true;
}

// Removes one "\n" or "\r\n" at most: "hi\r\n" becomes "hi", "hi\n\n" becomes "hi\n", and a lone
// final "\r" stays.
std::string_view withoutTrailingLineBreak(std::string_view row)
{
    if (!row.empty() && row.back() == '\n') {
        row.remove_suffix(1);
        if (!row.empty() && row.back() == '\r') {
            row.remove_suffix(1);
        }
    }
    return row;
}

// Calls store(row) for every row of a table that holds data: row 0 (the header) only when asked,
// empty rows never. Returns the number of rows stored.
template <class Store>
size_t forEachDataRow(std::string_view text, bool includeHeader, Store&& store)
{
    size_t index = 0;
    size_t stored = 0;
    TableRow::forEachPiece(text, TableRow::kRowSeparator, [&](std::string_view row) {
        // Skipped rows are counted too, so n is the row's place in the text: for a header, "a", an
        // empty row and "b", store gets 1 and 3 and the result is 2.
        const size_t n = index++;
        if ((n == 0 && !includeHeader) || isEmptyRow(row)) {
            return;
        }
        store(row, n);
        ++stored;
    });
    return stored;
}

// Reads every data row into a new record and hands it to add. Logs one line when some rows lacked
// fields (never their content).
template <class Record, class Add>
void readRecords(int type, std::string_view text, bool includeHeader, Add&& add)
{
    size_t shortRows = 0;
    size_t rows = forEachDataRow(text, includeHeader, [&](std::string_view row, size_t) {
        RecordRef<Record> record(new Record());
        // A short row is still handed to add; the false result only feeds the count for the log
        // line.
        if (!record->setData(row)) {
            ++shortRows;
        }
        add(std::move(record));
    });
    if (shortRows > 0) {
        ENGINE_WARN("data table %d: %zu of %zu rows had missing fields", type, shortRows, rows);
    }
}

} // namespace

HXmlParse* HXmlParse::parserWithFile(int type, const char* path)
{
    // The callbacks read this static while parse runs, and parse itself does not set it, so it has
    // to be set first.
    m_iType = type;
    std::vector<unsigned char> bytes;
    if (path == nullptr || !engine::FileAccess::shared().readAll(path, bytes)) {
        ENGINE_WARN("configuration file %s is missing", path != nullptr ? path : "(none)");
        return nullptr;
    }
    return parse(type, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

HXmlParse* HXmlParse::parserWithString(int type, const std::string& text)
{
    m_iType = type;
    return parse(type, text.data(), text.size());
}

HXmlParse* HXmlParse::parse(int type, const char* data, size_t size)
{
    HXmlParse* parser = new HXmlParse();
    engine::XmlSaxReader reader(parser);
    if (!reader.parse(data, size)) {
        ENGINE_WARN("configuration of type %d is not well-formed: %s", type, reader.lastError().c_str());
        // Gives up the reference held since new. On success that same reference goes to the
        // autorelease pool instead, so a caller that wants to keep the parser must retain it.
        parser->release();
        return nullptr;
    }
    parser->autorelease();
    return parser;
}

void HXmlParse::startElement(void*, const char* name, const char**)
{
    // Must run before m_lastElement changes: the gathered text belongs to the element opened
    // before and would otherwise be stored under the new name.
    applyGatheredText();
    m_lastElement = name;
    // The root never becomes the open key, so textHandler drops the indentation directly inside
    // it.
    if (m_lastElement != kRootElement) {
        m_keyElement = m_lastElement;
    }
}

void HXmlParse::endElement(void*, const char* name)
{
    applyGatheredText();
    // With the key cleared, text is ignored until the next start tag. The root's end tag matches
    // no open key and changes nothing.
    if (m_keyElement == name) {
        m_keyElement.clear();
    }
}

void HXmlParse::textHandler(void*, const char* text, int length)
{
    // Only text inside an open key belongs to a value; text between keys (indentation) does not.
    if (m_lastElement.empty() || m_keyElement.empty() || length <= 0) {
        return;
    }
    // Appending joins the pieces of one value: "a", "&" and "b" arrive separately and gather to
    // "a&b".
    m_text.append(text, static_cast<size_t>(length));
}

void HXmlParse::applyGatheredText()
{
    if (m_text.empty()) {
        return;
    }
    if (!isBlank(m_text)) {
        DataManager* store = DataManager::GetInstance();
        if (m_keyElement == kServerStateKey) {
            // Uses set so that a later state overwrites an earlier one, while the dictionary write
            // below keeps whatever is already there.
            store->ServerConfig.set(m_lastElement, m_text);
        }
        // A type without a dictionary gives null, and its text is dropped.
        if (TextDictionary* dictionary = store->textDictionaryForType(m_iType)) {
            dictionary->setIfAbsent(m_lastElement, m_text);
        }
    }
    // Blank text is forgotten as well, or it would lead the next element's value.
    m_text.clear();
}

void HXmlParse::parserTxt(int type, const char* path)
{
    m_iType = type;
    std::vector<unsigned char> bytes;
    if (path == nullptr || !engine::FileAccess::shared().readAll(path, bytes)) {
        // There is no return here: the empty text goes on, so a table that is cleared before
        // reading ends up empty instead of keeping its old rows.
        ENGINE_WARN("data table %d: file missing, no rows", type);
    }
    parserTxtWithString(type, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void HXmlParse::parserTxtWithString(int type, std::string_view text)
{
    m_iType = type;
    DataManager* data = DataManager::GetInstance();
    switch (type) {
    case kGreetingTable:
        data->greetingPhrases.clear();
        forEachDataRow(text, false, [data](std::string_view row, size_t) {
            data->greetingPhrases.emplace_back(withoutTrailingLineBreak(row));
        });
        break;
    case kLoadingTipTable:
        forEachDataRow(text, false, [data](std::string_view row, size_t n) {
            // The header is skipped, so n is at least 1 and the first row after it gets key 0. A
            // skipped empty row leaves a gap in the keys, and line breaks in the row are kept.
            data->loadingTips[static_cast<int>(n - 1)] = std::string(row);
        });
        break;
    case kBuildInfoTable: {
        GameResManager* res = GameResManager::getInstance();
        // Nothing is cleared here before the rows are added, unlike the play configurations below.
        readRecords<BuildInfo>(type, text, false, [res](RecordRef<BuildInfo> r) { res->addBuildInfo(std::move(r)); });
        break;
    }
    case kBuildTypeTable: {
        GameResManager* res = GameResManager::getInstance();
        readRecords<BuildType>(type, text, false, [res](RecordRef<BuildType> r) { res->addBuildType(std::move(r)); });
        break;
    }
    case kCardTypeTable: {
        GameResManager* res = GameResManager::getInstance();
        readRecords<CardType>(type, text, false, [res](RecordRef<CardType> r) { res->addCardType(std::move(r)); });
        break;
    }
    case kCardInfoTable: {
        GameResManager* res = GameResManager::getInstance();
        // Every card is added between this call and endCardTable, which runs even when the table
        // has no rows.
        res->beginCardTable();
        readRecords<CardInfo>(type, text, false, [res](RecordRef<CardInfo> r) { res->addCardInfo(std::move(r)); });
        res->endCardTable();
        break;
    }
    case kHallTypeTable:
        data->hallTypes.clear();
        readRecords<HallTypeInfo>(type, text, false, [data](RecordRef<HallTypeInfo> r) {
            // Read before the move, because the order in which call arguments are evaluated is not
            // fixed.
            const int id = r->getHallTypeId();
            data->hallTypes.try_emplace(id, std::move(r)); // the first row of an id wins
        });
        break;
    case kPropInfoTable:
        data->propInfos.clear();
        readRecords<PropInfo>(type, text, false, [data](RecordRef<PropInfo> r) {
            // Template id 12 is kept under "propinfo12". The key is built first because the next
            // statement moves r away.
            std::string key = "propinfo" + std::to_string(r->getTemplateId());
            data->propInfos.set(std::move(key), std::move(r));
        });
        break;
    case kPlayConfigTable: {
        GameResManager* res = GameResManager::getInstance();
        res->clearPlayConfigs();
        readRecords<PlayConfig>(type, text, false, [res](RecordRef<PlayConfig> r) { res->addPlayConfig(std::move(r)); });
        break;
    }
    case kHallGatesTable:
        data->gateInfos.clear();
        readRecords<HallGatesInfo>(type, text, false, [data](RecordRef<HallGatesInfo> r) {
            // Stage id 3 becomes "gateinfo3", again built before r is moved.
            std::string key = "gateinfo" + std::to_string(r->getHallGateId());
            data->gateInfos.set(std::move(key), std::move(r));
        });
        break;
    case kVipTable:
        // Every row, the header included, replaces the entry: the last row of the file is kept.
        data->vipInfos.clear();
        readRecords<VipInfo>(type, text, true, [data](RecordRef<VipInfo> r) {
            data->vipInfos.set("vip_info", std::move(r));
        });
        break;
    default:
        break;
    }
}
