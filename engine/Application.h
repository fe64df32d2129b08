#pragma once

namespace engine {

// The application object: the host creates one, runs it once the drawing view exists, and tells it
// when the app goes to the background and comes back.
class Application
{
public:
    Application();
    virtual ~Application();

    static Application* current();

    // Called once; false means the app could not start.
    virtual bool launch() = 0;
    virtual void enteredBackground() {}
    virtual void willEnterForeground() {}

    // Device facts the host fills in: language code (1 Chinese, anything else not Chinese), DPI.
    int languageCode() const { return m_language; }
    void setLanguageCode(int code) { m_language = code; }
    int dpi() const { return m_dpi; }
    void setDpi(int dpi) { m_dpi = dpi; }
    float contentScale() const { return 1.0f; }

    static constexpr int kLanguageChinese = 1;
    static constexpr int kLanguageEnglish = 0;

private:
    int m_language = kLanguageEnglish;
    int m_dpi = 160;
};

} // namespace engine
