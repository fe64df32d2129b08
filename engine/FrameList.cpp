/*
 * Reads a frame list in one SAX pass. parse() connects a FrameListReader to the XML reader; the
 * reader keeps a stack of open elements, and when a text value closes, the stack's depth and keys
 * decide whether it is the sheet name, a frame or something to ignore. Structural errors are
 * remembered inside the reader and looked at only after the walk, and a failed list leaves the
 * result empty. A bad rectangle costs just its own entry.
 */
#include "engine/FrameList.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/FileAccess.h"
#include "engine/XmlSaxDelegate.h"
#include "engine/XmlSaxReader.h"

namespace engine {

namespace {

// Counts open elements, <plist> included: the 32nd level is accepted and the 33rd fails the list.
constexpr size_t kMaxDepth = 32;

// Builds the key paths of the leaf values while the SAX reader walks the file.
class FrameListReader : public XmlSaxDelegate
{
public:
    explicit FrameListReader(FrameList& out)
        : m_out(out)
    {
    }

    // Checks the new element against its parent before pushing it. The walk is not stopped by a
    // failure, so each callback returns early once m_failed is set.
    void startElement(void*, const char* name, const char**) override
    {
        if (m_failed) {
            return;
        }
        m_text.clear();
        const std::string element(name);
        // Nothing is open: only <plist> or a bare root <dict> may start here.
        if (m_stack.empty()) {
            if (element == "plist" && !m_sawPlist) {
                m_sawPlist = true;
                m_stack.push_back({ Kind::Plist, "", false, "" });
                return;
            }
            if (element != "dict" || m_sawRoot) {
                fail("the list must be one <dict>");
                return;
            }
        }
        if (m_stack.size() >= kMaxDepth) {
            fail("nested too deeply");
            return;
        }
        Kind kind;
        if (element == "dict") {
            kind = Kind::Dict;
        } else if (element == "array") {
            kind = Kind::Array;
        } else if (element == "key") {
            kind = Kind::Key;
        } else if (element == "string" || element == "integer" || element == "real") {
            kind = Kind::Scalar;
        } else if (element == "true" || element == "false") {
            kind = Kind::Scalar;
        } else {
            fail("unexpected <" + element + ">");
            return;
        }
        if (!m_stack.empty()) {
            Level& parent = m_stack.back();
            if (parent.kind == Kind::Key || parent.kind == Kind::Scalar) {
                fail("markup inside a text value");
                return;
            }
            // <plist> holds one dict and nothing else; m_sawRoot is set when that dict opens, so a
            // second one is refused here.
            if (parent.kind == Kind::Plist && (kind != Kind::Dict || m_sawRoot)) {
                fail("the list must be one <dict>");
                return;
            }
            if (kind == Kind::Key && parent.kind != Kind::Dict) {
                fail("a key outside a dict");
                return;
            }
            // Keys and values must alternate. hasKey is true from the end of a <key> until its
            // value closes.
            if (parent.kind == Kind::Dict) {
                if (kind == Kind::Key && parent.hasKey) {
                    fail("two keys without a value");
                    return;
                }
                if (kind != Kind::Key && !parent.hasKey) {
                    fail("a value without a key");
                    return;
                }
            }
        }
        // The key moves into the value's own level, which is how leaf() can later see that an
        // enclosing dict is called "frames". Array items get an empty key.
        std::string key;
        if (!m_stack.empty() && m_stack.back().kind == Kind::Dict && kind != Kind::Key) {
            key = m_stack.back().pendingKey;
        }
        if (kind == Kind::Dict && (m_stack.empty() || m_stack.back().kind == Kind::Plist)) {
            m_sawRoot = true;
        }
        m_stack.push_back({ kind, key, false, "" });
    }

    void endElement(void*, const char*) override
    {
        if (m_failed || m_stack.empty()) {
            return;
        }
        // Popped before leaf() runs, so that m_stack then holds just the containers of the
        // finished value.
        Level done = m_stack.back();
        m_stack.pop_back();
        // startElement() lets a key open only inside a dict, so the stack cannot be empty here.
        if (done.kind == Kind::Key) {
            Level& dict = m_stack.back();
            dict.pendingKey = m_text;
            // A separate flag, because an empty <key></key> still counts as a key.
            dict.hasKey = true;
        } else if (!m_stack.empty() && m_stack.back().kind == Kind::Dict) {
            // Any value uses up the key, dicts and arrays too, but only text values go on to
            // leaf(). Array items never reach it, as their parent is not a dict.
            m_stack.back().hasKey = false;
            if (done.kind == Kind::Scalar) {
                leaf(done.key);
            }
        }
        m_text.clear();
    }

    // Appends, so text delivered in pieces is joined. Whitespace between elements is dropped
    // because the top level is then neither a key nor a text value.
    void textHandler(void*, const char* text, int length) override
    {
        if (!m_failed && !m_stack.empty()) {
            const Kind k = m_stack.back().kind;
            if (k == Kind::Key || k == Kind::Scalar) {
                m_text.append(text, static_cast<size_t>(length));
            }
        }
    }

    bool failed() const { return m_failed; }
    bool sawRoot() const { return m_sawRoot; }
    const std::string& error() const { return m_error; }

private:
    enum class Kind { Plist, Dict, Array, Key, Scalar };
    struct Level {
        Kind kind;
        std::string key; // the key this value belongs to, inside a dict
        bool hasKey;
        std::string pendingKey;
    };

    // Called for a text value; m_stack holds its containers.
    void leaf(const std::string& key)
    {
        // Root dict: depth 1 (or 2 under <plist>); the frames dict is one deeper.
        size_t rootDepth = (!m_stack.empty() && m_stack.front().kind == Kind::Plist) ? 2 : 1;
        // Under <plist>, a value in the root dict sees two levels (plist, dict) and a frame sees
        // three; without <plist> it is one and two.
        if (m_stack.size() == rootDepth) {
            if (key == "sheet") {
                m_out.sheet = m_text;
            }
            return;
        }
        if (m_stack.size() == rootDepth + 1 && m_stack.back().key == "frames") {
            FrameList::Frame frame;
            frame.name = key;
            // <true/> and <false/> carry no text, so inside "frames" they are noted as skipped as
            // well.
            if (key.empty() || !FrameList::parseRect(m_text, frame.rect)) {
                m_out.skipped.push_back("frame \"" + key + "\": rectangle \"" + m_text + "\" is not x y w h");
                return;
            }
            // A repeated name keeps its first position in the list. A later duplicate with a bad
            // rectangle has already returned above, so the earlier rectangle stays.
            for (FrameList::Frame& existing : m_out.frames) {
                if (existing.name == key) {
                    existing.rect = frame.rect; // the later entry wins
                    return;
                }
            }
            m_out.frames.push_back(frame);
        }
    }

    void fail(const std::string& why)
    {
        // Keeps the first reason only.
        if (!m_failed) {
            m_failed = true;
            m_error = why;
        }
    }

    FrameList& m_out;
    std::vector<Level> m_stack;
    std::string m_text;
    bool m_sawPlist = false;
    bool m_sawRoot = false;
    bool m_failed = false;
    std::string m_error;
};

} // namespace

// rect is written only on success, so a caller's value survives a failed read.
bool FrameList::parseRect(const std::string& text, Rect& rect)
{
    float values[4];
    const char* p = text.c_str();
    for (float& v : values) {
        // Commas are skipped before each number, so "0,0,120,160" and "0 0 120 160" read alike.
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == ',') {
            ++p;
        }
        char* end = nullptr;
        const double d = std::strtod(p, &end);
        // strtod also accepts "inf" and "nan", hence the finite check; magnitudes above 1e7 are
        // refused too.
        if (end == p || !std::isfinite(d) || std::fabs(d) > 1e7) {
            return false;
        }
        v = static_cast<float>(d);
        p = end;
    }
    // No comma here: "1 2 3 4," fails, and so does a fifth number.
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') {
        ++p;
    }
    if (*p != '\0' || values[2] < 0 || values[3] < 0) {
        return false;
    }
    rect = Rect(values[0], values[1], values[2], values[3]);
    return true;
}

bool FrameList::parse(const char* data, size_t size, FrameList& out, std::string* error)
{
    out = FrameList();
    FrameListReader reader(out);
    XmlSaxReader sax(&reader);
    const bool parsed = sax.parse(data, size);
    std::string why;
    if (!parsed) {
        why = "not well-formed XML: " + sax.lastError();
    } else if (reader.failed()) {
        why = reader.error();
    } else if (!reader.sawRoot()) {
        why = "no <dict>";
    }
    if (!why.empty()) {
        // The reader fills out during the walk, so frames read before the error have to be
        // dropped.
        out = FrameList();
        if (error != nullptr) {
            *error = why;
        }
        return false;
    }
    return true;
}

bool FrameList::parseFile(const std::string& path, FrameList& out, std::string* error)
{
    std::vector<unsigned char> bytes;
    if (!FileAccess::shared().readAll(path, bytes)) {
        out = FrameList();
        if (error != nullptr) {
            *error = "file not found";
        }
        return false;
    }
    return parse(reinterpret_cast<const char*>(bytes.data()), bytes.size(), out, error);
}

// Works on the text of the paths alone; no file is looked up.
std::string FrameList::sheetPath(const std::string& listPath, const std::string& sheet)
{
    const size_t slash = listPath.rfind('/');
    if (sheet.empty()) {
        const size_t dot = listPath.rfind('.');
        // The dot must come after the last slash: "ui/cards.plist" gives "ui/cards.png", while
        // "ui.v2/cards" has no extension and gives "ui.v2/cards.png".
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
            return listPath.substr(0, dot) + ".png";
        }
        return listPath + ".png";
    }
    if (sheet[0] == '/' || slash == std::string::npos) {
        return sheet;
    }
    // Keeps the slash: "ui/cards.plist" with "a.png" gives "ui/a.png".
    return listPath.substr(0, slash + 1) + sheet;
}

} // namespace engine
