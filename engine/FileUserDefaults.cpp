/*
 * Loads typed key-value pairs from a text file at construction and writes the whole store back on
 * flush. Values pass through serialize and appendEscaped on the way out, and through parse,
 * parseLine and unescape on the way in, so both directions must change together. A change only
 * sets m_dirty; the disk is touched by flush, or by the destructor when something is still
 * unsaved. Loading fills m_values directly and leaves m_dirty false.
 */
#include "engine/FileUserDefaults.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "engine/FileAccess.h"
#include "engine/Log.h"

namespace engine {

namespace {
// Both lines start with "#", so parse passes over them without counting them as skipped.
const char kHeader[] = "# user defaults: one value per line, \"<type> <key>=<value>\" (b bool, i int, s string);\n"
                       "# escapes: \\\\ \\n \\r \\t \\= (in keys) and \\xHH\n";

// Length of the valid UTF-8 sequence starting at p (of at most n bytes), or 0 when p starts none.
size_t utf8Length(const unsigned char* p, size_t n)
{
    // The lead byte fixes the length, and for some leads narrows the second byte. E0 needs A0 or
    // more and F0 needs 90 or more, which rules out overlong forms; ED stops at 9F to exclude
    // surrogates, and F4 at 8F to stay within U+10FFFF. C0 and C1 could only start overlong forms
    // and are refused.
    const unsigned char c = p[0];
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0) {
            low = 0xA0;
        } else if (c == 0xED) {
            high = 0x9F;
        }
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) {
            low = 0x90;
        } else if (c == 0xF4) {
            high = 0x8F;
        }
    } else {
        return 0;
    }
    // The length test comes first, so p[1] is not read past the end of the text.
    if (length > n || p[1] < low || p[1] > high) {
        return 0;
    }
    for (size_t i = 2; i < length; ++i) {
        if (p[i] < 0x80 || p[i] > 0xBF) {
            return 0;
        }
    }
    return length;
}

// Appends text so that it holds no raw newline and, for a key, no raw "=". Valid UTF-8 sequences
// are copied whole; a stray byte such as 0xFF becomes the four characters \xFF.
void appendEscaped(std::string& out, const std::string& text, bool isKey)
{
    static const char hex[] = "0123456789ABCDEF";
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    for (size_t i = 0; i < size;) {
        const unsigned char c = bytes[i];
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            // A value may keep its "=" raw, because parsing splits a line at the first raw one
            // only.
            out += "\\t";
        } else if (c == '=' && isKey) {
            out += "\\=";
        } else if (c >= 0x80) {
            size_t length = utf8Length(bytes + i, size - i);
            if (length != 0) {
                out.append(text, i, length);
                i += length;
                continue;
            }
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
}

// Takes both letter cases although appendEscaped writes upper case, so hand-edited files load too.
// Returns -1 for other characters.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Unescapes line[pos, end) into out. With stopAtEquals, stops after the first raw "=" and sets pos
// just past it. False on a broken escape, or when no "=" was found while one was wanted.
bool unescape(const std::string& line, size_t& pos, size_t end, bool stopAtEquals, std::string& out)
{
    while (pos < end) {
        char c = line[pos];
        if (c == '=' && stopAtEquals) {
            ++pos;
            return true;
        }
        if (c != '\\') {
            out += c;
            ++pos;
            continue;
        }
        // A backslash as the last character has nothing to escape.
        if (pos + 1 >= end) {
            return false;
        }
        char e = line[pos + 1];
        switch (e) {
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case '=': out += '='; break;
        case 'x': {
            // Both digits must lie before end, or the escape would reach into the next line.
            if (pos + 3 >= end) {
                return false;
            }
            int h = hexDigit(line[pos + 2]);
            int l = hexDigit(line[pos + 3]);
            if (h < 0 || l < 0) {
                return false;
            }
            // For \x4A this is 4 * 16 + 10 = 74, the byte "J".
            out += static_cast<char>(h * 16 + l);
            // Skips the two digits; the step after the switch skips the backslash and the letter.
            pos += 2;
            break;
        }
        default: return false;
        }
        pos += 2;
    }
    // Running out of text is the normal end of a value, but for a key it means the "=" is absent.
    return !stopAtEquals;
}

// Accepts an optional "-" and digits only, so "+5", "-" and " 5" fail. out is written only on
// success.
bool parseInt(const std::string& text, int& out)
{
    // The longest int, -2147483648, has 11 characters. The cap keeps the number well inside long
    // long, so the range test below sees the true value.
    if (text.empty() || text.size() > 12) {
        return false;
    }
    size_t i = (text[0] == '-') ? 1 : 0;
    if (i == text.size()) {
        return false;
    }
    for (size_t j = i; j < text.size(); ++j) {
        if (text[j] < '0' || text[j] > '9') {
            return false;
        }
    }
    long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (v < INT_MIN || v > INT_MAX) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

// Reads one line without its newline, for example "b soundOn=1". key must come in empty, since
// unescape appends to it, and it may be partly filled when the result is false.
bool parseLine(const std::string& line, size_t begin, size_t end, std::string& key, UserDefaults::Value& value)
{
    // The shortest line that passes is three characters, such as "s =", an empty string under an
    // empty key.
    if (end - begin < 3 || line[begin + 1] != ' ') {
        return false;
    }
    const char type = line[begin];
    if (type != 'b' && type != 'i' && type != 's') {
        return false;
    }
    size_t pos = begin + 2;
    std::string text;
    if (!unescape(line, pos, end, true, key) || !unescape(line, pos, end, false, text)) {
        return false;
    }
    if (type == 's') {
        value = UserDefaults::Value::ofString(std::move(text));
        return true;
    }
    if (type == 'b') {
        // serialize writes 1 and 0; the words are accepted as well.
        if (text == "1" || text == "true") {
            value = UserDefaults::Value::ofBool(true);
        } else if (text == "0" || text == "false") {
            value = UserDefaults::Value::ofBool(false);
        } else {
            return false;
        }
        return true;
    }
    int v = 0;
    if (!parseInt(text, v)) {
        return false;
    }
    value = UserDefaults::Value::ofInt(v);
    return true;
}

// write may take only part of the text, so the loop goes on from what is done. An interrupted call
// is repeated.
bool writeAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A rename lasts through a power loss only once the folder entry itself is synced. The outcome is
// not reported, so it does not change flush's result. For "/x" the folder is "/", and for a bare
// name it is ".".
void syncFolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

FileUserDefaults::FileUserDefaults(std::string path)
    : m_path(std::move(path))
{
    load();
}

// Gives changes that were not flushed a last chance; a failure here is only logged.
FileUserDefaults::~FileUserDefaults()
{
    if (m_dirty) {
        flush();
    }
}

std::unique_ptr<FileUserDefaults> FileUserDefaults::openInWritableFolder()
{
    // writableFolder ends with "/", so the file name can be added directly.
    return std::make_unique<FileUserDefaults>(FileAccess::shared().writableFolder() + kFileName);
}

void FileUserDefaults::changed(const std::string&) { m_dirty = true; }

// An unreadable file leaves the store as it is, without a warning, which is the normal first run.
// Skipped lines are not kept anywhere, so the next flush drops them from the file.
void FileUserDefaults::load()
{
    std::vector<unsigned char> bytes;
    if (!FileAccess::shared().readAll(m_path, bytes)) {
        return;
    }
    std::string text(bytes.begin(), bytes.end());
    m_skippedLines = parse(text, m_values);
    if (m_skippedLines > 0) {
        ENGINE_WARN("user defaults file: %d damaged line(s) skipped, %zu value(s) loaded", m_skippedLines,
            m_values.size());
    }
}

// A string "x=y" under the key "a=b" becomes the line s a\=b=x=y, where only the key's "=" is
// escaped.
std::string FileUserDefaults::serialize(const Values& values)
{
    std::string text = kHeader;
    for (const auto& entry : values) {
        const Value& v = entry.second;
        switch (v.type) {
        case Type::Bool: text += "b "; break;
        case Type::Int: text += "i "; break;
        case Type::String: text += "s "; break;
        }
        appendEscaped(text, entry.first, true);
        text += '=';
        switch (v.type) {
        case Type::Bool: text += v.boolValue ? '1' : '0'; break;
        case Type::Int: text += std::to_string(v.intValue); break;
        case Type::String: appendEscaped(text, v.stringValue, false); break;
        }
        text += '\n';
    }
    return text;
}

// Adds to out without clearing it. When a key appears twice, the later line wins. Blank lines and
// those starting with "#" are not counted as skipped.
int FileUserDefaults::parse(const std::string& text, Values& out)
{
    int skipped = 0;
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) {
            // Every line is written with its newline: one without it was cut off mid-write.
            ++skipped;
            // The remainder could still look valid: "i n=500" cut to "i n=50" would load a wrong
            // number.
            break;
        }
        if (end > begin && text[begin] != '#') {
            std::string key;
            Value value;
            if (parseLine(text, begin, end, key, value)) {
                out[key] = std::move(value);
            } else {
                ++skipped;
            }
        }
        begin = end + 1;
    }
    return skipped;
}

// The order matters: write, sync and close the temporary file, then rename it, then sync the
// folder. Renaming before the data is synced could leave an incomplete file under the real name
// after a crash.
bool FileUserDefaults::flush()
{
    if (!m_dirty) {
        return true;
    }
    const std::string temp = m_path + ".tmp";
    const std::string text = serialize(m_values);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        ENGINE_ERROR("user defaults: cannot create the temporary file (errno %d)", errno);
        return false;
    }
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    // close stands on the left so that it runs even when writing has failed.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), m_path.c_str()) != 0) {
        ok = false;
    }
    if (!ok) {
        ENGINE_ERROR("user defaults: flush failed (errno %d); the previous file is kept", errno);
        ::unlink(temp.c_str());
        return false;
    }
    syncFolderOf(m_path);
    // Reached only on success; after a failure the store stays dirty and a later flush tries
    // again.
    m_dirty = false;
    return true;
}

} // namespace engine
