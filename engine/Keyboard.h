#pragma once

#include <string>
#include <vector>

#include "engine/KeyboardClient.h"

namespace engine {

// The on-screen keyboard of the drawing thread. There is no real keyboard here: tests (and the desktop
// host) type through type(), backspace() and pressReturn(), which go to the attached client. Opening and
// closing are logged so tests can check when the keyboard would show.
class Keyboard
{
public:
    static Keyboard& shared();

    // Attaches `client` and shows the keyboard; a previous client is detached first (it hears
    // keyboardDetached). Attaching the attached client again changes nothing.
    void open(KeyboardClient* client);
    // Hides the keyboard when `client` is the attached one; otherwise nothing happens.
    void close(KeyboardClient* client);
    KeyboardClient* attachedClient() const { return m_client; }
    bool isOpen() const { return m_client != nullptr; }

    // Input for the attached client; false (and nothing happens) when none is attached.
    bool type(const std::string& text);
    bool backspace();
    bool pressReturn();

    // Clients that hear the keyboard show and hide, attached or not (IME text fields).
    void addListener(KeyboardClient* listener);
    void removeListener(KeyboardClient* listener);
    // Forgets `client` everywhere without calling it (its destructor calls this).
    void forget(KeyboardClient* client);

    // The keyboard's frame when shown, in design points (bottom of the screen).
    void setFrame(const Rect& frame) { m_frame = frame; }

    struct LogEntry {
        bool opened;
        KeyboardClient* client;
    };
    const std::vector<LogEntry>& log() const { return m_log; }
    void clearLog() { m_log.clear(); }

    void reset();

private:
    Keyboard() = default;
    void notify(bool show, bool did);

    KeyboardClient* m_client = nullptr;
    std::vector<KeyboardClient*> m_listeners;
    std::vector<LogEntry> m_log;
    Rect m_frame { 0, 0, 960, 300 };
};

} // namespace engine
