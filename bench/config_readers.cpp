// Reading the configuration: the nine downloaded tables at 5,000 rows each and an interface-text
// dictionary of 2,000 keys, each beside a plain memchr scan of the same bytes (counting the row or
// element marks) as the floor a reader cannot beat. Emptying the stores between runs is not timed.
#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/GameResManager.h"
#include "data/HXmlParse.h"
#include "engine/AutoreleasePool.h"
#include "engine/Log.h"

namespace {

const int kRows = 5000;

// Builds a header of column names followed by kRows rows. Fields are joined by ^^ and three
// backticks go before each row, so the text does not end in a separator. The callback gets the row
// number, counted from row0, and the column.
std::string table(int columns, int row0, const std::function<std::string(int, int)>& field)
{
    std::string text;
    for (int c = 0; c < columns; ++c) {
        text += (c == 0 ? "" : "^^") + std::string("column") + std::to_string(c);
    }
    for (int r = 0; r < kRows; ++r) {
        text += "```";
        for (int c = 0; c < columns; ++c) {
            if (c != 0) {
                text += "^^";
            }
            text += field(row0 + r, c);
        }
    }
    return text;
}

struct Tables
{
    std::vector<std::string> texts; // types 1000 to 1008 in start-up order
    // Sum of the text sizes, used as the byte count of one pass.
    size_t bytes = 0;
};

const Tables& nineTables()
{
    // Built on the first call and shared from then on, so both table benchmarks read identical
    // bytes and the building stays outside their timed loops.
    static Tables tables = [] {
        Tables t;
        // Repeatable filler between 0 and 9999: row 400, column 2 gives 12400 + 14 = 12414, cut to
        // 2414.
        auto number = [](int r, int c) { return std::to_string((r * 31 + c * 7) % 10000); };
        // Columns 1 and 5 together are unique to a row: row 9 gets 2 and 2, row 10 gets 3 and 2.
        t.texts.push_back(table(11, 0, [&](int r, int c) {
            if (c == 1) return std::to_string(1 + r % 4);
            if (c == 5) return std::to_string(r / 4);
            if (c == 4) return std::string("Card Warehouse");
            if (c == 6) return std::string("Stores more cards at every level");
            return number(r, c);
        }));
        t.texts.push_back(table(2, 0, [](int r, int c) { return c == 0 ? std::to_string(r) : std::string("Research Lab"); }));
        // Every tenth row carries the word NULL in its last column, the others a 1.
        t.texts.push_back(table(5, 0, [](int r, int c) {
            if (c == 1) return std::to_string(r);
            if (c == 4) return std::string(r % 10 == 0 ? "NULL" : "1");
            return std::string(c == 2 ? "Gold Card" : "Takes coins from the loser of the game");
        }));
        // Rows come in groups of twenty. Row 47 falls in group 2 (column 1) at place 7 (column 4),
        // with 7 / 5 = 1 in column 5 and card_TKlv7 in column 8. Columns 13 and 17 hold fractions
        // and column 11 holds NULL, so the reader meets more than whole numbers.
        t.texts.push_back(table(19, 0, [&](int r, int c) {
            switch (c) {
            case 0: return std::to_string(r);
            case 1: return std::to_string(r / 20);
            case 3: return std::string("Peek");
            case 4: return std::to_string(r % 20);
            case 5: return std::to_string(r % 20 / 5);
            case 8: return "card_TKlv" + std::to_string(r % 20);
            case 9: return std::string("Shows one die of a rival player");
            case 13: case 17: return std::string("1.5");
            case 11: return std::string("NULL");
            default: return number(r, c);
            }
        }));
        t.texts.push_back(table(11, 0, [&](int r, int c) {
            if (c == 1) return std::string("Beginner Bar");
            // Seven picture names take turns, hall_0 to hall_6.
            if (c == 9) return "hall_" + std::to_string(r % 7);
            return c == 0 ? std::to_string(r) : number(r, c);
        }));
        t.texts.push_back(table(8, 0, [&](int r, int c) {
            if (c == 1) return std::string("Hangover Cure");
            if (c == 2) return std::string("Clears your drunkenness at once");
            if (c == 3) return std::string("prop_xingjiu");
            return c == 0 ? std::to_string(r) : number(r, c);
        }));
        t.texts.push_back(table(5, 0, [&](int r, int c) {
            if (c == 2) return std::string("Tipsy Regular");
            return c == 0 ? std::to_string(r) : number(r, c);
        }));
        t.texts.push_back(table(3, 0, [](int r, int c) {
            if (c == 0) return std::to_string(r);
            return std::string(c == 1 ? "First Stage" : "Learn to bid and to open");
        }));
        // The row number is ignored, so all rows of this table are alike.
        t.texts.push_back(table(6, 0, [](int, int c) {
            return c < 4 ? std::string("VIP gets 10 diamonds a day") : std::string("500");
        }));
        for (const std::string& text : t.texts) {
            t.bytes += text.size();
        }
        return t;
    }();
    return tables;
}

std::string dictionary()
{
    // The text opens with the UTF-8 byte order mark, which the reader has to get past before the
    // declaration.
    std::string xml = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tavrill>\n";
    for (int i = 0; i < 2000; ++i) {
        const std::string key = "roomtext" + std::to_string(i);
        // Each value mixes multi-byte characters, an escaped ampersand and a %d. An entry has two
        // opening angle brackets, one per tag.
        xml += "  <" + key + ">连接服务器失败，请检查网络 &amp; retry %d</" + key + ">\n";
    }
    return xml + "</tavrill>\n";
}

void resetStores()
{
    DataManager::destoryInstance();
    GameResManager::destoryInstance();
    // The drain comes last, so that objects the two stores leave to the pool are freed too.
    engine::AutoreleasePool::shared().drain();
}

size_t countMarks(const std::string& text, char mark)
{
    size_t count = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    // Each search resumes one byte past the last hit. When the mark is the final byte, the
    // remaining length is 0 and memchr returns null, which ends the loop.
    while ((p = static_cast<const char*>(std::memchr(p, mark, static_cast<size_t>(end - p)))) != nullptr) {
        ++count;
        ++p;
    }
    return count;
}

void BM_NineTables5000Rows(benchmark::State& state)
{
    // Keeps log output from being timed along with the reading.
    engine::setLogEnabled(false);
    const Tables& tables = nineTables();
    for (auto _ : state) {
        for (size_t i = 0; i < tables.texts.size(); ++i) {
            // The position in texts decides the type: texts[3] is read as 1003. Reordering the
            // tables above would send rows to the wrong reader.
            HXmlParse::parserTxtWithString(1000 + static_cast<int>(i), tables.texts[i]);
        }
        benchmark::DoNotOptimize(GameResManager::getInstance()->getCardList().size());
        state.PauseTiming();
        // Every round must read into empty stores; rows left from the round before would change
        // the work.
        resetStores();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(tables.bytes));
}

void BM_NineTablesMemchrScan(benchmark::State& state)
{
    const Tables& tables = nineTables();
    for (auto _ : state) {
        size_t marks = 0;
        for (const std::string& text : tables.texts) {
            // Three backticks per row make 15,000 marks in a table and 135,000 over the nine.
            marks += countMarks(text, '`');
        }
        benchmark::DoNotOptimize(marks);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(tables.bytes));
}

void BM_Dictionary2000Keys(benchmark::State& state)
{
    engine::setLogEnabled(false);
    const std::string xml = dictionary();
    for (auto _ : state) {
        benchmark::DoNotOptimize(HXmlParse::parserWithString(1, xml));
        // Using the size of the filled dictionary as well as the return value keeps the result of
        // the parse in use.
        benchmark::DoNotOptimize(DataManager::GetInstance()->UiTexts.size());
        state.PauseTiming();
        resetStores();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
}

void BM_DictionaryMemchrScan(benchmark::State& state)
{
    const std::string xml = dictionary();
    for (auto _ : state) {
        // Two marks for each of the 2,000 entries, plus the declaration and the two outer tags,
        // make 4,003.
        benchmark::DoNotOptimize(countMarks(xml, '<'));
    }
    // Counts the same bytes as the dictionary reader, so the two rates can be compared directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
}

} // namespace

BENCHMARK(BM_NineTables5000Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NineTablesMemchrScan)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Dictionary2000Keys)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DictionaryMemchrScan)->Unit(benchmark::kMicrosecond);
