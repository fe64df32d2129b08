#pragma once

#include <string>

// A fresh folder under /tmp for one test, removed with everything in it when the object goes.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path, ending with "/".
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + name; }

    // Small file helpers for fixtures.
    static bool write(const std::string& path, const std::string& bytes);
    static std::string read(const std::string& path);

private:
    std::string m_path;
};
