// The picture code of the sign-in and password forms: 4 random digits kept in the session and usable
// once, and their picture, a PNG image of dot digits, each turned, stretched and warped on its own.
// Digits, ground and crossing lines share one dark colour at one density: the digits' ink is spread
// as finely as a chessboard, the ground's in coarse grains, so no colour threshold tells digit from
// ground, while the eye sees the smooth digits on the grainy ground.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/asp.h"

namespace qv::host {

// The digits' dot font, 5 x 7 dots, one row a byte, bit 4 the leftmost dot; each dot is drawn
// kDigitDotPixels square (before the digit is turned and warped), each digit has a cell
// kDigitCellWidth wide, and the picture is kPictureHeight high. A reader that knows them is the worst
// case the picture must stand.
inline constexpr uint8_t kDigitGlyphs[10][7] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}};
inline constexpr int kDigitDotPixels = 8;
inline constexpr int kDigitCellWidth = 50;
inline constexpr int kPictureHeight = 68;

// For automated tests only (`serve --fixed-picture-code`): every new code is this one. Set before
// the server starts serving.
void UseFixedPictureCode(std::string code);

// A new code, kept in the session in place of the one before.
std::string NewPictureCode(Session& session);
// True when the typed text is the code kept in the session. The kept code is gone afterwards,
// whatever was typed, so each picture admits one try.
bool TakePictureCode(Session& session, std::string_view typed);

// True when the session holds the picture code and nothing else: such a session is brief.
bool HoldsOnlyPictureCode(const Session& session);

// The picture of a code of digits: a PNG file.
std::string PictureCodeImage(std::string_view digits);

}  // namespace qv::host
