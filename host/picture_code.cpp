// The picture code: its digits in the session, and its picture.
#include "host/picture_code.h"

#include <cstdio>
#include <random>

#include "database/server_secret.h"

namespace qv::host {
namespace {

constexpr const char* kSessionKey = "Quelvintorad1.1GetCode";

std::string& FixedCode() {
  static std::string code;
  return code;
}

// The seven segments of a digit cell 8 wide and 16 high: a (top), b, c (right), d (bottom), e, f
// (left), g (middle), as two end points each.
struct Segment { int x1, y1, x2, y2; };
constexpr Segment kSegments[7] = {{0, 0, 8, 0}, {8, 0, 8, 8}, {8, 8, 8, 16}, {0, 16, 8, 16},
                                  {0, 8, 0, 16}, {0, 0, 0, 8}, {0, 8, 8, 8}};
// Which segments each digit lights, bit 0 for a up to bit 6 for g.
constexpr unsigned kDigitSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

std::mt19937& Jitter() {
  thread_local std::mt19937 generator(std::random_device{}());
  return generator;
}

int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Jitter()); }

}  // namespace

void UseFixedPictureCode(std::string code) { FixedCode() = std::move(code); }

std::string NewPictureCode(Session& session) {
  std::string code = FixedCode().empty() ? database::RandomText("0123456789", 4) : FixedCode();
  session.Set(kSessionKey, Variant(code));
  return code;
}

bool TakePictureCode(Session& session, std::string_view typed) {
  const std::string kept = session.Get(kSessionKey).Text();
  session.Set(kSessionKey, Variant(""));
  return !kept.empty() && kept == typed;
}

std::string PictureCodeImage(std::string_view digits) {
  const int width = 12 + 14 * static_cast<int>(digits.size());
  char piece[200];
  std::snprintf(piece, sizeof piece,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"22\" viewBox=\"0 0 %d 22\">"
                "<rect width=\"%d\" height=\"22\" fill=\"#eef2f7\"/>",
                width, width, width);
  std::string svg = piece;
  for (int line = 0; line < 3; ++line) {  // noise behind the digits
    std::snprintf(piece, sizeof piece, "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"#9aaabf\"/>",
                  Between(0, width / 3), Between(0, 22), Between(2 * width / 3, width), Between(0, 22));
    svg += piece;
  }
  for (size_t i = 0; i < digits.size(); ++i) {
    if (digits[i] < '0' || digits[i] > '9') continue;
    const int x = 8 + 14 * static_cast<int>(i) + Between(-1, 1);
    const int y = 3 + Between(-1, 1);
    std::snprintf(piece, sizeof piece,
                  "<g transform=\"rotate(%d %d %d)\" stroke=\"#1f3f6e\" stroke-width=\"2\" stroke-linecap=\"round\">",
                  Between(-12, 12), x + 4, y + 8);
    svg += piece;
    const unsigned lit = kDigitSegments[digits[i] - '0'];
    for (int s = 0; s < 7; ++s) {
      if (!(lit & (1u << s))) continue;
      const Segment& seg = kSegments[s];
      std::snprintf(piece, sizeof piece, "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\"/>", x + seg.x1, y + seg.y1,
                    x + seg.x2, y + seg.y2);
      svg += piece;
    }
    svg += "</g>";
  }
  return svg + "</svg>";
}

}  // namespace qv::host
