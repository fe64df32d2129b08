/*
 * Encrypts a short secret under a key file and turns the result into text that a string store can
 * hold. seal() reads the key, creating one if that fails, and packs nonce, authenticator and
 * ciphertext into one buffer, written as base64 behind a prefix. open() undoes these steps in
 * reverse and never creates a key. Both hold the key in a KeyHolder, so it is wiped on every way
 * out, and both need sodiumReady() to succeed first.
 */
#include "framework/DeviceSecretBox.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "engine/FileAccess.h"
#include "engine/Log.h"

namespace {

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// Wipes the key when it goes out of scope.
struct KeyHolder
{
    Key key {};
    ~KeyHolder() { sodium_memzero(key.data(), key.size()); }
};

bool sodiumReady()
{
    // Runs once and keeps the answer. sodium_init() gives 0 at first, 1 when already initialised
    // and -1 on failure, hence the test for >= 0.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

bool readKey(const std::string& path, Key& key)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    // Checked on the open descriptor, not the path, so the answer is about the very file read
    // below. The size must match exactly: 31 or 33 bytes is no key.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == static_cast<off_t>(key.size());
    // The mask keeps the group and other bits: 0644 leaves 044 and is narrowed, 0600 leaves 0.
    if (ok && (info.st_mode & 077) != 0) {
        // Someone widened the file's mode: narrow it again; the key itself is still ours.
        ::fchmod(fd, 0600);
    }
    size_t got = 0;
    while (ok && got < key.size()) {
        // A read may return less than asked: after 20 of 32 bytes, the next asks for 12 at offset
        // 20.
        const ssize_t n = ::read(fd, key.data() + got, key.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ok = false;
            break;
        }
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (!ok) {
        sodium_memzero(key.data(), key.size());
    }
    return ok;
}

// Writes a fresh key to a temporary file with mode 0600 and renames it into place, so the key file is
// never seen half written.
bool createKey(const std::string& path, Key& key)
{
    randombytes_buf(key.data(), key.size());
    const std::string temporary = path + ".tmp";
    ::unlink(temporary.c_str());
    // O_EXCL refuses an existing name, which is why a leftover temporary file is unlinked first.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return false;
    }
    // The process's umask can take bits away from the mode given to open(); this sets it exactly.
    bool ok = ::fchmod(fd, 0600) == 0;
    size_t written = 0;
    while (ok && written < key.size()) {
        const ssize_t n = ::write(fd, key.data() + written, key.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ok = false;
            break;
        }
        written += static_cast<size_t>(n);
    }
    // Flushed before the rename, so the final name is not given to a key still waiting to be
    // written.
    ok = ok && ::fsync(fd) == 0;
    // close() stands first in the condition so that it runs even after an earlier step failed.
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        sodium_memzero(key.data(), key.size());
    }
    return ok;
}

bool loadKey(bool createWhenMissing, Key& key)
{
    const std::string path = DeviceSecretBox::keyFilePath();
    if (readKey(path, key)) {
        return true;
    }
    if (!createWhenMissing) {
        return false;
    }
    // Missing or damaged: whatever was sealed under a damaged key cannot be opened any more, so a
    // fresh key loses nothing.
    if (!createKey(path, key)) {
        ENGINE_WARN("secret box: could not create the device key");
        return false;
    }
    return true;
}

} // namespace

std::string DeviceSecretBox::keyFilePath()
{
    return engine::FileAccess::shared().writableFolder() + kKeyFileName;
}

bool DeviceSecretBox::isSealed(const std::string& stored)
{
    return stored.compare(0, std::char_traits<char>::length(kSealedPrefix), kSealedPrefix) == 0;
}

bool DeviceSecretBox::seal(const std::string& secret, std::string& sealed)
{
    if (!sodiumReady()) {
        ENGINE_WARN("secret box: crypto library unavailable");
        return false;
    }
    KeyHolder holder;
    if (!loadKey(true, holder.key)) {
        return false;
    }
    // Layout: nonce (24 bytes), authenticator (16), ciphertext (as long as the secret). An 8-byte
    // secret makes 48 bytes, 64 base64 characters and, with the prefix, a stored text of 69.
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + secret.size());
    unsigned char* nonce = box.data();
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES,
        reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), nonce, holder.key.data());

    const int variant = sodium_base64_VARIANT_ORIGINAL;
    std::string text(sodium_base64_encoded_len(box.size(), variant), '\0');
    sodium_bin2base64(text.data(), text.size(), box.data(), box.size(), variant);
    text.resize(text.size() - 1); // the terminator
    sealed = kSealedPrefix + text;
    return true;
}

bool DeviceSecretBox::open(const std::string& sealed, std::string& secret)
{
    secret.clear();
    if (!isSealed(sealed) || !sodiumReady()) {
        return false;
    }
    const std::string text = sealed.substr(std::char_traits<char>::length(kSealedPrefix));
    if (text.empty()) {
        return false;
    }
    // Decoding never yields more bytes than there are characters, so this is large enough.
    std::vector<unsigned char> box(text.size());
    size_t boxSize = 0;
    if (sodium_base642bin(box.data(), box.size(), text.data(), text.size(), nullptr, &boxSize, nullptr,
            sodium_base64_VARIANT_ORIGINAL) != 0
        || boxSize < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
        return false;
    }
    KeyHolder holder;
    if (!loadKey(false, holder.key)) {
        return false;
    }
    // The length check above guarantees at least 40 bytes, so neither subtraction can wrap. For 48
    // bytes this gives 24, then a clear size of 8.
    const size_t cipherSize = boxSize - crypto_secretbox_NONCEBYTES;
    // One spare byte, so the buffer is never empty (an empty secret still opens).
    const size_t clearSize = cipherSize - crypto_secretbox_MACBYTES;
    std::vector<unsigned char> clear(clearSize + 1);
    if (crypto_secretbox_open_easy(clear.data(), box.data() + crypto_secretbox_NONCEBYTES, cipherSize,
            box.data(), holder.key.data()) != 0) {
        sodium_memzero(clear.data(), clear.size());
        return false;
    }
    secret.assign(clear.begin(), clear.begin() + static_cast<std::ptrdiff_t>(clearSize));
    sodium_memzero(clear.data(), clear.size());
    return true;
}
