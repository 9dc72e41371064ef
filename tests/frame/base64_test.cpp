// Tests of the Base64 class: reference encodings from coreutils, the code page 936 text operations,
// the decoding rules (blanks, independent and short groups, high-bit bytes) and the last-message state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/base64.h"

namespace qv {
namespace {

std::vector<uint8_t> BytesOf(std::string_view s) { return {s.begin(), s.end()}; }

class Base64Test : public ::testing::Test {
 protected:
  void ExpectState(std::string_view decoded_text, std::string_view decoded_bytes,
                   std::string_view encoded) {
    EXPECT_EQ(base64_.DecodedMessage().Str(), decoded_text);
    EXPECT_EQ(base64_.DecodedMessageB().Bytes(), BytesOf(decoded_bytes));
    EXPECT_EQ(base64_.EncodedMessage().Str(), encoded);
    EXPECT_EQ(base64_.EncodedMessageB().Bytes(), BytesOf(encoded));
  }

  Base64 base64_;
};

// Each expected text: printf '<bytes>' | base64
TEST_F(Base64Test, EncodeBGivesTheReferenceTextAndDecodeBReversesIt) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\x00\xff\xfe", 3), "AP/+"},  // printf '\x00\xff\xfe' | base64
      {"\xfb\xff", "+/8="},                      // printf '\xfb\xff' | base64
  };
  for (const auto& [plain, encoded] : cases) {
    SCOPED_TRACE(encoded);
    EXPECT_EQ(base64_.EncodeB(Variant(BytesOf(plain))).Str(), encoded);
    EXPECT_EQ(base64_.DecodeB(Variant(encoded)).Bytes(), BytesOf(plain));
  }
}

TEST_F(Base64Test, EveryByteValueSurvivesTheRoundTrip) {
  std::vector<uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = uint8_t(i);
  std::string encoded = base64_.EncodeB(Variant(all)).Str();
  EXPECT_EQ(encoded.size(), 344u);  // 4 * ceil(256 / 3), no line breaks
  EXPECT_EQ(base64_.DecodeB(Variant(encoded)).Bytes(), all);
}

TEST_F(Base64Test, TextOperationsGoThroughCodePage936) {
  // printf '中文' | iconv -f UTF-8 -t CP936 | base64  (bytes D6 D0 CE C4)
  EXPECT_EQ(base64_.Encode(Variant("中文")).Str(), "1tDOxA==");
  ExpectState("中文", "\xd6\xd0\xce\xc4", "1tDOxA==");
  Base64 other;
  EXPECT_EQ(other.Decode(Variant("1tDOxA==")).Str(), "中文");
}

TEST_F(Base64Test, PropertiesHoldTheLastMessage) {
  ExpectState("", "", "");
  base64_.Encode(Variant("AB"));
  ExpectState("AB", "AB", "QUI=");
  // The encoded form of a decoding is its input without the bytes of value 32 or less.
  base64_.Decode(Variant(" 1tDO\r\n\txA==\n"));
  ExpectState("中文", "\xd6\xd0\xce\xc4", "1tDOxA==");
  // Blanks alone are a non-empty input: both forms become empty.
  base64_.DecodeB(Variant(" \r\n "));
  ExpectState("", "", "");
}

TEST_F(Base64Test, EmptyInputsChangeNothing) {
  base64_.Encode(Variant("AB"));
  EXPECT_EQ(base64_.EncodeB(Variant(std::vector<uint8_t>())).Str(), "");
  EXPECT_EQ(base64_.Encode(Variant("")).Str(), "");
  EXPECT_EQ(base64_.Decode(Variant("")).Str(), "");
  EXPECT_TRUE(base64_.DecodeB(Variant("")).Bytes().empty());
  ExpectState("AB", "AB", "QUI=");
}

TEST_F(Base64Test, LineBreaksAndBlanksInTheInputAreIgnored) {
  // printf 'Quelvintorad service desk: 100 job orders, 7 brands.' | base64 -w 0
  const std::string plain = "Quelvintorad service desk: 100 job orders, 7 brands.";
  const std::string one_line = "UXVlbHZpbnRvcmFkIHNlcnZpY2UgZGVzazogMTAwIGpvYiBvcmRlcnMsIDcgYnJhbmRzLg==";
  auto broken = [&](size_t every, std::string_view separator) {
    std::string text;
    for (size_t i = 0; i < one_line.size(); i += every) {
      text += one_line.substr(i, every);
      text += separator;
    }
    return text;
  };
  for (const std::string& text : {broken(76, "\r\n"), broken(4, "\r\n"), broken(7, "\n"),
                                  broken(1, " "), broken(5, "\t"), "\r\n" + one_line}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(base64_.Decode(Variant(text)).Str(), plain);
    EXPECT_EQ(base64_.EncodedMessage().Str(), one_line);
    EXPECT_EQ(base64_.DecodeB(Variant(text)).Bytes(), BytesOf(plain));
  }
}

// Every group of 4 is decoded on its own; the characters before a group's first "=" give as many
// whole bytes as their bits fill, in a short last group too. Decode and DecodeB agree on ASCII input.
TEST_F(Base64Test, GroupsDecodeOnTheirOwn) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"QQ==QQ==", "AA"},     // padded groups in the middle
      {"QUI=QUJD", "ABABC"},
      {"QUJDQUI", "ABCAB"},   // short last group of 3 characters: 2 bytes
      {"QQ", "A"},            // of 2: 1 byte
      {"QUJDQ", "ABC"},       // of 1: none
      {"QQ=Q", "A"},          // "=" third: the two characters before it give 1 byte
      {"==QQQUJD", "ABC"},    // "=" first: the group gives nothing
      {"QU*J!D", "ABC"},      // bytes outside the alphabet are passed over
  };
  for (const auto& [input, plain] : cases) {
    SCOPED_TRACE(input);
    base64_.Decode(Variant(input));
    EXPECT_EQ(base64_.DecodedMessageB().Bytes(), BytesOf(plain));
    EXPECT_EQ(base64_.EncodedMessage().Str(), input);
    EXPECT_EQ(base64_.DecodeB(Variant(input)).Bytes(), BytesOf(plain));
  }
}

TEST_F(Base64Test, ByteWithItsHighBitSetDecodesLikeTheByteWithout) {
  // "两" is C1 BD in code page 936: 0xC1 reads as "A" and 0xBD as "=", so "QU两" is "QUA=" (printf
  // 'A@' | base64).
  EXPECT_EQ(base64_.Decode(Variant("QU两")).Str(), "A@");
  EXPECT_EQ(base64_.EncodedMessageB().Bytes(), BytesOf("QU\xc1\xbd"));
  // DecodeB takes the low byte of U+00C1 and U+00BD the same way.
  EXPECT_EQ(base64_.DecodeB(Variant("QUÁ½")).Bytes(), BytesOf("A@"));
}

TEST_F(Base64Test, DecodeBReadsBothBytesOfEachCodeUnit) {
  // U+4E2D gives 2D ("-", outside the alphabet) and 4E ("N"): "QUJ中" decodes like "QUJN" (printf
  // 'QUJN' | base64 -d gives "ABM"); the encoded form keeps both bytes.
  EXPECT_EQ(base64_.DecodeB(Variant("QUJ中")).Bytes(), BytesOf("ABM"));
  EXPECT_EQ(base64_.EncodedMessageB().Bytes(), BytesOf("QUJ-N"));
}

}  // namespace
}  // namespace qv
