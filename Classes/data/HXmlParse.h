#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "engine/XmlSaxDelegate.h"

// Reads the client's two kinds of configuration file into the stores.
//
// XML dictionaries: a root element "tavrill" whose child elements are the keys and whose texts are
// the values. Types 0 and 1 fill the interface texts, 2 the server configuration, 3 the tutorial
// texts, 4 the channel configuration (other types store nothing). The first definition of a key wins,
// within a file and across files of one type; a non-empty "st" always replaces the server state,
// whatever the file's type. All the text of an element (across chunks and entity references) is
// gathered and applied when the element ends; text that is empty or only blanks is no value.
//
// Text tables: rows separated by "```", fields by "^^", row 0 a header. Types 2 (greeting phrases)
// and 6 (loading tips) fill lists of the session store; 1000 to 1008 are the nine downloaded tables
// (building levels, building types, card types, cards, hall types, props, player levels, stages,
// VIP texts). Empty rows and rows that are only a line break are skipped; short rows are stored with
// their missing fields as 0 or "" and reported by one log line per table.
class HXmlParse : public engine::Ref, public engine::XmlSaxDelegate
{
public:
    enum TableType {
        kGreetingTable = 2,
        kLoadingTipTable = 6,
        kBuildInfoTable = 1000,
        kBuildTypeTable = 1001,
        kCardTypeTable = 1002,
        kCardInfoTable = 1003,
        kHallTypeTable = 1004,
        kPropInfoTable = 1005,
        kPlayConfigTable = 1006,
        kHallGatesTable = 1007,
        kVipTable = 1008,
    };

    // The type of the read under way; each of the reading operations sets it first.
    static int m_iType;

    // Parses a package XML file (or an absolute path) as a dictionary of the type. Returns the
    // parser, autoreleased, or null when the file is missing or not well-formed XML; the keys stored
    // before an error stay.
    static HXmlParse* parserWithFile(int type, const char* path);
    // The same for a text in memory (the remote configuration).
    static HXmlParse* parserWithString(int type, const std::string& text);

    // Reads a text table file (a package path for types 2 and 6, the writable folder's copy for the
    // downloaded tables) into the stores of its type. A missing or empty file gives no rows.
    static void parserTxt(int type, const char* path);
    // The same for a table text in memory.
    static void parserTxtWithString(int type, std::string_view text);

    void startElement(void* ctx, const char* name, const char** attributes) override;
    void endElement(void* ctx, const char* name) override;
    void textHandler(void* ctx, const char* text, int length) override;

private:
    HXmlParse() = default;

    static HXmlParse* parse(int type, const char* data, size_t size);
    // Applies the text gathered for the element last opened, then forgets it.
    void applyGatheredText();

    std::string m_lastElement;
    std::string m_keyElement;
    std::string m_text;
};
