/*
 * Checks chunk headers, ciphers, metadata and compressed streams against exact bytes. Each test
 * puts its bytes on disk through Open or writes them through file_, then compares positions, text
 * and error strings. The objects under test share file_ and its position, so one call starts where
 * the last one stopped unless the test seeks. Literals that hold zero bytes carry the s suffix,
 * since a plain one would end at the first zero.
 */
#include <gtest/gtest.h>

#include <bit>

#include "chunks/chunk.h"
#include "chunks/crypt_file.h"
#include "chunks/inflate_stream.h"
#include "chunks/metadata.h"
#include "core/byte_reader.h"
#include "support/error_of.h"
#include "support/map_library_writer.h"
#include "support/scratch.h"

namespace pelorus {
namespace {

using namespace std::string_literals;
using test::ErrorOf;

constexpr std::string_view kUnknownFormat = "10013 Unknown file format";

class Chunks : public ::testing::Test {
 protected:
  // Opens `file_` on these bytes.
  void Open(std::string_view bytes, FileOpenMode mode = FileOpenMode::kRead) {
    // Closes first, because tests call this repeatedly on the same path. A failed ASSERT below
    // returns from Open alone; the calling test runs on.
    file_.Close();
    test::WriteWholeFile(path_, bytes);
    ASSERT_TRUE(file_.Open(path_.c_str(), mode));
  }

  std::string Read(int32_t position, size_t count) {
    std::vector<uint8_t> bytes(count);
    file_.Seek(position);
    bytes.resize(static_cast<size_t>(file_.Read(bytes)));
    return std::string{AsText(bytes)};
  }

  const test::ScratchFolder folder_;
  const std::filesystem::path path_ = folder_ / "chunks";
  vxCryptFile file_;
  vxChunk chunk_;
  ChunkHeader header_;
};

TEST_F(Chunks, HeadersAreWrittenPeekedAtAndSkipped) {
  Open("", FileOpenMode::kReadWriteShared);
  ASSERT_TRUE(chunk_.BeginChunk(file_, ChunkTag::kMapHeader, 0));
  file_.WriteString("abc");
  // Puts 3 over the size of 0 given to BeginChunk, and leaves the position behind the data: 4 + 4
  // + 3 = 11.
  ASSERT_TRUE(chunk_.EndChunk(file_, 3));
  EXPECT_EQ(file_.Tell(), 11);
  EXPECT_EQ(Read(0, 20), "HPAM\3\0\0\0abc"s);

  file_.Seek(0);
  ASSERT_TRUE(chunk_.PeekHeader(file_, header_));
  EXPECT_EQ(std::tuple(header_.tag, header_.size, file_.Tell()), std::tuple(ChunkTag::kMapHeader, 3, 0));
  EXPECT_TRUE(chunk_.SkipChunk(file_));
  EXPECT_EQ(file_.Tell(), 11);

  Open("");
  EXPECT_FALSE(chunk_.BeginChunk(file_, ChunkTag::kMapHeader, 0));
  EXPECT_FALSE(file_.IsOpen());
}

TEST_F(Chunks, AChunkThatIsCutNegativeShortOrAnotherIsRefused) {
  // In turn: nothing, a header one byte short, size 3 with 2 bytes left, size -8, which would lead
  // back to the header's start, size 2147483647, which overflows when added to a position, size 1
  // where 2 are required, and another tag.
  for (const std::string& bytes : {""s, "HPAM\2\0\0"s, "HPAM\3\0\0\0ab"s, "HPAM\xF8\xFF\xFF\xFFxy"s,
                                   "HPAM\xFF\xFF\xFF\x7Fxy"s, "HPAM\1\0\0\0ab"s, "ATEM\2\0\0\0ab"s}) {
    Open(bytes);
    EXPECT_FALSE(chunk_.Expect(file_, ChunkTag::kMapHeader, header_, 2));
    EXPECT_EQ(ErrorOf(chunk_), kUnknownFormat);
  }
}

TEST_F(Chunks, EachByteIsEncipheredByItsPositionForAnyKeyAndAnyTransfer) {
  std::string plain;
  for (int i = 0; i < 150; ++i) plain += static_cast<char>(i * 7);
  for (const auto type : {EncryptionType::kXor, EncryptionType::kRotatedXor}) {
    for (size_t length = 1; length <= 16; ++length) {
      // The first byte has a literal of its own because the b would be read as part of the hex
      // escape. Its top bit is set, so rotating must wrap: 0xE5 gives 0xCB.
      const std::string key = "\xE5"s.append("bcdefghijklmnop").substr(0, length);
      Open("", FileOpenMode::kReadWriteShared);
      file_.SetKey(vxString::FromBytes(key));
      file_.SetEncryptionType(type);
      // Split at 5, so that the second write starts inside the key: with length 3, its first byte
      // meets key byte 5 % 3 = 2.
      file_.WriteRaw(AsBytes(plain).first(5));
      file_.WriteRaw(AsBytes(plain).subspan(5));

      std::string expected = plain;
      for (size_t i = 0; i < plain.size(); ++i) {
        expected[i] ^=
            static_cast<char>(std::rotl(static_cast<uint8_t>(key[i % length]), type != EncryptionType::kXor));
      }
      ASSERT_EQ(test::ReadWholeFile(path_), expected);
      file_.SetCacheSize(length % 2 == 0 ? 64 : 0);
      EXPECT_EQ(Read(3, 10), plain.substr(3, 10));
      EXPECT_EQ(Read(7, 200), plain.substr(7));
    }
  }
  vxRotXorCipher cipher;
  cipher.SetKey(MakeRef<vxString>("\x81z"));
  EXPECT_EQ(cipher.GetKey()->View(), "\x81z");
}

TEST_F(Chunks, BadKeysAndTypesAreRefusedAndChangeNothing) {
  Open("abcd");
  file_.SetCacheSize(64);
  file_.SetEncryptionType(EncryptionType::kXor);
  EXPECT_EQ(Read(0, 2), "ab");  // No key yet.
  file_.SetKey(MakeRef<vxString>(" "));
  file_.SetKey(MakeRef<vxString>("seventeen letters"));
  EXPECT_EQ(ErrorOf(file_), "10003 Encryption key too long. Max length is 16 characters (128bit)");
  file_.SetEncryptionType(EncryptionType{3});
  EXPECT_EQ(ErrorOf(file_), "10003 Unknown encryption type");
  // A space is 0x20, so 'a', 0x61, turns into 0x41, 'A'. The first key and kXor have survived both
  // refusals, and the bytes read without a key are not served again.
  EXPECT_EQ(Read(0, 4), "ABCD");

  file_.SetKey(MakeRef<vxString>(""));
  file_.Seek(0);
  EXPECT_FALSE(chunk_.ReadHeader(file_, header_));
  EXPECT_EQ(ErrorOf(chunk_), "10032 Password key not set!");
  file_.SetEncryptionType(EncryptionType::kNone);
  EXPECT_EQ(Read(0, 4), "abcd");
}

TEST_F(Chunks, MetadataKeepsItsOrderAndIgnoresCase) {
  vxMetadata written, read;
  // The last pair replaces the value of the first, but keeps its place and its spelling "Name".
  for (const auto& [key, data] : {std::pair{"Name", "old"}, {"gone", "x"}, {"", ""}, {"NAME", "Skagen"}}) {
    written.Set(MakeRef<vxString>(key), AsBytes(data));
  }
  const vxString gone{"GONE"}, name{"name"};
  EXPECT_TRUE(written.Remove(&gone));
  EXPECT_FALSE(written.Remove(&gone));
  Open("", FileOpenMode::kReadWriteShared);
  ASSERT_TRUE(written.WriteChunk(file_));
  // The size 0x1A is 26: two lengths of 4 bytes and 10 of text make 18, and the second item adds 8
  // for its two zero lengths.
  EXPECT_EQ(Read(0, 99), "ATEM\x1A\0\0\0\4\0\0\0\6\0\0\0NameSkagen\0\0\0\0\0\0\0\0"s);

  file_.Seek(0);
  ASSERT_TRUE(read.ReadChunk(file_));
  EXPECT_EQ(read.Count(), 2);
  EXPECT_EQ(AsText(read.Find(&name)->GetData()), "Skagen");
  EXPECT_EQ(read.Get(1), read.Find(&name));
  EXPECT_FALSE(read.Get(0) || read.Get(3));
}

TEST_F(Chunks, MetadataThatDoesNotFitItsChunkKeepsTheItemsBefore) {
  const std::string item = "\1\0\0\0\1\0\0\0kv"s;
  // After the good item come a cut length, a value that is missing, and a key length of -1, which
  // together with the 2 beside it makes exactly the 1 byte left, so a check of the sum alone would
  // pass it.
  for (const std::string& rest : {"\1\0\0"s, "\1\0\0\0\1\0\0\0k"s, "\xFF\xFF\xFF\xFF\2\0\0\0k"s}) {
    Open("ATEM"s + static_cast<char>(item.size() + rest.size()) + "\0\0\0"s + item + rest + "more of the file");
    vxMetadata metadata;
    EXPECT_FALSE(metadata.ReadChunk(file_));
    EXPECT_EQ(ErrorOf(metadata), "10005 Metadata size doesn't match chunk size.");
    EXPECT_EQ(metadata.Count(), 1);
  }
  Open("ATEM\xFF\xFF\xFF\x7F"s + item);
  vxMetadata cut;
  EXPECT_FALSE(cut.ReadChunk(file_));
  EXPECT_EQ(ErrorOf(cut), kUnknownFormat);
}

TEST_F(Chunks, OneInflaterServesSoundAndDamagedStreamsInTurn) {
  const std::string sound = test::Deflate("north by northwest");
  const auto size = static_cast<int32_t>(sound.size());
  // Two streams of equal length: failing on the first must still leave the file at the start of
  // the second.
  Open(std::string(sound.size(), 'x') + sound);
  vxInflateStream stream{file_};
  std::array<uint8_t, 10> piece;
  ASSERT_TRUE(stream.Init(size));
  EXPECT_EQ(stream.Inflate(piece), 0u);
  EXPECT_TRUE(stream.IsDamaged());

  ASSERT_TRUE(stream.Init(size));
  EXPECT_EQ(stream.Inflate(piece), 10u);
  EXPECT_EQ(stream.Inflate(piece), 8u);
  EXPECT_EQ(AsText(piece).substr(0, 8), "orthwest");
  EXPECT_FALSE(stream.IsDamaged());

  EXPECT_FALSE(stream.Init(size));
  EXPECT_EQ(ErrorOf(stream), kUnknownFormat);
  EXPECT_EQ(stream.Inflate(piece), 0u);
}

TEST_F(Chunks, AWrongChecksumIsFoundOnlyWhenItIsWorkedOut) {
  std::string stream_bytes = test::Deflate("north by northwest");
  stream_bytes.back() ^= 1;
  Open(stream_bytes);
  vxInflateStream stream{file_};
  // A stream that skips it must not leave the next one skipping it too.
  for (const auto checksum :
       {vxInflateStream::Checksum::kVerify, vxInflateStream::Checksum::kSkip, vxInflateStream::Checksum::kVerify}) {
    file_.Seek(0);
    std::array<uint8_t, 32> text;
    ASSERT_TRUE(stream.Init(static_cast<int32_t>(stream_bytes.size()), checksum));
    // The text comes out whole even when the checksum is wrong, so IsDamaged has to be asked after
    // reading to the end.
    EXPECT_EQ(AsText(std::span{text}.first(stream.Inflate(text))), "north by northwest");
    EXPECT_EQ(stream.IsDamaged(), checksum == vxInflateStream::Checksum::kVerify);
    EXPECT_EQ(stream.HasEnded(), checksum == vxInflateStream::Checksum::kSkip);
  }
}

}  // namespace
}  // namespace pelorus
