/*
 * Tracks the single client that receives typed input and tells registered listeners when the
 * keyboard moves in or out. open() and close() change the client and log it first, and only then
 * send the will and did notices through notify(), so a listener that asks for the attached client
 * already sees the new state. Typed input goes to the client alone. Clients are held as raw
 * pointers, so one must be forgotten before it is destroyed.
 */
#include "engine/Keyboard.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

Keyboard& Keyboard::shared()
{
    // Made on first use and never deleted, so clients destroyed during program exit can still
    // reach it.
    static Keyboard* keyboard = new Keyboard();
    return *keyboard;
}

void Keyboard::notify(bool show, bool did)
{
    const Rect shown = m_frame;
    // Same size, moved down by its own height: a frame of (0, 0, 960, 300) hides at (0, -300, 960,
    // 300).
    const Rect hidden(m_frame.minX(), m_frame.minY() - m_frame.size.height, m_frame.size.width, m_frame.size.height);
    KeyboardNotice notice;
    notice.begin = show ? hidden : shown;
    notice.end = show ? shown : hidden;
    notice.duration = 0.25f;
    // A listener may remove itself (or another) while hearing this: work on a copy and skip the gone.
    const std::vector<KeyboardClient*> listeners = m_listeners;
    // A listener added during this loop is not in the copy and first hears the next notice.
    for (KeyboardClient* l : listeners) {
        if (std::find(m_listeners.begin(), m_listeners.end(), l) == m_listeners.end()) {
            continue;
        }
        if (show) {
            did ? l->keyboardDidShow(notice) : l->keyboardWillShow(notice);
        } else {
            did ? l->keyboardDidHide(notice) : l->keyboardWillHide(notice);
        }
    }
}

void Keyboard::open(KeyboardClient* client)
{
    if (client == nullptr || client == m_client) {
        return;
    }
    KeyboardClient* previous = m_client;
    const bool wasOpen = previous != nullptr;
    // Set before the old client is told, so if that client calls close() on itself in reply, it no
    // longer matches and the new one stays attached.
    m_client = client;
    if (previous != nullptr) {
        previous->keyboardDetached();
    }
    m_log.push_back({ true, client });
    ENGINE_LOG("keyboard open");
    // Passing the keyboard from one client to another leaves it up, so listeners hear nothing.
    if (!wasOpen) {
        notify(true, false);
        notify(true, true);
    }
}

void Keyboard::close(KeyboardClient* client)
{
    if (client == nullptr || client != m_client) {
        return;
    }
    m_client = nullptr;
    m_log.push_back({ false, client });
    ENGINE_LOG("keyboard close");
    notify(false, false);
    notify(false, true);
}

bool Keyboard::type(const std::string& text)
{
    if (m_client == nullptr) {
        return false;
    }
    m_client->keyboardInsert(text);
    return true;
}

bool Keyboard::backspace()
{
    if (m_client == nullptr) {
        return false;
    }
    m_client->keyboardDeleteBackward();
    return true;
}

bool Keyboard::pressReturn()
{
    if (m_client == nullptr) {
        return false;
    }
    m_client->keyboardReturn();
    return true;
}

void Keyboard::addListener(KeyboardClient* listener)
{
    if (listener != nullptr && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) {
        m_listeners.push_back(listener);
    }
}

void Keyboard::removeListener(KeyboardClient* listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void Keyboard::forget(KeyboardClient* client)
{
    removeListener(client);
    if (m_client == client) {
        m_client = nullptr;
        m_log.push_back({ false, client });
    }
}

void Keyboard::reset()
{
    m_client = nullptr;
    m_listeners.clear();
    m_log.clear();
    m_frame = Rect(0, 0, 960, 300);
}

} // namespace engine
