#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Portrait names, their server URLs and their files in the portrait cache ("cache/" under the
// writable folder).
//
// A portrait name is a path text such as "12/pic_3.jpeg"; its three sizes put "_n" (normal), "_s"
// (small) or "_b" (big) before the extension of its last segment. A downloaded picture is cached under
// the URL's last two path segments joined by "_"; a URL whose segments could leave the cache folder
// (empty, "." or "..", a backslash or a control character) has no cache file at all.
// Drawing thread only.
class PicCacheManager
{
public:
    enum HeadType {
        kSmallHead = 0,
        kBigHead = 1,
    };

    // Above this many bytes the cache is emptied.
    static constexpr long long kCacheLimitBytes = 10LL * 1024 * 1024;

    static PicCacheManager* getInstance();

    // "http://" + the name with "_n", "_s" or "_b" before the extension of its last segment (at the
    // end when it has none); for an empty name, the default picture of that size.
    std::string getServerNormalPicUrl(const std::string& name) const;
    std::string getServerSmallPicUrl(const std::string& name) const;
    std::string getServerBigPicUrl(const std::string& name) const;

    // The cache file of a URL, or "" when the URL's last two segments cannot name one safely.
    std::string getPicPathByUrl(const std::string& url) const;
    // The cache file of the same portrait in the small or normal size: the character before the
    // extension becomes "s" or "n". Without an extension the path is returned as it is; "" when the
    // URL has no cache file.
    std::string getSmallPathByUrl(const std::string& url) const;
    std::string getMiddlePathByUrl(const std::string& url) const;

    // The own new portrait's files: "<user id>_pic_<portrait index + 1>_n.jpeg" (and _s, _b) in the cache.
    std::string getNewSelfLocalNormalPicPath() const;
    std::string getNewSelfLocalSmallPicPath() const;
    std::string getNewSelfLocalBigPicPath() const;

    std::string getNormalDefaultPicPath() const { return "player/default_n.png"; }
    std::string getSmallDefaultPicPath() const { return "player/default_s.png"; }
    std::string getBigDefaultPicPath() const { return "player/default_b.png"; }
    // Whether the path is one of the three default pictures.
    bool isDefaultPicPath(const std::string& path) const;

    // The upload address, from the upload host ("iu" of the server configuration) as it is now.
    std::string getBaseUrl() const;
    // The number formed by all the digits of the name's last segment; 0 without a "/", without
    // digits, or when the number does not fit an int.
    static int getPicIndex(const std::string& name);

    // The cache folder, made when missing (ends with "/").
    std::string getCacheDir() const;
    // True when the folder exists or could be made.
    static bool createCacheDir(const std::string& path);

    // Adds up the sizes of the regular files in the folder and its sub-folders (links are not
    // followed); at depth 0 a total above the limit empties the folder (clearCacheDir). Returns the
    // total, or -1 when the folder cannot be opened. The process's current directory is left alone.
    long long checkCacheSpace(const std::string& dir, int depth);
    // Deletes the files directly in the folder; the folder and its sub-folders stay.
    static void clearCacheDir(const std::string& path);

    // Writes picture bytes to the own big path (big head) or small path (small head). False when the
    // file could not be written.
    bool savePic(int userId, const unsigned char* data, size_t length, int headType);

    // Stores a downloaded body at the URL's cache path unless a file is already there. True when the
    // cache file exists afterwards.
    bool storeDownloadedPic(const std::string& url, const unsigned char* data, size_t length);

    // Writes the bytes to a temporary file next to path and renames it into place, so a short write
    // never leaves a file at path.
    static bool writeFileReplacing(const std::string& path, const unsigned char* data, size_t length);

private:
    PicCacheManager() = default;

    std::string ownPicPath(const char* sizeSuffix) const;
};
