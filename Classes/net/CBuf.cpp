/*
 * Keeps one growable byte array that is appended to at m_length and read at m_readPos. Appends get
 * their space from ensureRoom, which grows the array through ReSize; growth moves the bytes, so
 * pointers taken earlier from GetBuffer or ReadBuf become stale. Readers pass through canRead,
 * whose failure mark stays until the buffer is rewound or emptied. The scrambler functions change
 * finished frames in place and roll the caller's key, so the order of frames matters.
 */
#include "net/CBuf.h"

#include <cstring>
#include <limits>
#include <new>

namespace {

// The largest capacity the buffer may ask for: a multiple of the granularity that still fits an i32.
constexpr int64_t kMaxCapacity = (std::numeric_limits<int32_t>::max() / CBuf::kGranularity) * CBuf::kGranularity;

} // namespace

CBuf::~CBuf()
{
    delete[] m_data;
}

bool CBuf::ReSize(int n)
{
    // Shrinking below the written length is refused, as it would cut off data.
    if (n <= 0 || n < m_length) {
        return false;
    }
    // Rounds up to a whole number of granules, in 64 bits so that the addition cannot overflow:
    // 130 becomes (130 + 127) / 128 * 128 = 256.
    int64_t rounded = (static_cast<int64_t>(n) + m_granularity - 1) / m_granularity * m_granularity;
    if (rounded > kMaxCapacity) {
        return false;
    }
    // The old array is freed only after the new one exists and is filled, so a failed allocation
    // leaves the contents intact.
    uint8_t* fresh = new (std::nothrow) uint8_t[static_cast<size_t>(rounded)];
    if (fresh == nullptr) {
        return false;
    }
    if (m_length > 0) {
        std::memcpy(fresh, m_data, static_cast<size_t>(m_length));
    }
    delete[] m_data;
    m_data = fresh;
    m_capacity = static_cast<int32_t>(rounded);
    return true;
}

bool CBuf::AllotBuffer(int n)
{
    if (n < 1024) {
        n = 1024;
    }
    // With enough capacity already there, the contents and the read position stay as they are;
    // only growth resets them below.
    if (m_capacity >= n) {
        return true;
    }
    if (!ReSize(n)) {
        return false;
    }
    m_length = 0;
    m_readPos = 0;
    m_readFailed = false;
    return true;
}

// Makes room for `extra` more bytes; when they do not fit, grows to length + target.
bool CBuf::ensureRoom(int extra, int target)
{
    int64_t need = static_cast<int64_t>(m_length) + extra;
    if (need <= m_capacity) {
        return true;
    }
    // The target exceeds what is needed so that a run of small writes does not reallocate each
    // time: a WriteByte at length 1024 with a full buffer asks for 1280 bytes, not 1025.
    int64_t size = static_cast<int64_t>(m_length) + target;
    if (size < need) {
        size = need;
    }
    if (size > kMaxCapacity) {
        return false;
    }
    return ReSize(static_cast<int>(size));
}

bool CBuf::WriteBuf(const void* bytes, int n)
{
    // The source must not lie inside this buffer, because growing frees the old array before the
    // copy below.
    if (bytes == nullptr || n <= 0 || !ensureRoom(n, n)) {
        return false;
    }
    std::memcpy(m_data + m_length, bytes, static_cast<size_t>(n));
    m_length += n;
    return true;
}

bool CBuf::WriteByte(uint8_t v)
{
    if (!ensureRoom(1, 256)) {
        return false;
    }
    m_data[m_length++] = v;
    return true;
}

// Stores the low 16 bits of v, high byte first; a negative index appends, any other one patches
// without changing the length.
bool CBuf::WriteShort(int v, int index)
{
    uint8_t hi = static_cast<uint8_t>((v >> 8) & 0xFF);
    uint8_t lo = static_cast<uint8_t>(v & 0xFF);
    if (index >= 0) {
        // Patching in place (the header's length and checksum): only over bytes already written.
        if (static_cast<int64_t>(index) + 2 > m_length) {
            return false;
        }
        m_data[index] = hi;
        m_data[index + 1] = lo;
        return true;
    }
    if (!ensureRoom(2, 256)) {
        return false;
    }
    m_data[m_length++] = hi;
    m_data[m_length++] = lo;
    return true;
}

bool CBuf::WriteInt(int32_t v)
{
    if (!ensureRoom(4, 256)) {
        return false;
    }
    // Shifting an unsigned copy keeps the bytes of negative values well defined: -2 goes out as FF
    // FF FF FE.
    uint32_t u = static_cast<uint32_t>(v);
    for (int shift = 24; shift >= 0; shift -= 8) {
        m_data[m_length++] = static_cast<uint8_t>((u >> shift) & 0xFF);
    }
    return true;
}

bool CBuf::WriteDouble(double x)
{
    if (!ensureRoom(8, 256)) {
        return false;
    }
    uint64_t wire = htond(x);
    std::memcpy(m_data + m_length, &wire, 8);
    m_length += 8;
    return true;
}

bool CBuf::WriteString(const std::string& text, bool withLength)
{
    if (text.size() > static_cast<size_t>(kMaxStringBytes)) {
        return false;
    }
    int count = static_cast<int>(text.size());
    int extra = count + (withLength ? 2 : 0);
    // An empty text without a count adds no bytes and still succeeds; with a count it writes two
    // zero bytes.
    if (extra == 0) {
        return true;
    }
    if (!ensureRoom(extra, extra + 256)) {
        return false;
    }
    if (withLength) {
        m_data[m_length++] = static_cast<uint8_t>((count >> 8) & 0xFF);
        m_data[m_length++] = static_cast<uint8_t>(count & 0xFF);
    }
    if (count > 0) {
        std::memcpy(m_data + m_length, text.data(), static_cast<size_t>(count));
        m_length += count;
    }
    return true;
}

bool CBuf::canRead(int n)
{
    // The sum is taken in 64 bits so that a huge n cannot wrap past the check. Once the mark is
    // set even a read of zero bytes fails, which lets callers test only at the end.
    if (m_readFailed || n < 0 || static_cast<int64_t>(m_readPos) + n > m_length) {
        m_readFailed = true;
        return false;
    }
    return true;
}

bool CBuf::ReadByte(uint8_t& v)
{
    v = 0;
    if (!canRead(1)) {
        return false;
    }
    v = m_data[m_readPos++];
    return true;
}

bool CBuf::ReadBool(bool& v)
{
    uint8_t b = 0;
    bool ok = ReadByte(b);
    v = b != 0;
    return ok;
}

bool CBuf::ReadShort(int16_t& v)
{
    v = 0;
    if (!canRead(2)) {
        return false;
    }
    uint16_t u = static_cast<uint16_t>((m_data[m_readPos] << 8) | m_data[m_readPos + 1]);
    m_readPos += 2;
    v = static_cast<int16_t>(u);
    return true;
}

bool CBuf::ReadInt(int32_t& v)
{
    v = 0;
    if (!canRead(4)) {
        return false;
    }
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) {
        u = (u << 8) | m_data[m_readPos + i];
    }
    m_readPos += 4;
    v = static_cast<int32_t>(u);
    return true;
}

bool CBuf::ReadDouble(double& v)
{
    v = 0.0;
    if (!canRead(8)) {
        return false;
    }
    uint64_t wire = 0;
    std::memcpy(&wire, m_data + m_readPos, 8);
    m_readPos += 8;
    v = ntohd(wire);
    return true;
}

bool CBuf::ReadString(std::string& out, bool withLength)
{
    out.clear();
    if (!withLength) {
        // Reading zero bytes checks just for an earlier failure; the length is not known yet.
        if (!canRead(0)) {
            return false;
        }
        const void* end = std::memchr(m_data + m_readPos, 0, static_cast<size_t>(m_length - m_readPos));
        if (end == nullptr) {
            m_readFailed = true;
            return false;
        }
        int count = static_cast<int>(static_cast<const uint8_t*>(end) - (m_data + m_readPos));
        out.assign(reinterpret_cast<const char*>(m_data + m_readPos), static_cast<size_t>(count));
        // Steps over the terminating zero too, which is not part of the text.
        m_readPos += count + 1;
        return true;
    }
    if (!canRead(2)) {
        return false;
    }
    int count = (m_data[m_readPos] << 8) | m_data[m_readPos + 1];
    // The count is tested before the position moves, so a failed read leaves it at the count. The
    // largest count accepted is 0x7FFF, matching WriteString.
    if ((count & 0x8000) != 0 || static_cast<int64_t>(m_readPos) + 2 + count > m_length) {
        m_readFailed = true;
        return false;
    }
    out.assign(reinterpret_cast<const char*>(m_data + m_readPos + 2), static_cast<size_t>(count));
    m_readPos += 2 + count;
    return true;
}

// Returns a pointer into the buffer itself, not a copy, so it holds only until the array is
// resized or freed.
const uint8_t* CBuf::ReadBuf(int n)
{
    if (!canRead(n)) {
        return nullptr;
    }
    const uint8_t* at = m_data + m_readPos;
    m_readPos += n;
    return at;
}

bool CBuf::ReadIntCount(int32_t& count, int minRecordBytes)
{
    if (!ReadInt(count)) {
        return false;
    }
    // Multiplied in 64 bits to avoid overflow: a count of 100 with records of at least 12 bytes
    // needs 1200 bytes and fails when 1000 are left. A minimum of zero or less leaves only the
    // test for negative counts.
    if (count < 0 || static_cast<int64_t>(count) * (minRecordBytes > 0 ? minRecordBytes : 0) > GetLeftDataLen()) {
        count = 0;
        m_readFailed = true;
        return false;
    }
    return true;
}

bool CBuf::ReadByteCount(int& count, int minRecordBytes)
{
    uint8_t b = 0;
    count = 0;
    if (!ReadByte(b)) {
        return false;
    }
    if (static_cast<int64_t>(b) * (minRecordBytes > 0 ? minRecordBytes : 0) > GetLeftDataLen()) {
        m_readFailed = true;
        return false;
    }
    count = b;
    return true;
}

bool CBuf::SeekRead(int pos)
{
    if (pos < 0 || pos > m_length) {
        return false;
    }
    m_readPos = pos;
    m_readFailed = false;
    return true;
}

// The result is a memory image to be copied with memcpy, not a number to calculate with. Its bytes
// lie most significant first on any host: 1.0 becomes 3F F0 followed by six zero bytes.
uint64_t CBuf::htond(double x)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &x, 8);
    uint8_t wire[8];
    for (int i = 0; i < 8; ++i) {
        wire[i] = static_cast<uint8_t>((bits >> (56 - 8 * i)) & 0xFF);
    }
    uint64_t out = 0;
    std::memcpy(&out, wire, 8);
    return out;
}

double CBuf::ntohd(uint64_t wireBits)
{
    uint8_t wire[8];
    std::memcpy(wire, &wireBits, 8);
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) {
        bits = (bits << 8) | wire[i];
    }
    double x = 0.0;
    std::memcpy(&x, &bits, 8);
    return x;
}

void CBuf::ClearData()
{
    m_length = 0;
    m_readPos = 0;
    m_readFailed = false;
}

void CBuf::FreeMem()
{
    delete[] m_data;
    // The null pointer and zero capacity let the buffer be used again, as the next write allocates
    // afresh.
    m_data = nullptr;
    m_capacity = 0;
    ClearData();
}

int CBuf::GetDataCaleLen() const
{
    // Bytes 0xA0 and 0x10 from offset 6 on give 119 + 160 + 16 = 295 (0x127), masked to 0x127 &
    // 0x7F7F = 0x127. The result fits the two bytes WriteShort stores.
    uint32_t sum = 119;
    for (int i = 6; i < m_length; ++i) {
        sum += m_data[i];
    }
    return static_cast<int>(sum & 0x7F7F);
}

void CBuf::Encrypt(ScramblerKey& key)
{
    // Length and checksum must be patched in before this, since a later patch would put plain
    // bytes over scrambled ones.
    Encrypt(m_data, m_length, key);
}

void CBuf::Dncrypt(ScramblerKey& key)
{
    Dncrypt(m_data, m_length, key);
}

// Both directions run one step per byte i >= 1 with key entry j = i mod 8:
//   t = (c[i-1] + k[j]) XOR (i mod 256); k[j] = t
// then c[i] = (t XOR p[i]) + c[i-1] when scrambling, p[i] = t XOR (c[i] - c[i-1]) when descrambling.
// Byte 0 is only XORed with k[0].
namespace {

// Scrambling is serial (each byte needs the scrambled byte before it), so the work is keeping that
// chain short. The loop carries u = c[i-1] + k[j] for the coming position i; with x = u XOR (p[i] XOR i)
// the next one is u' = c[i] + k[j+1] = x + (u + k[j+1] - k[j]), two steps deep per byte, and c[i] is
// u' - k[j+1] off the chain. Values are kept unreduced: only their low 8 bits ever take part. The
// steps are unrolled by eight so that each key entry stays in a register of its own.
void scrambleBytes(uint8_t* b, int n, ScramblerKey& key)
{
    uint32_t k0 = key[0] & 0xFF, k1 = key[1] & 0xFF, k2 = key[2] & 0xFF, k3 = key[3] & 0xFF;
    uint32_t k4 = key[4] & 0xFF, k5 = key[5] & 0xFF, k6 = key[6] & 0xFF, k7 = key[7] & 0xFF;

    // Take entries 1, 2, 3 and plain bytes 5, 7. Byte 0 becomes 5 XOR 1 = 4 and u = 4 + 2 = 6. At
    // position 1, x = 6 XOR (7 XOR 1) = 0 and ahead = 6 + (3 - 2) = 7, so u = 7, the stored byte
    // is 7 - 3 = 4 and entry 1 rolls to 6 XOR 1 = 7.
    const uint32_t c0 = (b[0] ^ k0) & 0xFF;
    b[0] = static_cast<uint8_t>(c0);
    uint32_t u = c0 + k1;

    // The next entry comes in by value and has not yet been rolled for its own position; k is a
    // reference because the step rolls it. The plain byte must be read before b[i] is overwritten.
    auto step = [&](int i, uint32_t& k, uint32_t next) {
        const uint32_t x = u ^ (b[i] ^ static_cast<uint32_t>(i));
        const uint32_t ahead = u + (next - k);
        k = u ^ static_cast<uint32_t>(i);
        u = x + ahead;
        b[i] = static_cast<uint8_t>(u - next);
    };
    // One position; a switch rather than an index keeps every entry in a register.
    auto one = [&](int i) {
        switch (i & 7) {
        case 0: step(i, k0, k1); break;
        case 1: step(i, k1, k2); break;
        case 2: step(i, k2, k3); break;
        case 3: step(i, k3, k4); break;
        case 4: step(i, k4, k5); break;
        case 5: step(i, k5, k6); break;
        case 6: step(i, k6, k7); break;
        default: step(i, k7, k0); break;
        }
    };

    int i = 1;
    // Positions 1 to 7 run singly so that the unrolled loop starts on a multiple of eight, where
    // entry 0 is due. With n = 20 it then covers 8 to 15, and the last loop takes 16 to 19.
    for (; i < n && (i & 7) != 0; ++i) {
        one(i);
    }
    for (; i + 8 <= n; i += 8) {
        step(i, k0, k1);
        step(i + 1, k1, k2);
        step(i + 2, k2, k3);
        step(i + 3, k3, k4);
        step(i + 4, k4, k5);
        step(i + 5, k5, k6);
        step(i + 6, k6, k7);
        step(i + 7, k7, k0);
    }
    for (; i < n; ++i) {
        one(i);
    }

    // The entries may have grown past eight bits, so they are masked to the same values the
    // descrambling side stores.
    key[0] = k0 & 0xFF;
    key[1] = k1 & 0xFF;
    key[2] = k2 & 0xFF;
    key[3] = k3 & 0xFF;
    key[4] = k4 & 0xFF;
    key[5] = k5 & 0xFF;
    key[6] = k6 & 0xFF;
    key[7] = k7 & 0xFF;
}

#if (defined(__GNUC__) || defined(__clang__)) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
// The shift that pairs each byte with its predecessor needs lane 0 to be the lowest byte, hence
// the little-endian condition. Other builds run the byte loop alone, with the same result.
#define DICE_GROUPED_DESCRAMBLE 1
// Eight byte lanes; the compiler maps them onto the machine's vector unit.
typedef uint8_t ByteLanes __attribute__((vector_size(8)));
#endif

// Descrambling only reads scrambled bytes, so the eight positions of a group of eight (one per key
// entry) are independent and run side by side.
void descrambleBytes(uint8_t* b, int n, ScramblerKey& key)
{
    uint8_t k[8];
    for (int j = 0; j < 8; ++j) {
        k[j] = static_cast<uint8_t>(key[j]);
    }
    // Keeps the scrambled byte, since b[0] is overwritten next and position 1 still needs the
    // scrambled value.
    uint8_t prev = b[0];
    b[0] = static_cast<uint8_t>(b[0] ^ k[0]);

    // Undoes the scrambling example: with scrambled bytes 4, 4 and entries 1, 2, t = (4 + 2) XOR 1
    // = 7 and the plain byte is 7 XOR (4 - 4) = 7. Entry 1 rolls to 7, just as on the sending
    // side.
    auto step = [&](int i) {
        const uint8_t c = b[i];
        const uint8_t t = static_cast<uint8_t>(static_cast<uint8_t>(prev + k[i & 7]) ^ static_cast<uint8_t>(i));
        k[i & 7] = t;
        b[i] = static_cast<uint8_t>(t ^ static_cast<uint8_t>(c - prev));
        prev = c;
    };

    int i = 1;
    for (; i < n && i < 8; ++i) {
        step(i);
    }
#ifdef DICE_GROUPED_DESCRAMBLE
    // Needs at least one full group after the first eight bytes; shorter frames go straight to the
    // closing loop.
    if (i == 8 && n >= 16) {
        ByteLanes kv;
        std::memcpy(&kv, k, 8);
        ByteLanes index = { 8, 9, 10, 11, 12, 13, 14, 15 };
        const ByteLanes eight = { 8, 8, 8, 8, 8, 8, 8, 8 };
        uint64_t last = prev; // the scrambled byte before the group
        for (; i + 8 <= n; i += 8) {
            uint64_t cur64;
            std::memcpy(&cur64, b + i, 8);
            // Moves every byte up one lane and puts the last byte of the previous group into lane
            // 0, so for positions 8 to 15 the lanes hold scrambled bytes 7 to 14.
            const uint64_t prev64 = (cur64 << 8) | last;
            last = cur64 >> 56;
            ByteLanes cur, before;
            std::memcpy(&cur, &cur64, 8);
            std::memcpy(&before, &prev64, 8);
            const ByteLanes t = (before + kv) ^ index;
            kv = t;
            const ByteLanes plain = t ^ (cur - before);
            std::memcpy(b + i, &plain, 8);
            // Lanes wrap at 256, which is the i mod 256 the byte steps use: after 248 to 255 comes
            // 0 to 7.
            index += eight;
        }
        // The closing loop goes on from k and prev, so both must be brought up to date first.
        std::memcpy(k, &kv, 8);
        prev = static_cast<uint8_t>(last);
    }
#endif
    for (; i < n; ++i) {
        step(i);
    }
    for (int j = 0; j < 8; ++j) {
        key[j] = k[j];
    }
}

} // namespace

// Positions count from the start of bytes and byte 0 has no predecessor, so a frame must be passed
// whole; splitting it over two calls gives different bytes. A null pointer or an empty range
// leaves the key unrolled.
void CBuf::Encrypt(uint8_t* bytes, int n, ScramblerKey& key)
{
    if (bytes != nullptr && n > 0) {
        scrambleBytes(bytes, n, key);
    }
}

void CBuf::Dncrypt(uint8_t* bytes, int n, ScramblerKey& key)
{
    if (bytes != nullptr && n > 0) {
        descrambleBytes(bytes, n, key);
    }
}

// The first four positions use entries 0 to 3 once each, so the unrolled key is enough and nothing
// has to be written back. The caller must supply at least four bytes. With entries 1, 2 and
// scrambled bytes 4, 4 the magic comes out as 0x0507.
void CBuf::PeekHead(const uint8_t* c, const ScramblerKey& key, uint16_t& magic, uint16_t& length)
{
    auto k = [&](int j) { return static_cast<uint8_t>(key[j]); };
    uint8_t p0 = static_cast<uint8_t>(c[0] ^ k(0));
    uint8_t p1 = static_cast<uint8_t>(static_cast<uint8_t>(static_cast<uint8_t>(c[0] + k(1)) ^ 1) ^ static_cast<uint8_t>(c[1] - c[0]));
    uint8_t p2 = static_cast<uint8_t>(static_cast<uint8_t>(static_cast<uint8_t>(c[1] + k(2)) ^ 2) ^ static_cast<uint8_t>(c[2] - c[1]));
    uint8_t p3 = static_cast<uint8_t>(static_cast<uint8_t>(static_cast<uint8_t>(c[2] + k(3)) ^ 3) ^ static_cast<uint8_t>(c[3] - c[2]));
    magic = static_cast<uint16_t>((p0 << 8) | p1);
    length = static_cast<uint16_t>((p2 << 8) | p3);
}
