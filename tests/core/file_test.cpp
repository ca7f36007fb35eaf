#include "core/files/file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "core/byte_reader.h"
#include "core/files/file_format.h"
#include "support/error_of.h"
#include "support/scratch.h"

namespace pelorus {
namespace {

using test::ErrorOf;

class File : public testing::Test {
 protected:
  Ref<vxString> Name(const std::filesystem::path& name) { return vxString::FromWideN((folder / name).u16string()); }

  Ref<vxFile> Holding(std::string_view bytes) {
    test::WriteWholeFile(folder / "file", bytes);
    return MakeRef<vxFile>(Name("file").get());
  }

  test::ScratchFolder folder;
};

TEST_F(File, TheCacheNeverShows) {
  std::mt19937 random{3};
  std::string content(1000, ' ');
  for (char& c : content) c = static_cast<char>(random());
  const auto file = Holding(content);

  int32_t position = 0;
  for (int step = 0; step < 20000; ++step) {
    const auto amount = static_cast<int32_t>(random() % 100);
    const auto target = std::clamp(position + amount - 60, 0, 1100);
    switch (random() % 8) {
      case 0: file->SetCacheSize(amount * 2); break;
      case 1: ASSERT_EQ(file->Seek(target), position = target); break;
      case 2: ASSERT_EQ(file->Seek(target - std::exchange(position, target), SeekOrigin::kCurrent), target); break;
      case 3: ASSERT_EQ(file->Seek(target - 1000, SeekOrigin::kEnd), position = target); break;
      case 4: position = file->Seek(amount * 11); break;
      default:
        alignas(4) uint8_t buffer[100];
        const int32_t count = file->Read(std::span{buffer}.first(amount));
        ASSERT_EQ(AsText(std::span{buffer}.first(count)), content.substr(std::min(position, 1000), amount));
        position += count;
    }
    ASSERT_EQ(file->Tell(), position);
    ASSERT_EQ(file->IsEOF(), position >= 1000);
  }
}

TEST_F(File, ReadsLinesBothWays) {
  const auto file = Holding("ab\r\n" + std::string(1030, 'x') + "\ncd\nef");
  EXPECT_EQ(file->ReadLine(/*strip=*/true)->View(), "ab");
  EXPECT_EQ(file->ReadLine()->Length(), 1024);
  EXPECT_EQ(file->ReadLine()->View(), "xxxxxx\n");
  EXPECT_EQ(file->ReadLine()->View(), "cd\n");
  EXPECT_EQ(file->ReadPreviousLine()->View(), "cd\n");
  EXPECT_EQ(file->ReadLine()->View(), "cd\n");
  EXPECT_EQ(file->ReadLine()->View(), "ef");
  EXPECT_EQ(file->ReadLine(), nullptr);
}

TEST_F(File, FindsNamesInAnyCaseAndWithEitherSeparator) {
  std::filesystem::create_directory(folder / u"\u0141\u00F3d\u017A \U0001F5FA Maps");
  test::WriteWholeFile(folder / u"\u0141\u00F3d\u017A \U0001F5FA Maps/ROADS.SHP", "a");
  const auto name = Name(u"\u0141\u00F3d\u017A \U0001F5FA maps\\Roads.shp");
  vxFile{name.get(), FileOpenMode::kAppend}.WriteString("b");
  EXPECT_EQ(test::ReadWholeFile(folder / u"\u0141\u00F3d\u017A \U0001F5FA Maps/ROADS.SHP"), "ab");

  vxFile{}.DeleteFile(name.get());
  EXPECT_FALSE(vxFile::Exists(name.get()));
}

TEST_F(File, SaysWhyItDoesNotOpen) {
  const auto reader = Holding("kept");
  EXPECT_EQ(ErrorOf(vxFile{Name("none").get()}), "2 Error opening file");
  EXPECT_EQ(ErrorOf(vxFile{Name("none/file").get()}), "3 Error opening file");
  EXPECT_EQ(ErrorOf(vxFile{Name(".").get()}), "5 Error opening file");
  EXPECT_EQ(ErrorOf(vxFile{Name("file").get(), FileOpenMode{6}}), "10003 Invalid parameter!");

  EXPECT_EQ(ErrorOf(vxFile{Name("file").get()}), "");
  EXPECT_EQ(ErrorOf(vxFile{Name("file").get(), FileOpenMode::kCreate}), "32 Error opening file");
  EXPECT_EQ(test::ReadWholeFile(folder / "file"), "kept");
  reader->Close();
  EXPECT_EQ(ErrorOf(vxFile{Name("file").get(), FileOpenMode::kCreate}), "");
  EXPECT_EQ(test::ReadWholeFile(folder / "file"), "");
}

TEST_F(File, KnowsWhenItWasLastWritten) {
  const auto file = Holding("dated");
  // 2023-11-14 22:13:20 UTC and a quarter of a second, in 100-nanosecond steps since 1601.
  const std::chrono::sys_time<std::chrono::milliseconds> moment{std::chrono::milliseconds{1700000000250}};
  std::filesystem::last_write_time(folder / "file", std::chrono::file_clock::from_sys(moment));
  EXPECT_EQ(file->LastWriteTime(), uint64_t{133444736002500000});
  EXPECT_EQ(ErrorOf(*file), "");
  file->Close();
  EXPECT_EQ(file->LastWriteTime(), std::nullopt);
  EXPECT_EQ(file->ErrNum(), 10010);
}

TEST_F(File, ReportsFailedTransfers) {
  vxFile full{"/dev/full", FileOpenMode::kCreate};
  EXPECT_EQ(full.WriteString("lost"), 0);
  EXPECT_EQ(ErrorOf(full), "112 Error opening, reading, writing or seeking file");

  // A cache that could not be filled must not pass for the end of the file.
  alignas(4) uint8_t buffer[8];
  full.SetCacheSize(64);
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(full.Read(buffer), 0);
    EXPECT_EQ(ErrorOf(full), "5 Error reading from file");
  }
  full.Read(std::span{buffer}.subspan(1));
  EXPECT_EQ(ErrorOf(full), "10003 The argument buf is unaligned.");
  EXPECT_EQ(full.Seek(-1), -1);
  EXPECT_EQ(full.ErrNum(), 10010);
}

TEST(Path, ADotInAFolderIsNoExtension) {
  const vxString path{"maps.d/roads"};
  EXPECT_EQ(vxFile::GetDirectory(&path)->View(), "maps.d/");
  EXPECT_EQ(vxFile::GetFileName(&path)->View(), "roads");
  EXPECT_EQ(vxFile::GetExtension(&path), nullptr);
  const auto named = vxFile::ChangeExtension(&path, ".shp");
  EXPECT_EQ(vxFile::ChangeExtension(named.get(), ".dbf")->View(), "maps.d/roads.dbf");
  EXPECT_EQ(vxFile::GetExtension(named.get(), /*without_dot=*/true)->View(), "shp");

  const std::pair<const char*, const char*> cases[] = {
      {"a.d/my.roads.SHP", "a.d/my.roads"},
      {"a.d\\roads", "a.d\\roads"},
      {"roads.dbf", "10003 Shapefile must have extension .shp"},
      {"roads.sh", "10003 Invalid file name"},
  };
  for (const auto& [given, outcome] : cases) {
    vxFileFormat format;
    auto name = MakeRef<vxString>(given);
    EXPECT_EQ(format.CheckExtension(name, "shp") ? std::string{name->View()} : ErrorOf(format), outcome);
  }
}

TEST(FileFormat, PacksAndParsesFields) {
  uint8_t record[13] = {};
  int32_t position = 1;
  vxFileFormat::PutInt32(0x01020304, record + position, ByteOrder::kBigEndian, position);
  vxFileFormat::PutDouble(-2.5, record + position, ByteOrder::kBigEndian, position);
  ByteReader in{record};
  in.Skip(1);
  EXPECT_EQ(in.I32Le(), 0x04030201);
  EXPECT_FALSE(in.Holds(3, 4));
  EXPECT_EQ(in.F64Le(), -2.5);
  EXPECT_FALSE(in.Overrun());
  EXPECT_EQ(in.U8(), 0);
  EXPECT_TRUE(in.Overrun());
  EXPECT_EQ(vxFileFormat::GetInt32(record + 1, ByteOrder::kBigEndian, position), 0x01020304);

  const std::string fields = std::string(250, ' ') + "-12.5" + "7";
  EXPECT_EQ(vxFileFormat::ParseDouble(AsBytes(fields), 0, 255), -12.5);
  EXPECT_EQ(vxFileFormat::ParseInt(AsBytes(fields), 255, 999), 7);
}

TEST(RectanglesOverlap, ClosedRangesOnBothAxes) {
  struct Case {
    double a[4], b[4];
    bool overlap;
  };
  const Case cases[] = {
      {{0, 10, 0, 10}, {10, 20, 0, 10}, true},                                              // a shared edge
      {{0, 10, 0, 10}, {10, 20, 10, 20}, true},                                             // a shared corner
      {{0, 10, 0, 10}, {2, 3, 4, 5}, true},                                                 // one inside the other
      {{2, 3, 4, 5}, {0, 10, 0, 10}, true},        {{0, 10, 0, 10}, {-5, 15, 3, 4}, true},  // a cross
      {{0, 10, 0, 10}, {5, 15, 11, 12}, false},  // apart in y, overlapping in x
      {{0, 10, 0, 10}, {-3, -1, 5, 6}, false},   // apart in x
      {{0, 10, 0, 10}, {10.5, 11, -1, 11}, false},
  };
  for (const auto& [a, b, overlap] : cases) {
    EXPECT_EQ(RectanglesOverlap(a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3]), overlap) << a[0] << ' ' << b[0];
  }
}

// A file that delivers a few bytes at a time, as a pipe or a device may.
class Trickle final : public vxFile {
 public:
  using vxFile::vxFile;
  int32_t ReadRaw(std::span<uint8_t> buffer) override {
    return vxFile::ReadRaw(buffer.first(std::min<size_t>(buffer.size(), 3)));
  }
};

class Format final : public vxFileFormat {
 public:
  explicit Format(Ref<vxFile> file) { file_ = std::move(file); }
};

TEST_F(File, AFormatReadsWholeFieldsOrFailsAndWritesWholeTexts) {
  test::WriteWholeFile(folder / "file", "abcdef");
  // The plain file gives the first field whole and the second short, at the end; the trickle gives the first short,
  // before the end. A short field is never passed as good.
  const std::pair<Ref<vxFile>, std::string> cases[] = {
      {MakeRef<vxFile>(Name("file").get()), ""},
      {MakeRef<Trickle>(Name("file").get()), "10013 Unknown file format"},
  };
  for (const auto& [file, first_outcome] : cases) {
    Format format{file};
    alignas(4) uint8_t field[4];
    format.ReadExact(field);
    EXPECT_EQ(ErrorOf(format), first_outcome);
    EXPECT_FALSE(format.ReadExact(field));
    EXPECT_EQ(ErrorOf(format), "10013 Unknown file format");
  }

  const std::string text(300, 'x');
  Format writer{MakeRef<vxFile>(Name("text").get(), FileOpenMode::kCreate)};
  EXPECT_TRUE(writer.WriteString(MakeRef<vxString>(text.c_str()).get()));
  EXPECT_FALSE(writer.WriteString(nullptr));
  EXPECT_EQ(ErrorOf(writer), "10003 Argument cannot be NULL.");
  EXPECT_EQ(test::ReadWholeFile(folder / "text"), text);
}

}  // namespace
}  // namespace pelorus
