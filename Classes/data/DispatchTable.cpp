/*
 * Keeps the dispatcher's rows by message id and gives their steps access to the rest of the
 * program. Every way of adding a row ends in insert, so the first row of an id wins whichever is
 * used. For each answer the dispatcher looks up the row with find, then queues the answer or runs
 * the step and the posts. Dispatch holds no state but its EventManager, to which posts, screens
 * and platform calls are forwarded.
 */
#include "data/DispatchTable.h"

#include "data/DataManager.h"
#include "data/DispatchScreens.h"
#include "data/EventManager.h"
#include "data/GameResManager.h"
#include "engine/Log.h"

DataManager& Dispatch::store() const
{
    // Fetched anew on each call: an observer that ends the session during a post replaces the
    // store, so a step must not use an earlier reference after post returns false.
    return *DataManager::GetInstance();
}

GameResManager& Dispatch::buildings() const
{
    return *GameResManager::getInstance();
}

bool Dispatch::post(const char* name, intptr_t object) const
{
    return m_events.post(name, object);
}

DispatchScreens& Dispatch::screens() const
{
    return *m_events.getScreens();
}

DispatchPlatform* Dispatch::platform() const
{
    return m_events.getPlatform();
}

AccountRegisterDelegate* Dispatch::delegate() const
{
    return m_events.getDelegate();
}

void Dispatch::showText(const std::string& text) const
{
    if (!text.empty()) {
        m_events.getScreens()->showMessage(text);
    }
}

std::string Dispatch::uiText(const std::string& key)
{
    const std::string* text = DataManager::GetInstance()->UiTexts.find(key);
    return text != nullptr ? *text : std::string();
}

void DispatchTable::announce(int id, std::initializer_list<const char*> posts)
{
    DispatchRow row;
    row.id = id;
    row.posts = posts;
    insert(std::move(row));
}

void DispatchTable::toRoomQueue(std::initializer_list<int> ids)
{
    for (int id : ids) {
        DispatchRow row;
        row.id = id;
        row.toRoomQueue = true;
        insert(std::move(row));
    }
}

void DispatchTable::ignore(std::initializer_list<int> ids)
{
    for (int id : ids) {
        DispatchRow row;
        row.id = id;
        insert(std::move(row));
    }
}

const DispatchRow* DispatchTable::find(int id) const
{
    const auto it = m_rows.find(id);
    return it != m_rows.end() ? &it->second : nullptr;
}

void DispatchTable::warnWrongClass(int id)
{
    ENGINE_WARN("dispatcher: answer %d is not of the class registered for it; dropped", id);
}

void DispatchTable::insert(DispatchRow row)
{
    // Read before the row is moved, because emplace's arguments have no fixed evaluation order.
    const int id = row.id;
    if (!m_rows.emplace(id, std::move(row)).second) {
        ENGINE_WARN("dispatcher: a second row for answer %d is refused", id);
    }
}
