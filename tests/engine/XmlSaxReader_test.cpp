/*
 * Feeds XML text to the reader and compares the delegate calls it makes with expected lists of
 * event strings. A recording delegate turns each callback into one string, and a helper sets the
 * splitting mode, parses, copies the events and puts the default mode back. One table of documents
 * serves both the whole-run and the split tests, so each input carries two expected lists. A
 * second helper merges neighbouring text events, which lets split and whole deliveries be
 * compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "engine/Ref.h"
#include "engine/XmlSaxDelegate.h"
#include "engine/XmlSaxReader.h"

using engine::XmlSaxReader;

namespace {

// An engine object as delegate, recording "<name a=v>", "</name>" and "[text]" events.
class Recorder : public engine::Ref, public engine::XmlSaxDelegate
{
public:
    // Attributes arrive as a flat array of name, value, name, value, ended by a null name. Only
    // the names are tested for null, so each name needs a value after it: { "a", "1", "b", "x&y",
    // nullptr } on r is recorded as "<r a=1 b=x&y>".
    void startElement(void* ctx, const char* name, const char** attributes) override
    {
        lastCtx = ctx;
        std::string e = std::string("<") + name;
        for (const char** a = attributes; a[0] != nullptr; a += 2) {
            e += std::string(" ") + a[0] + "=" + a[1];
        }
        events.push_back(e + ">");
    }
    void endElement(void* ctx, const char* name) override
    {
        lastCtx = ctx;
        events.push_back(std::string("</") + name + ">");
    }
    void textHandler(void* ctx, const char* text, int length) override
    {
        lastCtx = ctx;
        // The string is built from pointer and length, so the text needs no terminating null.
        events.push_back("[" + std::string(text, static_cast<size_t>(length)) + "]");
    }

    std::vector<std::string> events;
    void* lastCtx = nullptr;
};

using Events = std::vector<std::string>;

struct Result
{
    bool ok;
    Events events;
};

// The splitting mode is static on the reader and outlives it. It is set before the parse and put
// back to the default at the end, so a test that uses the reader directly is not affected by an
// earlier mode.
Result run(const std::string& xml, XmlSaxReader::TextSplitting splitting = {})
{
    XmlSaxReader::setTextSplitting(splitting);
    auto* recorder = new Recorder;
    XmlSaxReader reader(recorder);
    // Braced initialisers are evaluated left to right, so the parse has finished before the events
    // are copied. With the members of Result swapped, the copy would be taken empty.
    Result r { reader.parse(xml.data(), xml.size()), recorder->events };
    if (!r.ok) {
        EXPECT_FALSE(reader.lastError().empty());
    }
    // Released only now, because the result above copies the events out of the recorder.
    recorder->release();
    XmlSaxReader::setTextSplitting({});
    return r;
}

// Joins neighbouring text events: what a reader that concatenates pieces sees.
Events joined(const Events& events)
{
    Events out;
    for (const std::string& e : events) {
        // front() needs a non-empty string, which holds because each recorded event starts with
        // '<' or '['. An element event in between keeps two texts apart.
        if (!out.empty() && e.front() == '[' && out.back().front() == '[') {
            // Drops the closing bracket, then appends the next event without its opening one: "[a
            // ]" and "[&]" become "[a &]".
            out.back().pop_back();
            out.back() += e.substr(1);
        } else {
            out.push_back(e);
        }
    }
    return out;
}

struct Case
{
    const char* name;
    std::string xml;
    Events whole; // whole-run delivery
    Events split; // split at references and at 4 bytes
};

const std::vector<Case>& textRunCases()
{
    // In the split lists a cut falls at 4 bytes counted after decoding: "\r\n" has become "\n", so
    // "ab\r\ncd\nefgh" gives "ab\nc", "d\nef", "gh". The Chinese characters take 3 bytes each, so
    // a second one would pass the limit and each stands alone. The edge of a CDATA section is no
    // cut: "x" and "<y>" share a piece.
    static const std::vector<Case> cases = {
        { "entities and references stay in one run",
            "<tavrill><k>a &amp; b &lt;c&gt;&#x4E2D;&#25991;</k></tavrill>",
            { "<tavrill>", "<k>", "[a & b <c>中文]", "</k>", "</tavrill>" },
            { "<tavrill>", "<k>", "[a ]", "[&]", "[ b ]", "[<]", "[c]", "[>]", "[中]", "[文]", "</k>", "</tavrill>" } },
        { "whitespace-only runs between elements are delivered",
            "<r>\n  <k>v</k>\n</r>",
            { "<r>", "[\n  ]", "<k>", "[v]", "</k>", "[\n]", "</r>" },
            { "<r>", "[\n  ]", "<k>", "[v]", "</k>", "[\n]", "</r>" } },
        { "line ends do not split a run", "<r>ab\r\ncd\nefgh</r>",
            { "<r>", "[ab\ncd\nefgh]", "</r>" },
            { "<r>", "[ab\nc]", "[d\nef]", "[gh]", "</r>" } },
        { "CDATA is character data of the run", "<r>x<![CDATA[<y> & z]]>w</r>",
            { "<r>", "[x<y> & zw]", "</r>" },
            { "<r>", "[x<y>]", "[ & z]", "[w]", "</r>" } },
        { "comments and instructions end a run and are skipped", "<r>a<!-- c -->b<?pi data?>c</r>",
            { "<r>", "[a]", "[b]", "[c]", "</r>" },
            { "<r>", "[a]", "[b]", "[c]", "</r>" } },
        { "byte-order mark", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>t</r>",
            { "<r>", "[t]", "</r>" },
            { "<r>", "[t]", "</r>" } },
        { "attributes as name and value pairs", "<r a=\"1\" b='x&amp;y'/>",
            { "<r a=1 b=x&y>", "</r>" },
            { "<r a=1 b=x&y>", "</r>" } },
        { "pieces never cut a UTF-8 character", "<r>连接失败</r>",
            { "<r>", "[连接失败]", "</r>" },
            { "<r>", "[连]", "[接]", "[失]", "[败]", "</r>" } },
        { "internal entity replacement", "<!DOCTYPE r [<!ENTITY e \"ee\">]><r>a&e;b</r>",
            { "<r>", "[aeeb]", "</r>" },
            { "<r>", "[a]", "[ee]", "[b]", "</r>" } },
        { "empty element gives no text", "<r><k></k></r>",
            { "<r>", "<k>", "</k>", "</r>" },
            { "<r>", "<k>", "</k>", "</r>" } },
    };
    return cases;
}

} // namespace

TEST(XmlSaxReader, EachRunOfTextIsOneCall)
{
    for (const Case& c : textRunCases()) {
        Result r = run(c.xml);
        EXPECT_TRUE(r.ok) << c.name;
        EXPECT_EQ(c.whole, r.events) << c.name;
    }
}

TEST(XmlSaxReader, SplittingSwitchCutsAtReferencesAndLengthAndJoinsBackToTheSameRuns)
{
    for (const Case& c : textRunCases()) {
        // The first value turns on cuts at references, the second is the largest piece in bytes.
        Result r = run(c.xml, { true, 4 });
        EXPECT_TRUE(r.ok) << c.name;
        EXPECT_EQ(c.split, r.events) << c.name;
        // Both sides are joined because a skipped comment or instruction leaves no event: "[a]",
        // "[b]", "[c]" merge to "[abc]" even in the whole-run list.
        EXPECT_EQ(joined(c.whole), joined(r.events)) << c.name;
    }
    // Either switch alone.
    EXPECT_EQ((Events { "<r>", "[a ]", "[&]", "[ bcdefgh]", "</r>" }), run("<r>a &amp; bcdefgh</r>", { true, 0 }).events);
    // With references not cutting, "a & bcdefgh" is split by length alone into 4, 4 and 3 bytes.
    // In the check before, a length of 0 means no limit, so the 8 bytes of " bcdefgh" stay
    // together.
    EXPECT_EQ((Events { "<r>", "[a & ]", "[bcde]", "[fgh]", "</r>" }), run("<r>a &amp; bcdefgh</r>", { false, 4 }).events);
}

TEST(XmlSaxReader, MalformedInputKeepsDeliveredCallbacksAndFails)
{
    const struct
    {
        const char* name;
        std::string xml;
        // Text of a run still open when the error is met is not delivered: "<r>ok</r" reports the
        // start of r but never "ok".
        Events events;
    } cases[] = {
        { "mismatched end tag", "<r><k>one</k><k>two</r>", { "<r>", "<k>", "[one]", "</k>", "<k>" } },
        { "unclosed root", "<r><k>v</k>", { "<r>", "<k>", "[v]", "</k>" } },
        { "undefined entity", "<r><k>x</k>a &bogus; b</r>", { "<r>", "<k>", "[x]", "</k>" } },
        { "cut-off end tag", "<r>ok</r", { "<r>" } },
        { "invalid UTF-8 in text", "<r><k>v</k>\xC3\x28</r>", { "<r>", "<k>", "[v]", "</k>" } },
        { "two roots", "<a/><b/>", { "<a>", "</a>" } },
        { "empty input", "", {} },
        { "not XML at all", "\xFF\xFE garbage", {} },
    };
    for (const auto& c : cases) {
        // One-byte pieces are the hardest case for that rule, since no early piece of the
        // unfinished run may slip out either.
        for (XmlSaxReader::TextSplitting mode : { XmlSaxReader::TextSplitting {}, XmlSaxReader::TextSplitting { true, 1 } }) {
            Result r = run(c.xml, mode);
            EXPECT_FALSE(r.ok) << c.name;
            EXPECT_EQ(c.events, joined(r.events)) << c.name;
        }
    }
}

TEST(XmlSaxReader, ParsesFilesAndPassesTheContext)
{
    TempFolder dir;
    // The content is XML in spite of the picture extension, so the name must not decide how the
    // file is read.
    ASSERT_TRUE(TempFolder::write(dir.file("pic1.png"), "<tavrill><a>1</a></tavrill>"));
    auto* recorder = new Recorder;
    XmlSaxReader reader(recorder);
    EXPECT_TRUE(reader.parseFile(dir.file("pic1.png")));
    EXPECT_EQ((Events { "<tavrill>", "<a>", "[1]", "</a>", "</tavrill>" }), recorder->events);
    // Until a context is set, the callbacks get the reader itself.
    EXPECT_EQ(&reader, recorder->lastCtx);

    int marker = 0;
    reader.setContext(&marker);
    EXPECT_TRUE(reader.parse(std::vector<unsigned char> { '<', 'x', '/', '>' }));
    EXPECT_EQ(&marker, recorder->lastCtx);

    // Emptied so that the check below sees only what the missing file would add.
    recorder->events.clear();
    EXPECT_FALSE(reader.parseFile(dir.file("missing.png")));
    EXPECT_TRUE(recorder->events.empty());
    recorder->release();
}
