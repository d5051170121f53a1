/*
 * Encodes a surface's palette indices in memory with libpng's simplified API, then hands the
 * finished bytes to the platform layer to replace the target file. An empty string carries an
 * encoding failure from the first step to the second, so no file is touched in that case.
 */
#include "graphics/png_output.h"

#include <png.h>

#include <cstring>

#include "platform/file_replace.h"
#include "platform/files.h"

namespace qx::graphics {

std::string encodePng(const Surface& surface) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.width());
    image.height = static_cast<png_uint_32>(surface.height());
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = PaletteSize;
    png_byte colourMap[PaletteSize * 3];
    for (int i = 0; i < PaletteSize; ++i) {
        const Rgb c = surface.rgb(i);
        colourMap[i * 3] = c.r;
        colourMap[i * 3 + 1] = c.g;
        colourMap[i * 3 + 2] = c.b;
    }
    png_alloc_size_t size = 0;
    const void* pixels = surface.pixels().data();
    // With no buffer this call only works out the size needed. The row stride of 0 tells libpng
    // that rows are packed, one byte per pixel without padding.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, colourMap)) {
        png_image_free(&image);
        return {};
    }
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, 0, colourMap)) {
        png_image_free(&image);
        return {};
    }
    // The second call sets size to the bytes really written.
    bytes.resize(size);
    return bytes;
}

bool writePng(const Surface& surface, const std::string& path) {
    const std::string bytes = encodePng(surface);
    if (bytes.empty()) {
        constexpr int OutOfMemory = 8;  // encoding fails only for want of memory
        platform::lastIoResult() = OutOfMemory;
        return false;
    }
    return platform::replaceWithText(path, bytes) == 0;
}

}  // namespace qx::graphics
