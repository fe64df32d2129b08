#pragma once

#include "net/BaseResponse.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

class AccountRegisterDelegate;
class DataManager;
class DispatchPlatform;
class DispatchScreens;
class EventManager;
class GameResManager;

// What a row's store step works with while the dispatcher hands on one answer: the stores, the
// notifications of the answer's session, and the screens and the platform layer as the dispatcher
// reaches them.
class Dispatch
{
public:
    explicit Dispatch(EventManager& events)
        : m_events(events)
    {
    }

    // The session store and the building and card store as they are now.
    DataManager& store() const;
    GameResManager& buildings() const;
    // Posts a notification, with a number in its object slot or none, unless the session of the answer
    // has ended; false when it has ended (before or during the post), and the step then stops.
    bool post(const char* name, intptr_t object = 0) const;
    DispatchScreens& screens() const;
    // Null when there is no platform layer: the answers meant for it are only announced.
    DispatchPlatform* platform() const;
    AccountRegisterDelegate* delegate() const;
    // A text notice on the current scene; nothing for an empty text.
    void showText(const std::string& text) const;
    // An interface text by key; empty when the texts lack it.
    static std::string uiText(const std::string& key);

private:
    EventManager& m_events;
};

// One row of the dispatcher's table: what an answer with this message id does. Its store step runs
// first (when the answer is of the class the row names; another class is dropped with a warning),
// then its notifications are posted in order while the answer's session lasts. A step that posts
// conditionally, or with a number in the object slot, posts itself and the row lists none. The table's
// messages go to the session store's room message queue instead.
struct DispatchRow
{
    int id = 0;
    // Checks the answer's class and runs the store step; false when the answer is dropped. Empty for
    // rows that only announce.
    std::function<bool(Dispatch& dispatch, BaseResponse& answer)> step;
    std::vector<const char*> posts;
    bool toRoomQueue = false;
};

// The dispatcher's table. Each message group registers its rows in its own file (see DispatchGroups.h):
//
//     table.add<UserStageResponse>(97, [](Dispatch& d, UserStageResponse& r) { d.store().setUserStage(r); },
//         { notify::EVENT_ACK_STAGE_USER });
//
// The first row of an id stays (a second one is refused with a warning); an id without a row is
// ignored. Built once, read on the drawing thread.
class DispatchTable
{
public:
    template <class T> using TypedStep = void (*)(Dispatch& dispatch, T& answer);

    // A row whose answer must be of class T; the step may be null (only the posts).
    template <class T> void add(int id, TypedStep<T> step, std::initializer_list<const char*> posts = {})
    {
        DispatchRow row;
        row.id = id;
        row.step = [id, step](Dispatch& dispatch, BaseResponse& answer) {
            T* typed = dynamic_cast<T*>(&answer);
            if (typed == nullptr) {
                warnWrongClass(id);
                return false;
            }
            if (step != nullptr) {
                step(dispatch, *typed);
            }
            return true;
        };
        row.posts = posts;
        insert(std::move(row));
    }
    // A row that only posts, whatever the answer's class.
    void announce(int id, std::initializer_list<const char*> posts);
    // Rows of the table's messages, for the room message queue.
    void toRoomQueue(std::initializer_list<int> ids);
    // Known ids that change nothing.
    void ignore(std::initializer_list<int> ids);

    // The row of an id, or null.
    const DispatchRow* find(int id) const;
    size_t size() const { return m_rows.size(); }

private:
    // Names the id only.
    static void warnWrongClass(int id);
    void insert(DispatchRow row);

    std::unordered_map<int, DispatchRow> m_rows;
};
