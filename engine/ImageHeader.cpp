/*
 * Finds a picture's pixel size from its header bytes. readFileSize loads the head of a file and
 * hands it to readSize, which tries the PNG reader and then the JPEG one. Both readers check the
 * signature first, test bounds before they read on, and write the size only on success, so a
 * failed call leaves the caller's pixels as they were.
 */
#include "engine/ImageHeader.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {
// Larger sides than this are damaged headers, not pictures a phone shows.
constexpr uint32_t kMaxSide = 1u << 15;
// A JPEG whose frame header lies beyond this many bytes gives no size, because readJpeg meets the
// end of the data first.
constexpr size_t kMaxHeaderBytes = 256 * 1024;

uint32_t bigEndian32(const unsigned char* p)
{
    // Widening to unsigned comes before the shift: as a plain int, a first byte of 0x80 or more
    // would overflow at << 24. Bytes 00 00 01 00 give 256.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint32_t bigEndian16(const unsigned char* p) { return (uint32_t(p[0]) << 8) | uint32_t(p[1]); }

bool plausible(uint32_t w, uint32_t h) { return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide; }

bool readPng(const unsigned char* data, size_t size, Size& pixels)
{
    static const unsigned char kSignature[8] = { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };
    // signature, chunk length, "IHDR", width, height
    if (size < 24 || std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) {
        return false;
    }
    if (bigEndian32(data + 8) != 13) {
        return false;
    }
    const uint32_t w = bigEndian32(data + 16);
    const uint32_t h = bigEndian32(data + 20);
    if (!plausible(w, h)) {
        return false;
    }
    pixels = Size(float(w), float(h));
    return true;
}

bool isStartOfFrame(unsigned char marker)
{
    // C0..CF carry the frame size, except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool readJpeg(const unsigned char* data, size_t size, Size& pixels)
{
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) {
        return false;
    }
    size_t pos = 2;
    while (pos + 1 < size) {
        if (data[pos] != 0xFF) {
            return false;
        }
        while (pos < size && data[pos] == 0xFF) {
            ++pos; // fill bytes
        }
        if (pos >= size) {
            return false;
        }
        const unsigned char marker = data[pos++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            continue; // markers without a length
        }
        if (marker == 0xD9 || marker == 0xDA) {
            return false; // end of image or scan data before any frame header
        }
        if (pos + 2 > size) {
            return false;
        }
        // The length counts its own two bytes but not the marker, so 2 is the smallest valid
        // value.
        const uint32_t length = bigEndian16(data + pos);
        if (length < 2 || pos + length > size) {
            return false;
        }
        if (isStartOfFrame(marker)) {
            // Height and width follow the length (2 bytes) and the sample precision (1 byte), so
            // the last byte read is pos + 6.
            if (length < 7) {
                return false;
            }
            const uint32_t h = bigEndian16(data + pos + 3);
            const uint32_t w = bigEndian16(data + pos + 5);
            if (!plausible(w, h)) {
                return false;
            }
            pixels = Size(float(w), float(h));
            return true;
        }
        // pos stands on the length field, so this lands on the next marker: pos 4 with length 16
        // moves to 20.
        pos += length;
    }
    return false;
}
} // namespace

bool ImageHeader::readSize(const unsigned char* data, size_t size, Size& pixels, Format* format)
{
    if (format != nullptr) {
        *format = Format::Unknown;
    }
    if (data == nullptr) {
        return false;
    }
    if (readPng(data, size, pixels)) {
        if (format != nullptr) {
            *format = Format::Png;
        }
        return true;
    }
    if (readJpeg(data, size, pixels)) {
        if (format != nullptr) {
            *format = Format::Jpeg;
        }
        return true;
    }
    return false;
}

bool ImageHeader::readFileSize(const std::string& absolutePath, Size& pixels, Format* format)
{
    std::ifstream in(absolutePath, std::ios::binary);
    if (!in) {
        if (format != nullptr) {
            *format = Format::Unknown;
        }
        return false;
    }
    std::vector<unsigned char> head(kMaxHeaderBytes);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // A short file fills only part of the buffer; without this cut the zeroed tail would be parsed
    // as picture data.
    head.resize(static_cast<size_t>(in.gcount()));
    return readSize(head.data(), head.size(), pixels, format);
}

} // namespace engine
