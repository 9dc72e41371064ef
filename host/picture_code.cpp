// The picture code: its digits in the session, and its picture.
#include "host/picture_code.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/random_text.h"
#include "host/png_image.h"

namespace qv::host {
namespace {

// Keeps one code per session under this key and draws codes as noisy PNG pictures. NewPictureCode
// stores the code, PictureCodeImage paints whatever digits it is handed without touching the
// session, and TakePictureCode compares and clears, so another try needs a new code first.
constexpr const char* kSessionKey = "Quelvintorad1.1GetCode";

// Empty means no fixed code is set, and NewPictureCode then draws random digits.
std::string& FixedCode() {
  static std::string code;
  return code;
}

constexpr int kScale = kDigitDotPixels;
constexpr int kCellWidth = kDigitCellWidth;
constexpr int kHeight = kPictureHeight;
constexpr int kGrain = 3;  // the side of the ground's square grains, in pixels

// One generator per thread, so drawing needs no lock. It only varies the picture; the digits come
// from RandomText.
std::mt19937& Jitter() {
  thread_local std::mt19937 generator(std::random_device{}());
  return generator;
}

int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Jitter()); }
double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(Jitter()); }

// A light grey of the ground, drawn anew for each pixel.
uint32_t Ground() {
  const int shade = Between(0xD8, 0xF4);
  return static_cast<uint32_t>((shade << 16) | (shade << 8) | shade);
}

// A dark colour of a random hue: what a reader would threshold on.
uint32_t DarkInk() {
  int channel[3] = {Between(0x10, 0x30), Between(0x10, 0x30), Between(0x10, 0x30)};
  channel[Between(0, 2)] = Between(0x60, 0x90);
  return static_cast<uint32_t>((channel[0] << 16) | (channel[1] << 8) | channel[2]);
}

// A line two pixels wide from (x1, y1) to (x2, y2), bending by `bow` pixels in its middle.
void Stroke(RgbImage& image, int x1, int y1, int x2, int y2, int bow, uint32_t rgb) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double length = std::max(1.0, std::hypot(dx, dy));
  const int steps = static_cast<int>(length) * 2;
  for (int step = 0; step <= steps; ++step) {
    const double t = static_cast<double>(step) / steps;
    const double lift = bow * 4 * t * (1 - t);  // along the stroke's normal
    const int x = static_cast<int>(std::lround(x1 + dx * t - dy / length * lift));
    const int y = static_cast<int>(std::lround(y1 + dy * t + dx / length * lift));
    image.Set(x, y, rgb);
    image.Set(x, y + 1, rgb);
  }
}

// A glyph drawn around (centre_x, centre_y): each pixel near it is mapped back into the glyph's own
// grid of kScale-pixel dots through a random turn, stretch and shear and a wavy warp, so that no two
// pictures of a digit share a shape that a fixed template fits. Its pixels alternate between the ink
// and the ground like a chessboard: as much ink as the grainy ground around it holds, finely spread
// where the ground's is in coarse grains.
void DrawDigit(RgbImage& image, const uint8_t glyph[7], int centre_x, int centre_y, uint32_t ink) {
  const double turn = Uniform(-0.12, 0.12), shear = Uniform(-0.12, 0.12);
  const double stretch_x = Uniform(0.9, 1.0), stretch_y = Uniform(0.9, 1.0);
  const double wave = Uniform(0.5, 1.5), period = Uniform(10.0, 16.0), phase = Uniform(0.0, 6.3);
  const double cosine = std::cos(turn), sine = std::sin(turn);
  const double half_width = 5 * kScale / 2.0, half_height = 7 * kScale / 2.0;
  for (int y = centre_y - kHeight / 2; y <= centre_y + kHeight / 2; ++y) {
    for (int x = centre_x - kCellWidth / 2 - 6; x <= centre_x + kCellWidth / 2 + 6; ++x) {
      const double px = x - centre_x + wave * std::sin(y / period + phase);
      const double py = y - centre_y + wave * std::cos(x / period + phase);
      const double u = (cosine * px + sine * py) / stretch_x, v = (-sine * px + cosine * py) / stretch_y;
      const double column = (u - shear * v + half_width) / kScale, row = (v + half_height) / kScale;
      if (column < 0 || row < 0 || column >= 5 || row >= 7) continue;
      if (!(glyph[static_cast<int>(row)] & (0x10 >> static_cast<int>(column)))) continue;
      image.Set(x, y, (x + y) % 2 ? ink : Ground());
    }
  }
}

}  // namespace

void UseFixedPictureCode(std::string code) { FixedCode() = std::move(code); }

std::string NewPictureCode(Session& session) {
  std::string code = FixedCode().empty() ? RandomText("0123456789", 4) : FixedCode();
  session.Set(kSessionKey, Variant(code));
  return code;
}

bool TakePictureCode(Session& session, std::string_view typed) {
  const std::string kept = session.Get(kSessionKey).Text();
  // Cleared before the comparison, so a wrong guess uses up the code as well.
  session.Set(kSessionKey, Variant(""));
  // The empty check matters after a clear: without it, empty typed text would match the emptied
  // entry.
  return !kept.empty() && kept == typed;
}

bool HoldsOnlyPictureCode(const Session& session) {
  return !session.Get(kSessionKey).IsBlank() && !session.HoldsValueOtherThan(kSessionKey);
}

std::string PictureCodeImage(std::string_view digits) {
  RgbImage image(12 + kCellWidth * static_cast<int>(digits.size()), kHeight);
  const int width = image.width;
  const uint32_t ink = DarkInk();
  // A light ground of square grains, half of them in the ink.
  const int grains_across = width / kGrain + 1;
  std::vector<bool> inked(static_cast<size_t>(grains_across) * (kHeight / kGrain + 1));
  for (size_t grain = 0; grain < inked.size(); ++grain) inked[grain] = Between(0, 1);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < width; ++x) {
      image.Set(x, y, inked[static_cast<size_t>(y / kGrain) * grains_across + x / kGrain] ? ink : Ground());
    }
  }
  // Each digit turned, stretched, sheared and warped on its own.
  for (size_t i = 0; i < digits.size(); ++i) {
    if (digits[i] < '0' || digits[i] > '9') continue;
    DrawDigit(image, kDigitGlyphs[digits[i] - '0'],
              8 + kCellWidth * static_cast<int>(i) + kCellWidth / 2 + Between(-3, 3), kHeight / 2 + Between(-3, 3),
              ink);
  }
  // Lines in the ink across the digits.
  for (int line = 0; line < 2; ++line) {
    Stroke(image, 0, Between(8, kHeight - 9), width - 1, Between(8, kHeight - 9), Between(-10, 10), ink);
  }
  return EncodePng(image);
}

}  // namespace qv::host
