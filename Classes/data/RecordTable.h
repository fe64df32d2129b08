#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "data/RecordRef.h"

// Records of one data table under their key texts ("propinfo12", "cardinfo7" ...). Storing under a
// key already present replaces the record unless the caller asks for the first one to win.
template <class T>
class RecordTable
{
public:
    // The record under key, or null when the table has none. Borrowed: the table keeps it.
    T* get(const std::string& key) const
    {
        auto it = m_records.find(key);
        return it == m_records.end() ? nullptr : it->second.get();
    }
    bool contains(const std::string& key) const { return m_records.count(key) != 0; }

    void set(std::string key, RecordRef<T> record) { m_records[std::move(key)] = std::move(record); }
    // Stores only when the key is new; true when stored.
    bool setIfAbsent(std::string key, RecordRef<T> record)
    {
        return m_records.try_emplace(std::move(key), std::move(record)).second;
    }
    bool remove(const std::string& key) { return m_records.erase(key) != 0; }
    void clear() { m_records.clear(); }

    size_t size() const { return m_records.size(); }
    bool empty() const { return m_records.empty(); }

    auto begin() const { return m_records.begin(); }
    auto end() const { return m_records.end(); }

private:
    std::unordered_map<std::string, RecordRef<T>> m_records;
};
