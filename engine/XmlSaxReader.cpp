/*
 * Runs expat over a buffer and passes its events to the delegate. Expat may report one stretch of
 * text in several pieces, so addText joins them into m_run, and flushText hands the run over when
 * an element starts or ends, or at a comment or processing instruction. The shared splitting
 * settings can break a run up again, at entity references through m_cuts and by length in deliver.
 * The parser and input pointers are set only while parse is running.
 */
#include "engine/XmlSaxReader.h"

#include <algorithm>
#include <climits>
#include <expat.h>

#include "engine/FileAccess.h"
#include "engine/XmlSaxDelegate.h"

namespace engine {

namespace {
// One setting for all readers. It is consulted as text arrives and is delivered, so a change also
// affects a parse under way.
XmlSaxReader::TextSplitting g_splitting;

// UTF-8 continuation bytes have the top bits 10: in the pair C3 A9, A9 masks to 80 and matches, C3
// masks to C0 and does not.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
} // namespace

// expat's C callbacks, forwarding to the reader held as user data.
struct XmlSaxReader::Handlers
{
    static XmlSaxReader& reader(void* userData) { return *static_cast<XmlSaxReader*>(userData); }

    static void start(void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        XmlSaxReader& r = reader(userData);
        // Pending text precedes this tag in the document, so it must reach the delegate first.
        r.flushText();
        r.m_delegate->startElement(r.m_context, name, attributes);
    }

    static void end(void* userData, const XML_Char* name)
    {
        XmlSaxReader& r = reader(userData);
        r.flushText();
        r.m_delegate->endElement(r.m_context, name);
    }

    static void text(void* userData, const XML_Char* s, int length)
    {
        XmlSaxReader& r = reader(userData);
        auto* parser = static_cast<XML_Parser>(r.m_parser);
        // A piece that comes from "&...;" in the input, or from inside an internal entity's
        // replacement (no input bytes of its own), is a reference.
        const int count = XML_GetCurrentByteCount(parser);
        const XML_Index index = XML_GetCurrentByteIndex(parser);
        // The index counts from the start of the whole input, not of the current chunk, so it can
        // address m_input directly. A negative index means expat has no position.
        const bool reference = count == 0 || (index >= 0 && r.m_input[index] == '&');
        r.addText(s, length, reference);
    }

    // Comments are not forwarded, but they do end a run: "a<!--x-->b" arrives as "a" and "b".
    static void comment(void* userData, const XML_Char*) { reader(userData).flushText(); }

    static void instruction(void* userData, const XML_Char*, const XML_Char*) { reader(userData).flushText(); }
};

void XmlSaxReader::setTextSplitting(TextSplitting splitting) { g_splitting = splitting; }

XmlSaxReader::TextSplitting XmlSaxReader::textSplitting() { return g_splitting; }

XmlSaxReader::XmlSaxReader(XmlSaxDelegate* delegate)
    : m_delegate(delegate)
    , m_context(this)
{
}

bool XmlSaxReader::parse(const std::vector<unsigned char>& data)
{
    return parse(reinterpret_cast<const char*>(data.data()), data.size());
}

bool XmlSaxReader::parseFile(const std::string& path)
{
    std::vector<unsigned char> data;
    if (!FileAccess::shared().readAll(path, data)) {
        m_error = "cannot read " + path;
        return false;
    }
    return parse(data);
}

bool XmlSaxReader::parse(const char* data, size_t size)
{
    m_error.clear();
    m_run.clear();
    m_cuts.clear();
    if (m_delegate == nullptr) {
        m_error = "no delegate";
        return false;
    }
    // Skips a UTF-8 byte order mark. This comes before m_input is set, so expat's byte indexes and
    // m_input share the same origin.
    if (size >= 3 && static_cast<unsigned char>(data[0]) == 0xEF && static_cast<unsigned char>(data[1]) == 0xBB
        && static_cast<unsigned char>(data[2]) == 0xBF) {
        data += 3;
        size -= 3;
    }
    // A named encoding here overrides the one in the document's XML declaration.
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (parser == nullptr) {
        m_error = "out of memory";
        return false;
    }
    m_parser = parser;
    m_input = data;
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &Handlers::start, &Handlers::end);
    XML_SetCharacterDataHandler(parser, &Handlers::text);
    XML_SetCommentHandler(parser, &Handlers::comment);
    XML_SetProcessingInstructionHandler(parser, &Handlers::instruction);

    bool ok = true;
    size_t offset = 0;
    // XML_Parse takes an int length, so large input goes in chunks. The body runs once even for
    // empty input, which lets expat see the final call and report the missing root element.
    do {
        const size_t chunk = std::min(size - offset, static_cast<size_t>(INT_MAX / 2));
        const bool last = offset + chunk == size;
        if (XML_Parse(parser, data + offset, static_cast<int>(chunk), last ? 1 : 0) != XML_STATUS_OK) {
            ok = false;
            break;
        }
        offset += chunk;
    } while (offset < size);

    if (!ok) {
        // The message and position are read from the parser, so this has to come before
        // XML_ParserFree.
        m_error = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line "
            + std::to_string(XML_GetCurrentLineNumber(parser)) + ", column "
            + std::to_string(XML_GetCurrentColumnNumber(parser));
    }
    // Text after the last markup item of a broken document was never closed: it is not delivered.
    m_run.clear();
    m_cuts.clear();
    XML_ParserFree(parser);
    m_parser = nullptr;
    m_input = nullptr;
    return ok;
}

void XmlSaxReader::addText(const char* text, int length, bool isReference)
{
    if (length <= 0) {
        return;
    }
    const bool cut = isReference && g_splitting.atEntityReferences;
    // Marks both ends of the reference within the run. For "a&amp;b" the run becomes "a&b" with
    // cuts 1 and 2, and flushText delivers "a", "&" and "b".
    if (cut) {
        m_cuts.push_back(m_run.size());
    }
    m_run.append(text, static_cast<size_t>(length));
    if (cut) {
        m_cuts.push_back(m_run.size());
    }
}

void XmlSaxReader::flushText()
{
    if (m_run.empty()) {
        m_cuts.clear();
        return;
    }
    // Take the run first: a delegate may start another parse on this reader's thread.
    std::string run;
    run.swap(m_run);
    std::vector<size_t> cuts;
    cuts.swap(m_cuts);
    // The end of the run acts as the last cut, so a run without cuts goes out whole.
    cuts.push_back(run.size());
    size_t begin = 0;
    for (size_t end : cuts) {
        // Neighbouring references record the same offset twice: "&lt;&gt;" gives cuts 0, 1, 1, 2
        // and the final 2. The empty ranges are skipped.
        if (end > begin) {
            deliver(run.data() + begin, end - begin);
        }
        begin = std::max(begin, end);
    }
}

void XmlSaxReader::deliver(const char* text, size_t length)
{
    // Zero means no chosen limit; INT_MAX still applies because textHandler takes an int length.
    const size_t limit = g_splitting.maxPieceLength != 0 ? g_splitting.maxPieceLength : static_cast<size_t>(INT_MAX);
    size_t begin = 0;
    while (begin < length) {
        size_t end = length - begin > limit ? begin + limit : length;
        if (end < length) {
            // Back off to a character boundary; a character longer than the limit goes whole.
            size_t boundary = end;
            // With limit 4 and the bytes a, b, c, C3, A9, d, the end at 4 falls on A9 and moves
            // back to 3. The pieces are "abc" and then the remaining three bytes.
            while (boundary > begin && isContinuationByte(text[boundary])) {
                --boundary;
            }
            // Backing off reached the start, so the end moves forward instead; otherwise the piece
            // would be empty and the loop would not advance.
            if (boundary == begin) {
                boundary = end;
                while (boundary < length && isContinuationByte(text[boundary])) {
                    ++boundary;
                }
            }
            end = boundary;
        }
        m_delegate->textHandler(m_context, text + begin, static_cast<int>(end - begin));
        begin = end;
    }
}

} // namespace engine
