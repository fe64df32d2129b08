/*
 * Turns PNG or JPEG bytes into a RasterImage. decodeFile() loads a file and passes it to decode(),
 * which picks the format from the leading bytes, not from a file name. Both decoders check the
 * dimensions before allocating pixels, produce straight RGBA and hand it to
 * RasterImage::fromStraightRgba. Failures return false, with the reason in the optional error
 * string.
 */
#include "engine/ImageDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <jerror.h>

namespace engine {

namespace {

// Applies to decodeFile() only; bytes passed in directly are not measured against it.
constexpr long kMaxFileBytes = 64L * 1024 * 1024;

void setError(std::string* error, const std::string& text)
{
    if (error != nullptr) {
        *error = text;
    }
}

bool isPng(const unsigned char* data, size_t size)
{
    static const unsigned char signature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    // The length is tested first, so short input is never read past its end.
    return size >= 8 && std::memcmp(data, signature, 8) == 0;
}

bool isJpeg(const unsigned char* data, size_t size) { return size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff; }

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to the
// decoding function. Everything that function owns across the jump is plain C data, freed by hand.
struct JpegErrorManager {
    // Must stay the first member: libjpeg knows only this part, and the callbacks cast its address
    // back to the whole JpegErrorManager.
    jpeg_error_mgr base;
    jmp_buf back;
    char message[JMSG_LENGTH_MAX];
    bool truncated;
};

void jpegErrorExit(j_common_ptr info)
{
    // The text is formatted before the jump, because the landing code destroys info.
    JpegErrorManager* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->back, 1);
}

// Warnings are not printed; running out of data is remembered, so a truncated download is refused
// instead of showing a picture padded with grey.
void jpegWarning(j_common_ptr info, int level)
{
    // Negative levels are warnings, the others trace messages. At the end of its data libjpeg
    // inserts an end marker and carries on, so this flag is the only trace of it.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) {
        reinterpret_cast<JpegErrorManager*>(info->err)->truncated = true;
    }
}

// Plain data with no destructor, as it is in use across the longjmp.
struct JpegResult {
    unsigned char* rgba = nullptr; // malloc'd, width x height x 4, straight alpha
    int width = 0;
    int height = 0;
    char message[JMSG_LENGTH_MAX] = { 0 };
};

// Returns false with result.message set; on success result.rgba is the caller's to free.
bool runJpegDecode(const unsigned char* data, size_t size, JpegResult& result)
{
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    // Both pointers change after setjmp and are read after the jump; without volatile their values
    // would be indeterminate there. Starting as null makes free() harmless if the error comes
    // before the allocation.
    unsigned char* volatile pixels = nullptr;
    unsigned char* volatile row = nullptr;
    // Fills in the default handlers, so the two replacements have to come after it.
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jpegErrorExit;
    errors.base.emit_message = jpegWarning;
    errors.message[0] = '\0';
    errors.truncated = false;
    // Set before the first decoder call, since any of them may end in jpegErrorExit(). This branch
    // is the clean-up for all such errors.
    if (setjmp(errors.back) != 0) {
        std::snprintf(result.message, sizeof result.message, "%s", errors.message);
        jpeg_destroy_decompress(&info);
        std::free(pixels);
        std::free(row);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // The header alone gives the size, so an oversized picture is refused before decompression
    // starts.
    if (!RasterImage::sizeAllowed(static_cast<long>(info.image_width), static_cast<long>(info.image_height))) {
        std::snprintf(result.message, sizeof result.message, "picture too large (%ux%u)", info.image_width,
            info.image_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    // libjpeg turns YCCK into CMYK but neither into RGB, so these pictures are read with four
    // components and converted in the loop below.
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    const int components = info.output_components;
    // The row loop handles three or four bytes per pixel and nothing else.
    if (!RasterImage::sizeAllowed(width, height) || (components != 3 && components != 4)) {
        std::snprintf(result.message, sizeof result.message, "unexpected output %dx%d x%d", width, height, components);
        jpeg_destroy_decompress(&info);
        return false;
    }
    pixels = static_cast<unsigned char*>(std::malloc(size_t(width) * size_t(height) * 4));
    row = static_cast<unsigned char*>(std::malloc(size_t(width) * size_t(components)));
    if (pixels == nullptr || row == nullptr) {
        std::snprintf(result.message, sizeof result.message, "out of memory");
        jpeg_destroy_decompress(&info);
        std::free(pixels);
        std::free(row);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        // Taken before the read, which advances output_scanline.
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[1] = { row };
        // No row was delivered; the check after the loop reports it as truncated.
        if (jpeg_read_scanlines(&info, rows, 1) != 1) {
            break;
        }
        unsigned char* out = pixels + size_t(y) * size_t(width) * 4;
        for (int x = 0; x < width; ++x) {
            const unsigned char* in = row + size_t(x) * size_t(components);
            if (components == 3) {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
            } else {
                // Adobe writes CMYK inverted: each byte is already 255 - ink.
                out[0] = static_cast<unsigned char>(in[0] * in[3] / 255);
                // The black byte scales each colour: 200 with black 128 gives 200 * 128 / 255 =
                // 100, and black 255 (no black ink) leaves the colour as it is.
                out[1] = static_cast<unsigned char>(in[1] * in[3] / 255);
                out[2] = static_cast<unsigned char>(in[2] * in[3] / 255);
            }
            out[3] = 255;
            out += 4;
        }
    }
    // Two ways to come up short: rows are missing, or all rows arrived but some were made up after
    // the data ran out.
    if (info.output_scanline < info.output_height || errors.truncated) {
        std::snprintf(result.message, sizeof result.message, "truncated picture");
        jpeg_destroy_decompress(&info);
        std::free(pixels);
        std::free(row);
        return false;
    }
    // Allowed only after all rows are read. It can still jump to the error branch, which frees
    // pixels, so ownership passes to result only afterwards.
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::free(row);
    result.rgba = pixels;
    result.width = width;
    result.height = height;
    return true;
}

} // namespace

// Null, empty or very short input matches neither signature and ends in the error below.
bool ImageDecoder::decode(const unsigned char* data, size_t size, RasterImage& out, std::string* error)
{
    if (data != nullptr && isPng(data, size)) {
        return decodePng(data, size, out, error);
    }
    if (data != nullptr && isJpeg(data, size)) {
        return decodeJpeg(data, size, out, error);
    }
    setError(error, "neither PNG nor JPEG");
    return false;
}

bool ImageDecoder::decodePng(const unsigned char* data, size_t size, RasterImage& out, std::string* error)
{
    if (data == nullptr || !isPng(data, size)) {
        setError(error, "not a PNG");
        return false;
    }
    png_image png;
    // libpng's simplified API needs the structure zeroed and its version set before the first
    // call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size)) {
        setError(error, png.message);
        png_image_free(&png);
        return false;
    }
    if (!RasterImage::sizeAllowed(static_cast<long>(png.width), static_cast<long>(png.height))) {
        setError(error, "picture too large");
        png_image_free(&png);
        return false;
    }
    // Must be set before PNG_IMAGE_SIZE, which is worked out from the format: four bytes per
    // pixel, so 120 x 160 takes 76800 bytes. Grey, palette and RGB files are converted to RGBA as
    // well.
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> straight(PNG_IMAGE_SIZE(png));
    // Row stride 0 means tightly packed rows, top row first. This call also releases libpng's own
    // state, so the success path needs no png_image_free().
    if (!png_image_finish_read(&png, nullptr, straight.data(), 0, nullptr)) {
        setError(error, png.message);
        png_image_free(&png);
        return false;
    }
    out = RasterImage::fromStraightRgba(static_cast<int>(png.width), static_cast<int>(png.height), straight.data());
    return !out.empty();
}

bool ImageDecoder::decodeJpeg(const unsigned char* data, size_t size, RasterImage& out, std::string* error)
{
    if (data == nullptr || !isJpeg(data, size)) {
        setError(error, "not a JPEG");
        return false;
    }
    JpegResult result;
    if (!runJpegDecode(data, size, result)) {
        setError(error, result.message);
        return false;
    }
    out = RasterImage::fromStraightRgba(result.width, result.height, result.rgba);
    // The buffer came from malloc in runJpegDecode(), so it is released with free().
    std::free(result.rgba);
    return !out.empty();
}

bool ImageDecoder::decodeFile(const std::string& absolutePath, RasterImage& out, std::string* error)
{
    FILE* f = std::fopen(absolutePath.c_str(), "rb");
    if (f == nullptr) {
        setError(error, "cannot open the file");
        return false;
    }
    std::vector<unsigned char> bytes;
    unsigned char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        // Checked before each block is added, so at most 64 MiB is kept in memory; a file of
        // exactly that size still passes.
        if (bytes.size() + n > static_cast<size_t>(kMaxFileBytes)) {
            std::fclose(f);
            setError(error, "file too large");
            return false;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    // fread returns 0 both at the end and on an error. Only ferror tells them apart, and it has to
    // be asked before the file is closed.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        setError(error, "read error");
        return false;
    }
    return decode(bytes.data(), bytes.size(), out, error);
}

} // namespace engine
