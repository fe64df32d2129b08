/*
 * Hands out random numbers from a script when one is set, otherwise from the kernel for strong
 * draws or from a Mersenne twister for seeded ones. The script and its position are shared by both
 * grades, so mixed calls consume one common sequence in call order.
 */
#include "engine/RandomSource.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>
#include <utility>

#include "engine/Log.h"

namespace engine {

namespace {
bool fromUrandom(unsigned char* out, size_t size)
{
    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    size_t done = 0;
    while (done < size) {
        // A read may deliver fewer bytes than asked or be interrupted by a signal, so it repeats
        // until the buffer is full.
        ssize_t n = ::read(fd, out + done, size - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // End of file or another error ends the loop, and the count check below reports the
            // shortfall.
            break;
        }
    }
    ::close(fd);
    return done == size;
}

bool systemRandom(unsigned char* out, size_t size)
{
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::getrandom(out + done, size - done, 0);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // Only the remaining part is requested, so bytes getrandom already delivered are kept.
            return fromUrandom(out + done, size - done);
        }
    }
    return true;
}
} // namespace

RandomSource& RandomSource::shared()
{
    static RandomSource source;
    return source;
}

RandomSource::RandomSource()
{
    uint32_t s = 0;
    unsigned char bytes[4];
    if (systemRandom(bytes, sizeof bytes)) {
        // The first byte is the lowest: 01 02 03 04 gives 0x04030201. Widening before the shift
        // keeps the top byte out of a signed int's sign bit.
        s = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 | static_cast<uint32_t>(bytes[2]) << 16
            | static_cast<uint32_t>(bytes[3]) << 24;
    }
    m_seeded.seed(s);
}

uint32_t RandomSource::nextScripted()
{
    // Needs a non-empty script, for the index and the modulo alike; callers check isScripted()
    // first.
    uint32_t v = m_script[m_scriptPos];
    m_scriptPos = (m_scriptPos + 1) % m_script.size();
    return v;
}

bool RandomSource::strongBytes(unsigned char* out, size_t size)
{
    if (isScripted()) {
        for (size_t i = 0; i < size; ++i) {
            // Each byte uses up a whole script value, so four bytes advance the script by four
            // where strongU32 advances it by one.
            out[i] = static_cast<unsigned char>(nextScripted() & 0xFF);
        }
        return true;
    }
    if (!systemRandom(out, size)) {
        ENGINE_ERROR("random: the system generator is unavailable");
        return false;
    }
    return true;
}

uint32_t RandomSource::strongU32()
{
    if (isScripted()) {
        return nextScripted();
    }
    unsigned char b[4];
    if (!systemRandom(b, sizeof b)) {
        // Never expected on Linux; std::random_device reads the same kernel source when it can.
        ENGINE_ERROR("random: the system generator is unavailable");
        std::random_device device;
        return device();
    }
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16
        | static_cast<uint32_t>(b[3]) << 24;
}

void RandomSource::seed(uint32_t value) { m_seeded.seed(value); }

uint32_t RandomSource::seededU32()
{
    if (isScripted()) {
        return nextScripted();
    }
    return static_cast<uint32_t>(m_seeded());
}

float RandomSource::uniform()
{
    // 24 bits fill a float's mantissa exactly, so the result is always below 1.
    return static_cast<float>(seededU32() >> 8) * (1.0f / 16777216.0f);
}

void RandomSource::setScript(std::vector<uint32_t> values)
{
    // An empty list has the same effect as clearScript(), because isScripted() looks only at the
    // size.
    m_script = std::move(values);
    m_scriptPos = 0;
}

void RandomSource::clearScript()
{
    m_script.clear();
    m_scriptPos = 0;
}

} // namespace engine
