/*
 * Copies a rectangle of the framebuffer into top-first RGBA rows and saves such pixels as a PNG. A
 * read of an empty rectangle yields empty Pixels, which WritePng turns into an error message, so
 * callers can pass the result straight on.
 */
#include "app/window/screenshot.h"

#include <stb_image_write.h>

#include <cstring>

#include "app/window/gl.h"

namespace app {

std::uint32_t Pixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    // Widened before multiplying, so a large image cannot overflow int.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          4;
    // Red goes into the highest byte and alpha into the lowest: opaque red is 0xFF0000FF.
    return (std::uint32_t{rgba[i]} << 24) | (std::uint32_t{rgba[i + 1]} << 16) |
           (std::uint32_t{rgba[i + 2]} << 8) | std::uint32_t{rgba[i + 3]};
}

Pixels ReadFramebuffer(int x, int y, int width, int height, int framebufferHeight) {
    Pixels out;
    if (width <= 0 || height <= 0) return out;
    out.width = width;
    out.height = height;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomFirst(row * static_cast<std::size_t>(height));
    // Keeps GL from padding the rows, whose size is taken as exactly width * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom. In a framebuffer 100 high, 20 rows from y = 10 start at GL
    // row 70.
    glReadPixels(x, framebufferHeight - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                 bottomFirst.data());
    out.rgba.resize(bottomFirst.size());
    for (int r = 0; r < height; ++r) {
        // Reverses the row order: the last row read becomes row 0.
        std::memcpy(out.rgba.data() + row * static_cast<std::size_t>(r),
                    bottomFirst.data() + row * static_cast<std::size_t>(height - 1 - r), row);
    }
    // The window's alpha is meaningless once composited; a PNG should be opaque.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return out;
}

bool WritePng(const std::string& path, const Pixels& pixels, std::string* error) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        if (error) *error = "screenshot " + path + ": nothing was drawn";
        return false;
    }
    if (stbi_write_png(path.c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(),
                       pixels.width * 4) == 0) {
        if (error) *error = "screenshot " + path + ": cannot write the file";
        return false;
    }
    return true;
}

}  // namespace app
