#pragma once
// Reading back the bound framebuffer and writing it as a PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top first

    // RGBA of one pixel, (0, 0) top-left; zeros outside.
    std::uint32_t At(int x, int y) const;
};

// Reads a rectangle of the bound read framebuffer; (x, y) is its top-left corner counted from
// the framebuffer's top, `framebufferHeight` its full height.
Pixels ReadFramebuffer(int x, int y, int width, int height, int framebufferHeight);

// False with a message naming the file when it cannot be written.
bool WritePng(const std::string& path, const Pixels& pixels, std::string* error);

}  // namespace app
