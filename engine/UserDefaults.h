#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

// The app's small persistent settings: bool, int and string values by key. Drawing thread only.
//
// Keys are used exactly as given. Each value keeps the type it was set with; reading it as another
// type gives the caller's default (and a warning), so a bool never silently turns into an int.
// Values may hold any bytes. set* changes the store in memory; flush() makes it durable.
//
// The shared store is whichever backend the host installed: the file-backed store on the device and
// the desktop, the in-memory store in tests.
class UserDefaults
{
public:
    enum class Type { Bool, Int, String };
    struct Value
    {
        Type type = Type::String;
        bool boolValue = false;
        int intValue = 0;
        std::string stringValue;

        bool operator==(const Value& other) const;
        static Value ofBool(bool v);
        static Value ofInt(int v);
        static Value ofString(std::string v);
    };
    using Values = std::map<std::string, Value>;

    virtual ~UserDefaults() = default;

    // The installed store. Until one is installed, a file-backed store in the writable folder.
    static UserDefaults& shared();
    // Replaces the shared store; the old one is destroyed (a file-backed one flushes first).
    static void setShared(std::unique_ptr<UserDefaults> store);

    virtual bool getBool(const std::string& key, bool defaultValue = false) const;
    virtual int getInt(const std::string& key, int defaultValue = 0) const;
    virtual std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    virtual void setBool(const std::string& key, bool value);
    virtual void setInt(const std::string& key, int value);
    virtual void setString(const std::string& key, const std::string& value);
    bool contains(const std::string& key) const { return m_values.count(key) != 0; }
    virtual void remove(const std::string& key);

    // Makes every value set so far durable. False when the backend could not write.
    virtual bool flush() = 0;

protected:
    // Called after every change, for backends that track what is not yet durable.
    virtual void changed(const std::string& key) { (void)key; }

    const Value* find(const std::string& key, Type wanted) const;
    void store(const std::string& key, Value value);

    Values m_values;
};

} // namespace engine
