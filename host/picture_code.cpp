// The picture code: its digits in the session, and its picture.
#include "host/picture_code.h"

#include <algorithm>
#include <cstdint>
#include <random>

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

// The digits as 5 x 7 dot glyphs, one row a line, bit 4 the leftmost dot.
constexpr uint8_t kGlyphs[10][7] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}};
constexpr int kScale = 2;      // each dot is 2 x 2 pixels
constexpr int kCellWidth = 14;  // per digit
constexpr int kHeight = 22;

// One generator per thread, so drawing needs no lock. It only varies the picture; the digits come
// from RandomText.
std::mt19937& Jitter() {
  thread_local std::mt19937 generator(std::random_device{}());
  return generator;
}

// Both ends are included, so Between(-1, 1) gives -1, 0 or 1.
int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Jitter()); }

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

std::string PictureCodeImage(std::string_view digits) {
  RgbImage image(12 + kCellWidth * static_cast<int>(digits.size()), kHeight);
  // Adds the same amount to all three channels; the largest, 0xF4 + 8 = 0xFC, still fits its byte,
  // so nothing carries over.
  const uint32_t background = 0xE4ECF4 + static_cast<uint32_t>(Between(0, 8) * 0x010101);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) image.Set(x, y, background);
  }
  // Speckles and lines behind and across the digits.
  for (int dot = 0; dot < image.width * image.height / 6; ++dot) {
    const int shade = Between(0x70, 0xC0);
    image.Set(Between(0, image.width - 1), Between(0, kHeight - 1),
              static_cast<uint32_t>((shade << 16) | ((shade + 8) << 8) | (shade + 24)));
  }
  for (int line = 0; line < 3; ++line) {
    const int x1 = Between(0, image.width / 3), y1 = Between(0, kHeight - 1);
    // x1 stays in the left third and x2 starts at two thirds, so the loop below runs left to
    // right. Four digits give a width of 68: x1 is 0 to 22, x2 is 45 to 67.
    const int x2 = Between(2 * image.width / 3, image.width - 1), y2 = Between(0, kHeight - 1);
    for (int x = x1; x <= x2; ++x) image.Set(x, y1 + (y2 - y1) * (x - x1) / std::max(1, x2 - x1), 0x6F7F9A);
  }
  // Each digit at its own offset and slant, in its own dark colour.
  for (size_t i = 0; i < digits.size(); ++i) {
    // Keeps the glyph index within the table; another character leaves its cell blank.
    if (digits[i] < '0' || digits[i] > '9') continue;
    const uint8_t* glyph = kGlyphs[digits[i] - '0'];
    const int left = 8 + kCellWidth * static_cast<int>(i) + Between(-1, 1);
    const int top = 3 + Between(-2, 2);
    const int slant = Between(-1, 1);  // pixels of shift from the top row to the bottom one
    const uint32_t ink = static_cast<uint32_t>((Between(0x10, 0x40) << 16) | (Between(0x20, 0x50) << 8) | Between(0x60, 0x90));
    for (int row = 0; row < 7; ++row) {
      // Integer division drops the fraction: with slant 1, row 0 shifts by -1, rows 1 to 5 by 0
      // and row 6 by 1.
      const int shift = slant * (row - 3) / 3;
      for (int column = 0; column < 5; ++column) {
        if (!(glyph[row] & (0x10 >> column))) continue;
        for (int dy = 0; dy < kScale; ++dy) {
          for (int dx = 0; dx < kScale; ++dx) {
            image.Set(left + column * kScale + dx + shift, top + row * kScale + dy, ink);
          }
        }
      }
    }
  }
  return EncodePng(image);
}

}  // namespace qv::host
