#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class XmlSaxDelegate;

// Event-driven XML reading (expat underneath). Drawing thread only.
//
// Callbacks come in document order. Input is UTF-8; a byte-order mark is skipped. The predefined
// entities and numeric references are decoded, CDATA sections are character data, comments and
// processing instructions are skipped. Text between two markup items (a start or end tag, a comment,
// a processing instruction) is delivered as ONE textHandler call, whitespace-only runs included:
// expat hands text over in pieces (at line ends, references, buffer edges) and the reader joins them.
//
// Device parsers split text more freely, so code reading text must not rely on getting it whole by
// accident. setTextSplitting() makes every reader split each run at entity references and into
// pieces of at most a chosen number of bytes (never inside a UTF-8 character), to test exactly that.
//
// On malformed input the parse stops: the callbacks already made stand, text not yet closed by markup
// is dropped, and parse returns false with lastError() saying where.
class XmlSaxReader
{
public:
    struct TextSplitting
    {
        bool atEntityReferences = false;
        size_t maxPieceLength = 0; // 0: no length limit
    };
    // Process-wide test switch; the default is whole runs.
    static void setTextSplitting(TextSplitting splitting);
    static TextSplitting textSplitting();

    explicit XmlSaxReader(XmlSaxDelegate* delegate);

    // The ctx pointer handed to every callback; the reader itself unless set.
    void setContext(void* ctx) { m_context = ctx; }

    bool parse(const char* data, size_t size);
    bool parse(const std::vector<unsigned char>& data);
    // Reads the whole file through the shared file access (package or absolute path).
    bool parseFile(const std::string& path);

    const std::string& lastError() const { return m_error; }

private:
    struct Handlers;

    void addText(const char* text, int length, bool isReference);
    void flushText();
    void deliver(const char* text, size_t length);

    XmlSaxDelegate* m_delegate;
    void* m_context;
    void* m_parser = nullptr;
    const char* m_input = nullptr;
    std::string m_run;
    // Offsets in m_run where a reference begins or ends (only kept while splitting at references).
    std::vector<size_t> m_cuts;
    std::string m_error;
};

} // namespace engine
