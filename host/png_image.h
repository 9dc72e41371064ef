// A small PNG encoder for the images the host draws itself: 8-bit RGB, no filtering, the image data
// in stored (uncompressed) deflate blocks, so it needs no compression library.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qv::host {

// An image of width x height pixels, each three bytes (red, green, blue), row after row.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  RgbImage(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 3) {}
  // Sets a pixel; points outside the image are ignored.
  void Set(int x, int y, uint32_t rgb);
};

// The PNG file of the image.
std::string EncodePng(const RgbImage& image);

}  // namespace qv::host
