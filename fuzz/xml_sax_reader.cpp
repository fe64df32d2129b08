// Any bytes through the SAX reader, whole and split: no crash, balanced element events, and the
// same text under both deliveries.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/XmlSaxDelegate.h"
#include "engine/XmlSaxReader.h"

namespace {
// Each parse gets its own Collector, which turns the callbacks into one trace string for
// comparison. Text is appended without marking where a call ends, so "abcd" and "abc" followed by
// "d" leave the same trace.
class Collector : public engine::XmlSaxDelegate
{
public:
    void startElement(void*, const char* name, const char** attributes) override
    {
        ++depth;
        trace += '<';
        trace += name;
        for (const char** a = attributes; *a != nullptr; ++a) {
            trace += ' ';
            trace += *a;
        }
        trace += '>';
    }
    void endElement(void*, const char* name) override
    {
        // Checked at each end tag, because a later start would bring the depth back to zero.
        if (--depth < 0) {
            std::abort();
        }
        trace += "</";
        trace += name;
        trace += '>';
    }
    void textHandler(void*, const char* text, int length) override
    {
        if (length <= 0) {
            std::abort();
        }
        trace.append(text, static_cast<size_t>(length));
    }
    int depth = 0;
    std::string trace;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    Collector whole;
    bool okWhole = engine::XmlSaxReader(&whole).parse(text, size);
    // The switch is process-wide, so it is reset after this parse; otherwise the next input's
    // whole parse would be split too.
    engine::XmlSaxReader::setTextSplitting({ true, 3 });
    Collector split;
    bool okSplit = engine::XmlSaxReader(&split).parse(text, size);
    engine::XmlSaxReader::setTextSplitting({});
    // A refused parse may stop with elements still open, so the depth must be zero only after
    // success.
    if (okWhole != okSplit || whole.trace != split.trace || (okWhole && whole.depth != 0)) {
        std::abort();
    }
    return 0;
}
