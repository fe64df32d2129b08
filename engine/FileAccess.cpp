/*
 * Resolves names against a package root, reads whole files, and keeps a writable folder that is
 * created when it is set. Both folders are stored through withSlash, so paths are built by plain
 * concatenation. The writable folder is chosen lazily: the first query without one picks a default
 * from the environment.
 */
#include "engine/FileAccess.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Log.h"

namespace engine {

namespace {
// Empty stays empty: turning it into "/" would move the current directory to the file-system root.
std::string withSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

// Relative values of either variable are ignored. With only HOME=/home/u set, the result is
// "/home/u/.local/share/dice-client/".
std::string defaultWritableFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {
        return withSlash(dataHome) + "dice-client/";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return withSlash(home) + ".local/share/dice-client/";
    }
    return "/tmp/dice-client/";
}
} // namespace

FileAccess& FileAccess::shared()
{
    static FileAccess instance;
    return instance;
}

void FileAccess::setPackageRoot(const std::string& folder) { m_packageRoot = withSlash(folder); }

bool FileAccess::setWritableFolder(const std::string& folder)
{
    // Recorded before creation is tried, so after a failure writableFolder returns this path and
    // does not try again.
    m_writableFolder = withSlash(folder.empty() ? std::string("./") : folder);
    if (!makeFolders(m_writableFolder)) {
        ENGINE_WARN("writable folder %s cannot be created (errno %d)", m_writableFolder.c_str(), errno);
        return false;
    }
    return true;
}

const std::string& FileAccess::writableFolder()
{
    if (m_writableFolder.empty()) {
        setWritableFolder(defaultWritableFolder());
    }
    return m_writableFolder;
}

std::string FileAccess::fullPath(const std::string& path) const
{
    if (path.empty() || path[0] == '/') {
        return path;
    }
    return m_packageRoot + path;
}

bool FileAccess::exists(const std::string& path) const
{
    if (path.empty()) {
        return false;
    }
    struct stat st {};
    return ::stat(fullPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<unsigned char> FileAccess::readAll(const std::string& path) const
{
    std::vector<unsigned char> data;
    readAll(path, data);
    return data;
}

bool FileAccess::readAll(const std::string& path, std::vector<unsigned char>& out) const
{
    out.clear();
    if (path.empty()) {
        return false;
    }
    const std::string full = fullPath(path);
    int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    // Checked on the open descriptor, so the check and the read concern the same file. Opening a
    // folder for reading can succeed, hence the regular-file test.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    out.reserve(static_cast<size_t>(st.st_size));
    unsigned char buffer[65536];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            out.insert(out.end(), buffer, buffer + n);
        } else if (n == 0) {
            // A signal may interrupt read before any byte arrives; that case loops again, while
            // other errors end the read.
            break;
        } else if (errno != EINTR) {
            ok = false;
            break;
        }
    }
    ::close(fd);
    if (!ok) {
        // A failed read hands back no partial data.
        out.clear();
    }
    return ok;
}

bool FileAccess::makeFolders(const std::string& folder)
{
    if (folder.empty()) {
        return false;
    }
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 steps over a leading "/". For "/a/b" the prefixes are "/a" and
        // then "/a/b".
        size_t next = folder.find('/', pos + 1);
        partial = folder.substr(0, next);
        if (!partial.empty() && partial != "." && partial != "/") {
            if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
                return false;
            }
        }
        pos = next;
    }
    struct stat st {};
    // EEXIST is also reported when a plain file has the name, so the final check asks for a real
    // folder.
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace engine
