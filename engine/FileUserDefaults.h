#pragma once

#include <memory>
#include <string>

#include "engine/UserDefaults.h"

namespace engine {

// User defaults kept in a plain text file, one value per line:
//
//     # comment
//     b soundOn=1
//     i guideIndex_5=500
//     s 12lostorder=channel=a&ok|channel=b&ok
//
// The letter is the stored type (b bool, i int, s string). Keys and values are UTF-8 text with
// backslash escapes for what cannot stand raw: \\ \n \r \t, \= in keys, and \xHH for every other
// control byte and for bytes that are not valid UTF-8, so any byte string round-trips.
//
// flush() writes the whole store to "<file>.tmp", syncs it and renames it over the file, so the file
// always holds one complete flush: a crash before the rename leaves the previous flush in place (the
// leftover temporary file is ignored and replaced by the next flush). Loading a damaged file keeps
// every line that parses and skips the rest, including a last line cut off before its newline.
class FileUserDefaults : public UserDefaults
{
public:
    static constexpr const char* kFileName = "user_defaults.txt";

    // Loads the file at path when it exists.
    explicit FileUserDefaults(std::string path);
    // Flushes what is not yet durable.
    ~FileUserDefaults() override;

    // The store at kFileName in the shared writable folder.
    static std::unique_ptr<FileUserDefaults> openInWritableFolder();

    bool flush() override;

    const std::string& path() const { return m_path; }
    // Lines of the last load that were skipped as damaged.
    int skippedLines() const { return m_skippedLines; }

    // The file format on its own, for tests and tools: text of a whole store, and parsing one
    // (returns the number of lines skipped).
    static std::string serialize(const Values& values);
    static int parse(const std::string& text, Values& out);

protected:
    void changed(const std::string& key) override;

private:
    void load();

    std::string m_path;
    bool m_dirty = false;
    int m_skippedLines = 0;
};

} // namespace engine
