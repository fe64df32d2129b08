#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

// A key-to-text dictionary of the configuration (interface texts, tutorial texts, channel and server
// configuration). Texts are UTF-8 bytes as read.
class TextDictionary
{
public:
    // The text under key, or null when absent.
    const std::string* find(const std::string& key) const;
    // The text under key, or an empty text when absent.
    const std::string& get(const std::string& key) const;
    bool has(const std::string& key) const { return m_texts.count(key) != 0; }

    void set(const std::string& key, const std::string& text) { m_texts[key] = text; }
    // Stores only when the key is new; true when stored.
    bool setIfAbsent(const std::string& key, const std::string& text);
    bool remove(const std::string& key) { return m_texts.erase(key) != 0; }
    void clear() { m_texts.clear(); }

    size_t size() const { return m_texts.size(); }
    bool empty() const { return m_texts.empty(); }
    auto begin() const { return m_texts.begin(); }
    auto end() const { return m_texts.end(); }

private:
    std::unordered_map<std::string, std::string> m_texts;
};
