/*
 * Maps portrait names and URLs to files in one flat cache folder, stores picture bytes there and
 * empties the folder once it holds too much. A remote picture is named after the last two segments
 * of its URL, the player's own after the user id and a portrait number; the letter before the
 * extension (s, n or b) gives the size. Building a cache path also creates the folder, through
 * getCacheDir. Both ways of saving end in writeFileReplacing.
 */
#include "framework/PicCacheManager.h"

#include "data/DataManager.h"
#include "engine/FileAccess.h"
#include "engine/Log.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const kCacheFolder = "cache/";

// Where the extension of the last segment starts, or npos when that segment has no ".".
size_t extensionDot(const std::string& text)
{
    const size_t slash = text.rfind('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = text.rfind('.');
    // A dot in an earlier segment does not count: "a.b/face" has no extension.
    if (dot == std::string::npos || dot < start) {
        return std::string::npos;
    }
    return dot;
}

// Puts the suffix in front of the extension, or at the end when there is none: "7/face.jpeg" with
// "_s" becomes "7/face_s.jpeg".
std::string withSizeSuffix(const std::string& name, const char* suffix)
{
    const size_t dot = extensionDot(name);
    if (dot == std::string::npos) {
        return name + suffix;
    }
    return name.substr(0, dot) + suffix + name.substr(dot);
}

// A path segment that may become part of a file name in the cache folder.
bool safeSegment(const std::string& segment)
{
    if (segment.empty() || segment == "." || segment == "..") {
        return false;
    }
    // Read as unsigned so that UTF-8 bytes from 0x80 up pass; as negative signed values they would
    // fall under the control-character test.
    for (unsigned char c : segment) {
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

// The path with the character before the last segment's extension replaced.
std::string swapSizeLetter(const std::string& path, char letter)
{
    if (path.empty()) {
        return path;
    }
    const size_t dot = extensionDot(path);
    const size_t slash = path.rfind('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    // With nothing before the dot, as in "a/.jpeg", dot - 1 would hit the slash, and for a bare
    // ".jpeg" it would wrap below zero.
    if (dot == std::string::npos || dot <= start) {
        return path;
    }
    std::string swapped = path;
    // "7_face_n.jpeg" with 's' becomes "7_face_s.jpeg". Whatever character stands there is
    // overwritten, so the path must already carry a size letter.
    swapped[dot - 1] = letter;
    return swapped;
}

} // namespace

PicCacheManager* PicCacheManager::getInstance()
{
    static PicCacheManager instance;
    return &instance;
}

std::string PicCacheManager::getServerNormalPicUrl(const std::string& name) const
{
    return name.empty() ? getNormalDefaultPicPath() : "http://" + withSizeSuffix(name, "_n");
}

std::string PicCacheManager::getServerSmallPicUrl(const std::string& name) const
{
    return name.empty() ? getSmallDefaultPicPath() : "http://" + withSizeSuffix(name, "_s");
}

std::string PicCacheManager::getServerBigPicUrl(const std::string& name) const
{
    return name.empty() ? getBigDefaultPicPath() : "http://" + withSizeSuffix(name, "_b");
}

std::string PicCacheManager::getPicPathByUrl(const std::string& url) const
{
    const size_t last = url.rfind('/');
    // Two slashes are needed to cut out two segments. The test for 0 also keeps last - 1 below
    // from wrapping.
    if (last == std::string::npos || last == 0) {
        return std::string();
    }
    const size_t before = url.rfind('/', last - 1);
    if (before == std::string::npos) {
        return std::string();
    }
    const std::string first = url.substr(before + 1, last - before - 1);
    const std::string second = url.substr(last + 1);
    // Both parts come from the URL and become a file name, so a rejected one gives an empty path,
    // which callers must check for. A URL ending in "/7/face_n.jpeg" gives "7_face_n.jpeg" in the
    // cache folder.
    if (!safeSegment(first) || !safeSegment(second)) {
        return std::string();
    }
    return getCacheDir() + first + "_" + second;
}

std::string PicCacheManager::getSmallPathByUrl(const std::string& url) const
{
    return swapSizeLetter(getPicPathByUrl(url), 's');
}

std::string PicCacheManager::getMiddlePathByUrl(const std::string& url) const
{
    return swapSizeLetter(getPicPathByUrl(url), 'n');
}

// Uses the number after the current portrait's, so a new picture does not overwrite the file of
// the current one. For user 12 with a portrait ending in "/3_n.jpeg", getPicIndex gives 3 and the
// name is "12_pic_4_n.jpeg". Until the portrait changes, repeated calls give the same name.
std::string PicCacheManager::ownPicPath(const char* sizeSuffix) const
{
    const PlayerInfo& self = DataManager::GetInstance()->self;
    // The index is at most INT_MAX, so index + 1 is computed wide.
    const long long next = static_cast<long long>(getPicIndex(self.portrait)) + 1;
    return getCacheDir() + std::to_string(self.userId) + "_pic_" + std::to_string(next) + sizeSuffix
        + ".jpeg";
}

std::string PicCacheManager::getNewSelfLocalNormalPicPath() const
{
    return ownPicPath("_n");
}

std::string PicCacheManager::getNewSelfLocalSmallPicPath() const
{
    return ownPicPath("_s");
}

std::string PicCacheManager::getNewSelfLocalBigPicPath() const
{
    return ownPicPath("_b");
}

bool PicCacheManager::isDefaultPicPath(const std::string& path) const
{
    return path == getNormalDefaultPicPath() || path == getSmallDefaultPicPath()
        || path == getBigDefaultPicPath();
}

std::string PicCacheManager::getBaseUrl() const
{
    return "http://" + DataManager::GetInstance()->ServerConfig.get("iu") + "/fileupload.php";
}

// Joins all digits of the last segment and skips everything else, so "a/12_3.jpeg" gives 123, not
// 12 or 3. The result is 0 without a slash, without digits or when the number does not fit an int.
int PicCacheManager::getPicIndex(const std::string& name)
{
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos) {
        return 0;
    }
    int value = 0;
    for (size_t i = slash + 1; i < name.size(); ++i) {
        const char c = name[i];
        if (c < '0' || c > '9') {
            continue;
        }
        const int digit = c - '0';
        // Tested before the multiplication, since signed overflow is undefined. With a 32-bit int,
        // 214748364 followed by 7 still fits as 2147483647, while a following 8 returns 0.
        if (value > (INT_MAX - digit) / 10) {
            return 0;
        }
        value = value * 10 + digit;
    }
    return value;
}

std::string PicCacheManager::getCacheDir() const
{
    const std::string dir = engine::FileAccess::shared().writableFolder() + kCacheFolder;
    // The result is not looked at: if the folder cannot be made, the path is returned all the same
    // and writing to it fails later.
    createCacheDir(dir);
    return dir;
}

bool PicCacheManager::createCacheDir(const std::string& path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) == 0) {
        return S_ISDIR(info.st_mode);
    }
    if (::mkdir(path.c_str(), 0777) == 0) {
        return true;
    }
    // EEXIST means the name appeared between the first stat and mkdir; the second stat makes sure
    // that it is a folder and not a file.
    return errno == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Adds up the regular files in the folder and below it. Only the outermost call, with depth 0, may
// empty the folder. Returns -1 when the folder cannot be opened, otherwise the size measured
// before any emptying.
long long PicCacheManager::checkCacheSpace(const std::string& dir, int depth)
{
    DIR* folder = ::opendir(dir.c_str());
    if (folder == nullptr) {
        ENGINE_WARN("cannot open directory: %s", dir.c_str());
        return -1;
    }
    const std::string prefix = (!dir.empty() && dir.back() == '/') ? dir : dir + "/";
    long long total = 0;
    // Subfolders are visited after closedir, so that only one directory handle is open however
    // deep the tree goes.
    std::vector<std::string> subFolders;
    while (struct dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        struct stat info;
        // lstat does not follow symbolic links, so a link is neither counted nor entered and
        // cannot lead the recursion in a circle.
        if (::lstat((prefix + name).c_str(), &info) != 0) {
            continue;
        }
        if (S_ISDIR(info.st_mode)) {
            subFolders.push_back(prefix + name);
        } else if (S_ISREG(info.st_mode)) {
            total += static_cast<long long>(info.st_size);
        }
    }
    ::closedir(folder);
    for (const std::string& sub : subFolders) {
        const long long inner = checkCacheSpace(sub, depth + 1);
        // An unreadable subfolder returns -1, which must not lower the total.
        if (inner > 0) {
            total += inner;
        }
    }
    if (depth == 0 && total > kCacheLimitBytes) {
        ENGINE_LOG("portrait cache holds %lld bytes; emptying it", total);
        clearCacheDir(prefix);
    }
    return total;
}

void PicCacheManager::clearCacheDir(const std::string& path)
{
    DIR* folder = ::opendir(path.c_str());
    if (folder == nullptr) {
        return;
    }
    const std::string prefix = (!path.empty() && path.back() == '/') ? path : path + "/";
    // Names are gathered first and deleted after the listing is closed, because POSIX does not say
    // whether readdir still reports entries removed while reading.
    std::vector<std::string> files;
    while (struct dirent* entry = ::readdir(folder)) {
        const std::string full = prefix + entry->d_name;
        struct stat info;
        // The folder test also drops "." and "..", so they need no check by name. Subfolders stay
        // in place.
        if (::lstat(full.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
            files.push_back(full);
        }
    }
    ::closedir(folder);
    for (const std::string& file : files) {
        ::unlink(file.c_str());
    }
}

bool PicCacheManager::savePic(int userId, const unsigned char* data, size_t length, int headType)
{
    // The own paths come from the session store's own player, which is who this is called for.
    (void)userId;
    // Every head type other than kSmallHead is stored under the big picture's name.
    const std::string path
        = headType != kSmallHead ? getNewSelfLocalBigPicPath() : getNewSelfLocalSmallPicPath();
    return writeFileReplacing(path, data, length);
}

bool PicCacheManager::storeDownloadedPic(const std::string& url, const unsigned char* data, size_t length)
{
    const std::string path = getPicPathByUrl(url);
    if (path.empty()) {
        return false;
    }
    // A file already there counts as success and the new bytes are ignored, so a changed picture
    // under the same URL is not picked up while the old file exists.
    if (engine::FileAccess::shared().exists(path)) {
        return true;
    }
    return writeFileReplacing(path, data, length);
}

bool PicCacheManager::writeFileReplacing(const std::string& path, const unsigned char* data, size_t length)
{
    // Written next to the target so that rename stays within one file system, where POSIX replaces
    // the target in a single step. A reader of the final path therefore never meets a half-written
    // picture.
    const std::string temporary = path + ".part";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        ENGINE_WARN("cannot write %s", path.c_str());
        return false;
    }
    // An empty picture skips fwrite, so data may be null when length is 0; the result is an empty
    // file.
    const size_t written = length == 0 ? 0 : std::fwrite(data, 1, length, file);
    // fclose flushes the buffered bytes, so a full disk may show up only here. It runs before the
    // checks so that the handle is released on failure too.
    const bool closed = std::fclose(file) == 0;
    if (written != length || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ENGINE_WARN("short write of %s", path.c_str());
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
