/*
 * Keeps typed settings in one map in memory and hands out the store the whole process shares. The
 * setters wrap their argument in a Value tagged with its type and pass it to store(), which writes
 * the map first and then calls changed(), so a backend learns of the change once the new value is
 * in place. The getters go through find(), which answers null both for a missing key and for a
 * value of another type, and the caller's default then applies.
 */
#include "engine/UserDefaults.h"

#include <utility>

#include "engine/FileUserDefaults.h"
#include "engine/Log.h"

namespace engine {

namespace {
std::unique_ptr<UserDefaults>& sharedSlot()
{
    // Built on the first call, so code running during static initialisation can already use it;
    // the store it holds is destroyed at process exit.
    static std::unique_ptr<UserDefaults> slot;
    return slot;
}

const char* typeName(UserDefaults::Type type)
{
    switch (type) {
    case UserDefaults::Type::Bool: return "bool";
    case UserDefaults::Type::Int: return "int";
    case UserDefaults::Type::String: return "string";
    }
    return "?";
}
} // namespace

bool UserDefaults::Value::operator==(const Value& other) const
{
    if (type != other.type) {
        return false;
    }
    // Only the member that belongs to the type is compared; the other two may differ without
    // making the values unequal.
    switch (type) {
    case Type::Bool: return boolValue == other.boolValue;
    case Type::Int: return intValue == other.intValue;
    case Type::String: return stringValue == other.stringValue;
    }
    return false;
}

UserDefaults::Value UserDefaults::Value::ofBool(bool v)
{
    Value value;
    value.type = Type::Bool;
    value.boolValue = v;
    return value;
}

UserDefaults::Value UserDefaults::Value::ofInt(int v)
{
    Value value;
    value.type = Type::Int;
    value.intValue = v;
    return value;
}

UserDefaults::Value UserDefaults::Value::ofString(std::string v)
{
    Value value;
    value.type = Type::String;
    value.stringValue = std::move(v);
    return value;
}

UserDefaults& UserDefaults::shared()
{
    std::unique_ptr<UserDefaults>& slot = sharedSlot();
    // Also true again after setShared(nullptr), so the next caller gets a newly opened file store.
    if (!slot) {
        slot = FileUserDefaults::openInWritableFolder();
    }
    return *slot;
}

// References obtained from shared() earlier dangle after this call, so callers should not keep
// them across it.
void UserDefaults::setShared(std::unique_ptr<UserDefaults> store) { sharedSlot() = std::move(store); }

const UserDefaults::Value* UserDefaults::find(const std::string& key, Type wanted) const
{
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        return nullptr;
    }
    // For example, after setInt("n", 1), getBool("n", true) logs a warning and returns true; the
    // stored int stays as it is.
    if (it->second.type != wanted) {
        ENGINE_WARN("user default %s holds a %s, read as %s: default used", key.c_str(),
            typeName(it->second.type), typeName(wanted));
        return nullptr;
    }
    return &it->second;
}

void UserDefaults::store(const std::string& key, Value value)
{
    // Overwrites the type along with the value, so setInt() on a key that held a string leaves an
    // int. changed() runs even when the new value equals the old one.
    m_values[key] = std::move(value);
    changed(key);
}

bool UserDefaults::getBool(const std::string& key, bool defaultValue) const
{
    const Value* v = find(key, Type::Bool);
    return v != nullptr ? v->boolValue : defaultValue;
}

int UserDefaults::getInt(const std::string& key, int defaultValue) const
{
    const Value* v = find(key, Type::Int);
    return v != nullptr ? v->intValue : defaultValue;
}

std::string UserDefaults::getString(const std::string& key, const std::string& defaultValue) const
{
    const Value* v = find(key, Type::String);
    return v != nullptr ? v->stringValue : defaultValue;
}

void UserDefaults::setBool(const std::string& key, bool value) { store(key, Value::ofBool(value)); }

void UserDefaults::setInt(const std::string& key, int value) { store(key, Value::ofInt(value)); }

void UserDefaults::setString(const std::string& key, const std::string& value)
{
    store(key, Value::ofString(value));
}

void UserDefaults::remove(const std::string& key)
{
    // erase() returns 0 for an absent key, so removing nothing reports no change.
    if (m_values.erase(key) != 0) {
        changed(key);
    }
}

} // namespace engine
