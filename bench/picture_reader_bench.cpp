// How well a script reads the picture code: a reader of our own that does what a scripted attack
// does (decode the PNG, threshold it by colour: the dark pixels, and each dark colour alone; match the
// 5 x 7 digit font at the picture's scale against each digit's cell, over every offset and slant,
// taking the best match over the thresholds) is run on
// 100 random codes. As a check of the reader itself it also reads the same digits drawn alone, where
// colour separates them from everything else. Prints the codes and digits read right; chance is 1 in
// 10,000 codes and 1 in 10 digits. `--write DIR` also writes the first ten pictures there, each also
// four times enlarged, for a person to judge that they stay legible.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/picture_code.h"
#include "host/png_image.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCodes = 100;
// The drawing's geometry, as an attacker learns it from a few pictures.
using qv::host::kDigitGlyphs;
constexpr int kScale = qv::host::kDigitDotPixels;
constexpr int kCellWidth = qv::host::kDigitCellWidth;
constexpr int kFirstCell = 8;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

uint32_t BigEndian(const std::string& bytes, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at]) << 24 | static_cast<uint8_t>(bytes[at + 1]) << 16 |
                               static_cast<uint8_t>(bytes[at + 2]) << 8 | static_cast<uint8_t>(bytes[at + 3]));
}

// Decodes the host's PNG files: 8-bit RGB, filter 0, stored deflate blocks.
Picture DecodePng(const std::string& png) {
  Picture picture;
  std::string zlib;
  for (size_t at = 8; at + 8 <= png.size();) {
    const uint32_t length = BigEndian(png, at);
    const std::string type = png.substr(at + 4, 4);
    if (type == "IHDR") {
      picture.width = static_cast<int>(BigEndian(png, at + 8));
      picture.height = static_cast<int>(BigEndian(png, at + 12));
    } else if (type == "IDAT") {
      zlib += png.substr(at + 8, length);
    }
    at += 12 + length;
  }
  std::string raw;
  for (size_t at = 2; at + 5 <= zlib.size();) {  // past the zlib header: stored blocks
    const bool last = zlib[at] & 1;
    const size_t length = static_cast<uint8_t>(zlib[at + 1]) | static_cast<uint8_t>(zlib[at + 2]) << 8;
    raw += zlib.substr(at + 5, length);
    at += 5 + length;
    if (last) break;
  }
  const size_t row_bytes = 1 + 3 * static_cast<size_t>(picture.width);
  if (raw.size() < row_bytes * picture.height) throw std::runtime_error("not a picture of the host");
  for (int y = 0; y < picture.height; ++y) {
    picture.rgb.insert(picture.rgb.end(), raw.begin() + y * row_bytes + 1, raw.begin() + (y + 1) * row_bytes);
  }
  return picture;
}

// The colour thresholds: all dark pixels, and each dark colour of the picture alone.
std::vector<std::vector<bool>> InkMasks(const Picture& picture) {
  const size_t pixels = static_cast<size_t>(picture.width) * picture.height;
  std::vector<std::vector<bool>> masks(1, std::vector<bool>(pixels));
  std::vector<uint32_t> colours;
  for (size_t i = 0; i < pixels; ++i) {
    const int r = picture.rgb[3 * i], g = picture.rgb[3 * i + 1], b = picture.rgb[3 * i + 2];
    if ((r * 3 + g * 6 + b) / 10 >= 0x70) continue;
    masks[0][i] = true;
    const uint32_t colour = static_cast<uint32_t>(r << 16 | g << 8 | b);
    size_t which = std::find(colours.begin(), colours.end(), colour) - colours.begin();
    if (which == colours.size()) {
      if (colours.size() == 8) continue;  // the inks are few; anything beyond them is no ink
      colours.push_back(colour);
      masks.emplace_back(pixels);
    }
    masks[1 + which][i] = true;
  }
  return masks;
}

// The best matching digit of one cell: each glyph dot that lands on ink scores, each glyph dot on
// ground and each ink pixel inside the glyph's box off its dots costs.
struct Match {
  double score = -1e9;
  char digit = '?';
};

Match ReadCell(const std::vector<bool>& ink, int width, int height, int cell) {
  Match best;
  for (int digit = 0; digit < 10; ++digit) {
    for (int left = cell - 2; left <= cell + 16; ++left) {
      for (int top = 0; top + 7 * kScale <= height; ++top) {
        for (int slant = -3; slant <= 3; ++slant) {
          double score = 0;
          for (int row = 0; row < 7 * kScale; ++row) {
            const int shift = slant * (row / kScale - 3) / 3;
            for (int column = 0; column < 5 * kScale; ++column) {
              const int x = left + column + shift, y = top + row;
              if (x < 0 || x >= width) continue;
              const bool dot = kDigitGlyphs[digit][row / kScale] & (0x10 >> (column / kScale));
              const bool on = ink[static_cast<size_t>(y) * width + x];
              score += dot ? (on ? 1.0 : -1.0) : (on ? -0.6 : 0.0);
            }
          }
          if (score > best.score) best = {score, static_cast<char>('0' + digit)};
        }
      }
    }
  }
  return best;
}

// Each cell's digit is the best match over all the thresholds.
std::string Read(const Picture& picture, size_t digits) {
  const std::vector<std::vector<bool>> masks = InkMasks(picture);
  std::string read;
  for (size_t i = 0; i < digits; ++i) {
    Match best;
    for (const std::vector<bool>& ink : masks) {
      const Match match = ReadCell(ink, picture.width, picture.height, kFirstCell + kCellWidth * static_cast<int>(i));
      if (match.score > best.score) best = match;
    }
    read += best.digit;
  }
  return read;
}

// The control: the digits alone on a light ground, at the drawing's offsets and slants.
Picture DigitsAlone(const std::string& code, std::mt19937& random) {
  Picture picture{12 + kCellWidth * static_cast<int>(code.size()), qv::host::kPictureHeight, {}};
  picture.rgb.assign(static_cast<size_t>(picture.width) * picture.height * 3, 0xE8);
  const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (size_t i = 0; i < code.size(); ++i) {
    const int left = kFirstCell + kCellWidth * static_cast<int>(i) + between(0, 14);
    const int top = 3 + between(0, 10);
    const int slant = between(-3, 3);
    for (int row = 0; row < 7 * kScale; ++row) {
      for (int column = 0; column < 5 * kScale; ++column) {
        if (!(kDigitGlyphs[code[i] - '0'][row / kScale] & (0x10 >> (column / kScale)))) continue;
        const int x = left + column + slant * (row / kScale - 3) / 3, y = top + row;
        for (int channel = 0; channel < 3; ++channel) {
          picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3 + channel] = 0x30;
        }
      }
    }
  }
  return picture;
}

// The picture enlarged four times, as a PNG file.
std::string Enlarged(const Picture& picture) {
  qv::host::RgbImage big(picture.width * 4, picture.height * 4);
  for (int y = 0; y < big.height; ++y) {
    for (int x = 0; x < big.width; ++x) {
      const size_t at = (static_cast<size_t>(y / 4) * picture.width + x / 4) * 3;
      big.Set(x, y, static_cast<uint32_t>(picture.rgb[at] << 16 | picture.rgb[at + 1] << 8 | picture.rgb[at + 2]));
    }
  }
  return qv::host::EncodePng(big);
}

struct Tally {
  int codes = 0;
  int digits = 0;
  void Add(const std::string& code, const std::string& read) {
    codes += read == code;
    for (size_t i = 0; i < code.size(); ++i) digits += read[i] == code[i];
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path write_to;
  if (argc == 3 && std::string(argv[1]) == "--write") {
    write_to = argv[2];
    std::filesystem::create_directories(write_to);
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: %s [--write DIR]\n", argv[0]);
    return 2;
  }
  std::mt19937 random(std::random_device{}());
  Tally pictures, control;
  double read_ms = 0;
  for (int n = 0; n < kCodes; ++n) {
    std::string code;
    for (int i = 0; i < 4; ++i) code += static_cast<char>('0' + random() % 10);
    const std::string png = qv::host::PictureCodeImage(code);
    if (n < 10 && !write_to.empty()) {
      std::ofstream(write_to / (std::to_string(n) + "-" + code + ".png"), std::ios::binary) << png;
      std::ofstream(write_to / (std::to_string(n) + "-" + code + "-x4.png"), std::ios::binary)
          << Enlarged(DecodePng(png));
    }
    const auto start = Clock::now();
    pictures.Add(code, Read(DecodePng(png), code.size()));
    read_ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    control.Add(code, Read(DigitsAlone(code, random), code.size()));
  }
  std::printf("picture codes read right: %3d of %d codes, %3d of %d digits (%.1f%%; chance 10%%), %.1f ms a picture\n",
              pictures.codes, kCodes, pictures.digits, 4 * kCodes, 100.0 * pictures.digits / (4 * kCodes),
              read_ms / kCodes);
  std::printf("the digits alone (reader check): %3d of %d codes, %3d of %d digits\n", control.codes, kCodes,
              control.digits, 4 * kCodes);
  return 0;
}
