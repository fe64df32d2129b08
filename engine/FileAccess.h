#pragma once

#include <string>
#include <vector>

namespace engine {

// Where the engine finds files: the package (read-only assets shipped with the app) and the writable
// folder (the app's own data). Drawing thread only.
//
// Package-relative names are looked up under the package root; absolute paths (starting with "/")
// pass through unchanged. Nothing here decodes images: a ".png" configuration file reads as its bytes.
// Any other file-system work (folders, removal, listing) is plain POSIX in the caller.
class FileAccess
{
public:
    static FileAccess& shared();

    // The package root; "" means the current directory. Stored with a trailing "/" when not empty.
    void setPackageRoot(const std::string& folder);
    const std::string& packageRoot() const { return m_packageRoot; }

    // The writable folder, always ending with "/". Setting it creates the folder (and its parents)
    // when missing; false when that fails, in which case the folder is still recorded.
    bool setWritableFolder(const std::string& folder);
    // Until a folder is set, a folder under the user's data directory (created on first query).
    const std::string& writableFolder();

    // Full path of a package-relative file; absolute paths are returned as given.
    std::string fullPath(const std::string& path) const;
    // Whether a regular file exists at the absolute or package path.
    bool exists(const std::string& path) const;
    // Whole file as bytes. A missing or unreadable file gives empty data; the bool form says which.
    std::vector<unsigned char> readAll(const std::string& path) const;
    bool readAll(const std::string& path, std::vector<unsigned char>& out) const;

    // mkdir -p with mode 0755. True when the folder exists afterwards.
    static bool makeFolders(const std::string& folder);

private:
    FileAccess() = default;

    std::string m_packageRoot;
    std::string m_writableFolder;
};

} // namespace engine
