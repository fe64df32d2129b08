/*
 * Lookups go through find, whose null tells an absent key from an empty text; get drops that
 * difference.
 */
#include "data/TextDictionary.h"

const std::string* TextDictionary::find(const std::string& key) const
{
    auto it = m_texts.find(key);
    return it == m_texts.end() ? nullptr : &it->second;
}

const std::string& TextDictionary::get(const std::string& key) const
{
    // Static, so the returned reference outlives the call.
    static const std::string empty;
    const std::string* text = find(key);
    return text != nullptr ? *text : empty;
}

bool TextDictionary::setIfAbsent(const std::string& key, const std::string& text)
{
    return m_texts.try_emplace(key, text).second;
}
