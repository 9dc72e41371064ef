// Tests of the Sha256 and MD5 classes against reference digests that coreutils computed over the same
// bytes, including the rules that turn a text into the bytes that are digested.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/md5.h"
#include "frame/sha256.h"
#include "platform/errors.h"

namespace qv {
namespace {

struct DigestCase {
  const char* label;
  Variant message;
  const char* sha256;
  const char* md5;
};

// ASCII texts (and values whose text form is ASCII) give the same bytes under both byte rules.
// Each row's digests: printf '<text>' | sha256sum, printf '<text>' | md5sum.
TEST(DigestTest, AsciiTextsGiveTheReferenceDigests) {
  const std::vector<DigestCase> cases = {
      {"empty text", Variant(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
       "d41d8cd98f00b204e9800998ecf8427e"},
      {"Empty value", Variant(), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
       "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", Variant("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
       "900150983cd24fb0d6963f7d28e17f72"},
      // 56 bytes, two blocks; the fourth SHA-256 word begins with a zero digit.
      {"448-bit text", Variant("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1",
       "8215ef0796a20bcaaae116d3876c664a"},
      // The last length that fits one block, and the first that needs two.
      {"55 a", Variant(std::string(55, 'a')),
       "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318",
       "ef1772b6dff9a122358552954ad0df65"},
      {"56 a", Variant(std::string(56, 'a')),
       "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a",
       "3b0c8ac703f828b04c6c197006d17218"},
      {"1000 a", Variant(std::string(1000, 'a')),
       "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3",
       "cabe45dcc9ae5b66ba86600cca6b8ba8"},
      // A number digests as its digits: printf '123'.
      {"number 123", Variant(123), "a665a45920422f9d417e4867efdc4fb8a04a1f3fff1fa07e998e86f7f7a27ae3",
       "202cb962ac59075b964b07152d234b70"},
  };
  // One object of each class serves every call.
  Sha256 sha256;
  MD5 md5;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(sha256.Digest(c.message).Str(), c.sha256);
    EXPECT_EQ(md5.Digest(c.message).Str(), c.md5);
    EXPECT_EQ(md5.MD516(c.message).Str(), std::string(c.md5).substr(8, 16));
  }
}

struct TextCase {
  const char* label;
  const char* text;
  const char* digest;
};

// Sha256 digests the low byte of each UTF-16 code unit; each digest is that of the bytes shown.
TEST(Sha256Test, DigestsTheLowByteOfEachUtf16CodeUnit) {
  const std::vector<TextCase> cases = {
      // U+4E2D: printf '-' | sha256sum
      {"above U+00FF", "中", "3973e022e93220f9212c18d0d0c543ae7c309e46640da93a4a0314de999f5112"},
      // U+00E9, its Latin-1 byte: printf '\xe9' | sha256sum
      {"Latin-1", "é", "de2e331d891ae267a7009cb45b4e8830f170e0c937288ea2731a1941c7a53b0d"},
      // U+1F600 is the code units D83D DE00: printf '=\x00' | sha256sum
      {"surrogate pair", "😀", "e7dac261e841e53eb65ac8c2a0e56544df49c46d71e8002d7764f92c66c4c868"},
      // U+5BC6 U+7801 U+4E2D: printf 'a\xc6\x01-' | sha256sum
      {"mixed text", "a密码中", "9ca201c8d67b8cdbfe76027a7b52aa65196aaa686d6f66258a9e584536f73d3c"},
  };
  Sha256 sha256;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(sha256.Digest(Variant(c.text)).Str(), c.digest);
  }
  EXPECT_EQ(sha256.Digest(Variant("中")).Str(), sha256.Digest(Variant("-")).Str());
}

// MD5 digests the text's code page 936 bytes; each digest is that of the bytes shown.
TEST(MD5Test, DigestsTheCodePage936Bytes) {
  const std::vector<TextCase> cases = {
      // printf '中文' | iconv -f UTF-8 -t CP936 | md5sum  (bytes D6 D0 CE C4)
      {"Chinese", "中文", "bcce109775e8e1972e9f5fcda3e12895"},
      // printf '密码abc' | iconv -f UTF-8 -t CP936 | md5sum
      {"Chinese and ASCII", "密码abc", "a704196326853bad2331891daae0d046"},
      // U+00E9 is A8 A6 in code page 936: printf '\xa8\xa6' | md5sum
      {"Latin-1", "é", "9d8c6e7b358fda96c125a0b59215f2fd"},
      // The code page has no U+1F600; it becomes "?": printf 'x?y' | md5sum
      {"not in the code page", "x😀y", "fe04b5cfb4bc0265ca6e9a57fb5c0fd9"},
  };
  MD5 md5;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(md5.Digest(Variant(c.text)).Str(), c.digest);
    EXPECT_EQ(md5.MD516(Variant(c.text)).Str(), std::string(c.digest).substr(8, 16));
  }
}

TEST(DigestTest, NullRaisesInvalidUseOfNull) {
  auto expect_null_error = [](auto call) {
    try {
      call();
      ADD_FAILURE() << "no error raised";
    } catch (const PlatformError& e) {
      EXPECT_EQ(e.code(), ErrorCode::InvalidUseOfNull);
    }
  };
  Sha256 sha256;
  MD5 md5;
  expect_null_error([&] { sha256.Digest(Variant::Null()); });
  expect_null_error([&] { md5.Digest(Variant::Null()); });
  expect_null_error([&] { md5.MD516(Variant::Null()); });
}

}  // namespace
}  // namespace qv
