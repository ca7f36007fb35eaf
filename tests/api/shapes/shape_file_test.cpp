/*
 * Drives the shapefile API from outside: a test puts .shp, .shx, .dbf or cache bytes into a
 * scratch folder, opens them through the fixture, and compares the features, record numbers, error
 * texts or file bytes that come back. What the library writes is compared byte for byte with
 * packed files, and damaged input is made by patching such packed bytes. A handle keeps its
 * position, selection and last error from call to call, so the order of calls within a test
 * matters.
 */
#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>
#include <random>

#include "support/scratch.h"
#include "support/shapes.h"

namespace pelorus::test {
namespace {

using std::filesystem::exists;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kBadRecord = "10035 Shape file returned unexpected data. (Possibly an invalid shape header.)";
constexpr const char* kFileError = "10010 Error opening, reading, writing or seeking file";
constexpr const char* kMixedTypes = "10003 Different shape types were defined in this shape file.";
// The order is least x, greatest x, least y, greatest y. So {6, 7, 0, 1} below meets the square
// from (5, 1) to (6, 2) just at its corner (6, 1).
constexpr SelectedArea kEverywhere{-1e9, 1e9, -1e9, 1e9};

// Gives each test its own folder and the same three squares. The base name has a dot in it, so a
// suffix cut at the first dot would lose "roads".
class ShapeFile : public testing::Test {
 protected:
  Owned<PelorusShapeFile> Open(int32_t mode = PELORUS_SHAPEFILE_READ) { return OpenShapeFile(shp_, mode); }

  // Replaces the .shp alone, so an index or cache already in the folder stays beside the new
  // bytes. Without one, the records have to be found from the .shp itself.
  Owned<PelorusShapeFile> OpenBytes(const std::string& shp) {
    WriteWholeFile(shp_, shp);
    return Open();
  }

  // Comparing bytes also covers lengths, boxes and record numbers that reading back might not
  // show. With the comparison inside EXPECT_TRUE, a failure does not print binary data.
  void ExpectFilesToHold(int32_t type, const std::vector<Feature>& features) {
    const ShapefileBytes expected = PackShapefile(type, features);
    EXPECT_TRUE(ReadWholeFile(shp_) == expected.shp);
    EXPECT_TRUE(ReadWholeFile(shx_) == expected.shx);
  }

  // The paths below are initialised from the folder, so it has to be declared before them.
  const ScratchFolder folder_;
  const std::filesystem::path shp_ = folder_ / "my.roads.shp";
  const std::filesystem::path shx_ = folder_ / "my.roads.shx";
  const std::filesystem::path dbf_ = folder_ / "my.roads.dbf";
  const std::filesystem::path cache_ = folder_ / "my.roads.ShapeCache";
  // Each record takes 136 bytes.
  const std::vector<Feature> squares_{
      {RectangleRing(1, 1, 3, 3)}, {RectangleRing(5, 1, 6, 2)}, {RectangleRing(2, 2, 9, 9)}};
};

// The stored name is in capitals, so "roads.shp" tests that case does not matter, and "ROADS" that
// the suffix may be left out. "bare" has no index and is still readable.
TEST_F(ShapeFile, ChecksNamesAndModes) {
  WriteShapefile(folder_ / "ROADS.SHP", PELORUS_SHAPE_POLYGON, squares_);
  WriteWholeFile(folder_ / "bare.shp", PackShapefile(PELORUS_SHAPE_POLYGON, squares_).shp);
  const struct {
    const char* name;
    int32_t mode;
    const char* error;
  } cases[] = {
      {"roads.shp", 1, ""},
      {"ROADS", 1, ""},
      {"roads.txt", 1, "10003 Shapefile must have extension .shp"},
      {"roads.sh", 1, "10003 Invalid file name"},
      {"roads", 4, "10006 Illegal file operation"},
      {"rivers", 1, "2 Error opening file"},
      {"nowhere/roads", 2, "3 Error opening file"},
      {"nowhere/roads", 3, "3 Error opening file"},
      {"bare.shp", 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = OpenShapeFile(folder_ / c.name, c.mode);
    EXPECT_EQ(ErrorOf(file), c.error);
    EXPECT_EQ(ReadIds(file).size(), *c.error ? 0U : 3U);
    // Reading after a failed open replaces the error, so the open's own error has to be fetched
    // before ReadIds. Reading up to the end is no error.
    EXPECT_EQ(ErrorOf(file), *c.error ? "10006 No ShapeFile has been opened." : "");
  }
}

TEST_F(ShapeFile, ReadsInOrderAndSeeksByRecordNumber) {
  WriteShapefile(shp_, PELORUS_SHAPE_POLYGON, {squares_[0], {}, {squares_[1][0], {}, squares_[2][0]}});
  const auto file = Open();
  EXPECT_EQ(Get(ShapeFile_GetFileName, file), folder_ / "my.roads");
  EXPECT_TRUE(Shape_GetFixedSize(ReadShape(file)));
  // A refused seek leaves the position where it was, behind record 1, so the next read goes on
  // with record 2.
  ShapeFile_Seek(file, 99);
  EXPECT_EQ(ErrorOf(file), "10004 Index out of bounds");
  EXPECT_THAT(ReadIds(file), ElementsAre(2, 3));
  EXPECT_EQ(ReadShape(file).get(), nullptr);

  // Applies to shapes read from here on: the one read above had a fixed size, the next has not.
  ShapeFile_SetReadOnly(file, 0);
  ShapeFile_Seek(file, 3);
  const auto shape = ReadShape(file);
  EXPECT_FALSE(Shape_GetFixedSize(shape));
  // Node IDs run on through the parts, here 5 + 0 + 5 nodes, and the last node is current after
  // reading.
  EXPECT_EQ(Shape_GetNodeID(shape), 10);
  EXPECT_EQ(FeatureOf(shape), (Feature{squares_[1][0], {}, squares_[2][0]}));

  ShapeFile_Close(file);
  EXPECT_EQ(Get(ShapeFile_GetFileName, file), "");
  EXPECT_EQ(ErrorOf(file), "10006 No ShapeFile has been opened.");
}

TEST_F(ShapeFile, AnIndexOfAnotherTypeIsReportedAndTheRecordsStayReadable) {
  // This index is of polylines and lists no record at all, yet the three polygons must come back.
  WriteWholeFile(shx_, PackShapefile(PELORUS_SHAPE_POLYLINE, {}).shx);
  const auto file = OpenBytes(PackShapefile(PELORUS_SHAPE_POLYGON, squares_).shp);
  EXPECT_EQ(ErrorOf(file), "10003 Shape type missmatched.");
  EXPECT_EQ(ReadFeatures(file), squares_);
}

TEST_F(ShapeFile, MeasuresAreReadWhereTheRecordHasThem) {
  const Feature line{{{1, 2, 3, -4}, {5, 6, 7, -8}}};
  const Feature unmeasured{{{1, 2, 3}, {5, 6, 7}}};
  // The content is 44 fixed bytes, 4 for the part's start, 32 for two nodes, then 16 of range and
  // 16 of values for the heights, and the same again for the measures.
  const std::string whole = PackShapefile(PELORUS_SHAPE_POLYLINE_Z, {line}).shp;
  EXPECT_THAT(ReadFeatures(OpenBytes(whole)), ElementsAre(line));
  // Whatever the header's range says of them.
  EXPECT_THAT(ReadFeatures(OpenBytes(std::string{whole}.replace(84, 16, 16, '\0'))), ElementsAre(line));

  // Works on a file with one record. Both lengths count 16-bit words: the file's at 24, and the
  // record's at 104, which leaves out the 100 bytes of file header and 8 of record header. A file
  // of 252 bytes cut by 32 gets 110 and 56.
  const auto without_last = [](std::string shp, int32_t bytes) {
    shp.resize(shp.size() - bytes);
    PatchBigEndian(shp, 24, std::ssize(shp) / 2);
    PatchBigEndian(shp, 104, (std::ssize(shp) - 108) / 2);
    return shp;
  };
  // The last 32 bytes are the measures and their range, so the record is complete without them.
  // Cutting 40 takes a height as well, and the record is refused.
  EXPECT_THAT(ReadFeatures(OpenBytes(without_last(whole, 32))), ElementsAre(unmeasured));
  EXPECT_THAT(ReadFeatures(OpenBytes(without_last(whole, 40))), IsEmpty());
  const std::string point = PackShapefile(PELORUS_SHAPE_POINT_Z, {{{{1, 2, 3, 4}}}}).shp;
  EXPECT_THAT(ReadFeatures(OpenBytes(without_last(point, 8))), ElementsAre(Feature{{{1, 2, 3}}}));
}

TEST_F(ShapeFile, ACutFileGivesItsWholeRecordsAndThenAnError) {
  const std::string whole = PackShapefile(PELORUS_SHAPE_POLYGON, squares_).shp;
  EXPECT_EQ(ErrorOf(OpenBytes(whole.substr(0, 99))), "10003 Unknown shapefile type.");
  for (size_t size = 100; size < whole.size(); size += 3) {
    SCOPED_TRACE(size);
    // A record is 8 bytes of header, 44 fixed, 4 for the part's start and 80 for five nodes. Cut
    // at 241, one record is whole and 5 bytes are too few for a header. Cut at 244, the second
    // header is whole but has no content.
    const size_t records = (size - 100) / 136;
    const std::string error = (size - 100) % 136 < 8 ? "10010 Error reading shape header." : kBadRecord;
    const auto file = OpenBytes(whole.substr(0, size));
    EXPECT_EQ(ReadFeatures(file), std::vector(squares_.begin(), squares_.begin() + records));
    EXPECT_EQ(ErrorOf(file), error);
    // Selecting meets the same error and leaves no cache, but the records before the cut can still
    // be read afterwards.
    SelectArea(file, kEverywhere);
    EXPECT_EQ(ErrorOf(file), error);
    EXPECT_FALSE(ShapeFile_IsCacheInitialized(file));
    EXPECT_EQ(ReadIds(file).size(), records);
  }
}

TEST_F(ShapeFile, TheIndexLeadsOverAGapButHidesNoRecord) {
  const ShapefileBytes packed = PackShapefile(PELORUS_SHAPE_POLYGON, squares_);
  ShapefileBytes edited = packed;
  // The zero bytes move the third record from 372 to 404. Its index entry, the third of 8 bytes
  // each, therefore gets 202, the offset in 16-bit words.
  edited.shp.insert(100 + 2 * 136, 32, '\0');
  PatchBigEndian(edited.shp, 24, static_cast<int32_t>(edited.shp.size() / 2));
  PatchBigEndian(edited.shx, 100 + 2 * 8, (100 + 2 * 136 + 32) / 2);
  // Without an index, reading runs into the zero bytes after two records.
  EXPECT_EQ(ReadIds(OpenBytes(edited.shp)).size(), 2U);

  WriteWholeFile(shx_, edited.shx);
  {
    // The scope closes this handle before the .shp is replaced below.
    const auto file = Open();
    EXPECT_TRUE(ReadFeatures(file) == squares_);
    EXPECT_EQ(ErrorOf(file), "");
    ShapeFile_Seek(file, 3);
    EXPECT_EQ(ReadIds(file), std::vector{3});
    SelectArea(file, {8, 9, 8, 9});
    EXPECT_EQ(ReadIds(file), std::vector{3});
  }
  // Now the index is the one that is wrong: it puts the third record at 404, which is 32 bytes
  // inside it. All three must be read even so.
  EXPECT_TRUE(ReadFeatures(OpenBytes(packed.shp)) == squares_);
}

TEST_F(ShapeFile, TrustsNoCountInARecord) {
  constexpr size_t kContent = 100 + 136 + 8;  // Of the second record.
  const struct {
    // Record headers are big-endian and their contents little-endian, so each case brings the
    // function that patches in the right order.
    void (*patch)(std::string&, size_t, int32_t);
    // Counted from the content, -4 holds its length in 16-bit words, 0 the type, 36 the part
    // count, 40 the node count and 44 the first part's start. The sound record has 64 words, one
    // part and five nodes.
    size_t offset;
    // The large node count aims at overflow: 0x10000001 nodes of 16 bytes make 2^32 + 16 bytes,
    // which 32-bit arithmetic would cut to 16 and so accept.
    int32_t value;
    const char* error;
  } cases[] = {
      {PatchBigEndian, kContent - 4, -4, kBadRecord},
      {PatchBigEndian, kContent - 4, 0, kBadRecord},
      {PatchBigEndian, kContent - 4, 20, kBadRecord},
      {PatchBigEndian, kContent - 4, INT32_MAX, kBadRecord},
      {PatchLittleEndian, kContent, 3, kMixedTypes},
      {PatchLittleEndian, kContent, 34, "10003 Invalid shape file type."},
      {PatchLittleEndian, kContent + 36, 0, "10003 Shape contained zero parts."},
      {PatchLittleEndian, kContent + 36, -1, "10003 Shape contained unexpected data. (Negative part count.)"},
      {PatchLittleEndian, kContent + 36, INT32_MAX, kBadRecord},
      {PatchLittleEndian, kContent + 40, 6, kBadRecord},
      {PatchLittleEndian, kContent + 40, -1, kBadRecord},
      {PatchLittleEndian, kContent + 40, 0x10000001, kBadRecord},
      {PatchLittleEndian, kContent + 44, 6, kBadRecord},
      {PatchLittleEndian, kContent + 44, -1, kBadRecord},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset) + ' ' + std::to_string(c.value));
    std::string shp = PackShapefile(PELORUS_SHAPE_POLYGON, squares_).shp;
    c.patch(shp, c.offset, c.value);
    const auto file = OpenBytes(shp);
    EXPECT_THAT(ReadIds(file), ElementsAre(1));
    EXPECT_EQ(ErrorOf(file), c.error);
    ShapeFile_Seek(file, 4);
    EXPECT_EQ(Error_ErrNum(file), 10004);
  }
}

TEST_F(ShapeFile, RandomDamageNeverYieldsMoreThanTheFileHolds) {
  // The seed is constant, so a failing round comes up again in the next run.
  std::mt19937 random{1};
  for (const int32_t type : {PELORUS_SHAPE_POINT_Z, PELORUS_SHAPE_POLYGON_Z, PELORUS_SHAPE_MULTIPOINT_M}) {
    WriteShapefile(shp_, type, {squares_[0], {}, {squares_[1][0], squares_[2][0]}});
    WriteWholeFile(dbf_, PackTable({{"A", 'C', 4}, {"B", 'N', 4}, {"C", 'D', 8}}, {{"a", "1", "19991231"}}));
    const auto first = Open();
    // The selection has to come before WriteCache, so that there is a cache to write and all four
    // files exist to be damaged.
    SelectArea(first, kEverywhere);
    ShapeFile_WriteCache(first);
    for (const auto& path : {shp_, shx_, dbf_, cache_}) {
      const std::string sound = ReadWholeFile(path);
      for (int round = 0; round < (path == shp_ ? 200 : 30); ++round) {
        std::string damaged = sound;
        for (int i = 0; i < 3; ++i) damaged[random() % damaged.size()] = "\x00\xFF\x7F\x80\x01\x10"[random() % 6];
        WriteWholeFile(path, damaged);
        const auto file = Open();
        const Owned attributes{ShapeFile_GetAttributeByID(file, 1), DataRecord_Delete};
        for (const double resolution : {0.5, -1.0, 0.0}) {
          // The first pass reads without a selection, the next two read what the selections with
          // 0.5 and -1 leave.
          while (const auto shape = ReadShape(file)) {
            // A node takes at least 16 bytes in the .shp, for its x and y. More nodes than that
            // allows could come only from a damaged count that was believed.
            ASSERT_LE(Shape_GetTotalNodeCount(shape) * 16U, file_size(shp_));
            Shape_IsCleanPolygon(shape);
          }
          SelectArea(file, {2.5, 7, 0, 7}, resolution);
        }
      }
      // Each file is damaged with the other three intact, so it has to be restored before the next
      // one's turn.
      WriteWholeFile(path, sound);
    }
    remove(cache_);
  }
}

TEST_F(ShapeFile, WritesPointsAndMultipointsFromAllParts) {
  // A point file takes just the first node, (5, 6), while a multipoint file takes the nodes of
  // both parts.
  const Feature parts{{{5, 6}, {7, 8}}, {{9, 1}}};
  for (const auto& [type, written] : {std::pair{1, Feature{{{5, 6}}}}, {8, parts}}) {
    const auto file = Open(PELORUS_SHAPEFILE_CREATE);
    ShapeFile_SetShapeFileType(file, type);
    // Creating empties what the previous turn left, and not even a header is written before the
    // first Write.
    EXPECT_EQ(file_size(shp_), 0U);
    ShapeFile_Write(file, MakeShape({}, 1));
    ShapeFile_Write(file, MakeShape(parts, 2));
    // The handle is still open here, so each Write must have reached the files without waiting for
    // a close.
    ExpectFilesToHold(type, {{}, written});
  }
}

TEST_F(ShapeFile, RefusesWritesThatWouldSpoilTheFile) {
  WriteShapefile(shp_, PELORUS_SHAPE_POLYGON, squares_);
  const auto file = Open();
  const auto error_of_write = [&](PelorusShape* shape) {
    ShapeFile_Write(file, shape);
    return ErrorOf(file);
  };
  const auto shape = MakeShape({RectangleRing(0, 0, 50, 50)});
  EXPECT_EQ(error_of_write(shape), kFileError);
  // Opening again on the same handle replaces the reading mode, in which the write above was
  // refused.
  ShapeFile_Open(file, shp_.u16string().c_str(), PELORUS_SHAPEFILE_APPEND);
  EXPECT_EQ(error_of_write(nullptr), "10003 Invalid shape value.");
  for (const auto& [type, error] : {std::pair{3, kMixedTypes},
                                    {31, "10003 Unknown shape type."},
                                    {0, "10006 Null shapes may not contain any geometric data."}}) {
    ShapeFile_SetShapeFileType(file, type);
    EXPECT_EQ(error_of_write(shape), error);
  }
  // The refused writes must have changed neither the .shp nor its index.
  ExpectFilesToHold(PELORUS_SHAPE_POLYGON, squares_);

  // The third record starts at 372, so 28 bytes of it remain. A record appended behind them could
  // not be reached by reading in order, so the write is refused and the size stays.
  resize_file(shp_, 400);
  ShapeFile_Open(file, shp_.u16string().c_str(), PELORUS_SHAPEFILE_APPEND);
  EXPECT_EQ(error_of_write(shape), kBadRecord);
  EXPECT_EQ(file_size(shp_), 400U);
}

TEST_F(ShapeFile, AppendingMendsAMissingStaleOrForeignIndex) {
  const std::string stale = PackShapefile(PELORUS_SHAPE_POLYGON, {squares_[0]}).shx;
  const std::string foreign = PackShapefile(PELORUS_SHAPE_POLYLINE, {squares_[0]}).shx;
  // With five entries this index is longer than the three records need at the end, so its surplus
  // bytes have to go too.
  const std::string longer = PackShapefile(PELORUS_SHAPE_POLYLINE, {squares_[0], {}, {}, {}, {}}).shx;
  // The index of another file, whose one record is larger than the first square and ends inside the second.
  const std::string shorter = PackShapefile(PELORUS_SHAPE_POLYGON, {{squares_[0][0], squares_[1][0]}}).shx;
  // Indexes of the two squares that end where the .shp ends, but point twice at the second record, or at its end and
  // into the middle of the first.
  const std::string sound = PackShapefile(PELORUS_SHAPE_POLYGON, {squares_[0], squares_[1]}).shx;
  std::string twice = sound + sound.substr(100 + 8, 8);
  PatchBigEndian(twice, 24, static_cast<int32_t>(twice.size() / 2));
  std::string into_a_record = sound;
  // Moves the first entry to byte 120, inside the record that spans 100 to 236. The last entry
  // still ends where the .shp does, so checking the end alone would not notice.
  PatchBigEndian(into_a_record, 100, (100 + 20) / 2);
  PatchBigEndian(into_a_record, 100 + 4, 20);
  // The second file holds a single null record, so the indexes also meet a .shp shorter than they
  // describe.
  for (const std::vector<Feature>& existing : {std::vector{squares_[0], squares_[1]}, std::vector<Feature>(1)}) {
    for (const std::string& index : {std::string{}, stale, foreign, longer, shorter, twice, into_a_record}) {
      WriteShapefile(shp_, PELORUS_SHAPE_POLYGON, existing);
      // The cast gives both branches the type void, as the conditional operator needs here.
      index.empty() ? void(remove(shx_)) : WriteWholeFile(shx_, index);
      std::vector<Feature> all = existing;
      all.push_back(squares_[2]);
      const auto file = Open(PELORUS_SHAPEFILE_APPEND);
      ShapeFile_Write(file, MakeShape(all.back(), std::ssize(all)));
      ExpectFilesToHold(PELORUS_SHAPE_POLYGON, all);
      EXPECT_EQ(ReadFeatures(file), all);
    }
  }
}

TEST_F(ShapeFile, AFullDiskIsReportedAndCostsNoRecord) {
  const auto file = Open(PELORUS_SHAPEFILE_CREATE);
  ShapeFile_SetShapeFileType(file, PELORUS_SHAPE_POLYGON);
  // Passing the size limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write fail with an error, as on a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  const auto write_within = [&](rlim_t bytes, const Feature& feature, int32_t id) {
    rlimit usual;
    getrlimit(RLIMIT_FSIZE, &usual);
    // Lowers the soft limit and keeps the hard one, which an ordinary process could not raise
    // again. The limit holds for every file the process writes, so it is restored right after the
    // write.
    const rlimit tight{bytes, usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tight);
    ShapeFile_Write(file, MakeShape(feature, id));
    setrlimit(RLIMIT_FSIZE, &usual);
    return ErrorOf(file);
  };
  // Header and first record need 236 bytes, so 150 are too few, and the part already written must
  // be taken back. At 300 the first record fits, but not the second, which ends at 372.
  EXPECT_EQ(write_within(150, squares_[2], 1), kFileError);
  EXPECT_EQ(file_size(shp_), 0U);
  EXPECT_EQ(write_within(300, squares_[0], 1), "");
  EXPECT_EQ(write_within(300, squares_[2], 2), kFileError);
  ExpectFilesToHold(PELORUS_SHAPE_POLYGON, {squares_[0]});
  EXPECT_EQ(write_within(400, squares_[1], 2), "");
  ExpectFilesToHold(PELORUS_SHAPE_POLYGON, {squares_[0], squares_[1]});
}

TEST_F(ShapeFile, AWrittenProjectionReadsBackAndPlacesTheShapes) {
  const Owned place{Position_New(), Position_Delete};
  Set(Position_SetLongitudeDecDeg, place, 10);
  Set(Position_SetLatitudeDecDeg, place, 50);
  const Owned utm{Position_Copy(place), Position_Delete};
  Position_SetGrid(utm, PELORUS_GRID_UTM_NORTH);
  const double x = Get(Position_GetEasting, utm);
  const double y = Get(Position_GetNorthing, utm);
  // The second shape reaches one centimetre to each side of the place, so it is found only if the
  // projection is read back that exactly.
  WriteShapefile(shp_, PELORUS_SHAPE_POLYGON, {squares_[0], {RectangleRing(x - 0.01, y - 0.01, x + 0.01, y + 0.01)}});

  const auto file = Open();
  ShapeFile_WriteProjection(file);
  EXPECT_EQ(ErrorOf(file), "10006 The DatumGridTemplate is not set.");
  ShapeFile_SelectByIsInside(file, place);
  EXPECT_EQ(ErrorOf(file), "10003 DatumGridTemplate must be set before SelectByIsInside can be used.");
  ShapeFile_SetDatumGridTemplate(file, utm);
  ShapeFile_WriteProjection(file);
  EXPECT_EQ(ErrorOf(file), "");

  const auto again = Open();
  // This handle is given no template, so the grid comes from the written projection. The place is
  // in degrees and has to be converted to it.
  ShapeFile_SelectByIsInside(again, place);
  EXPECT_THAT(ReadIds(again), ElementsAre(2));
  ShapeFile_SetDatumGridTemplate(again, utm);
  // The reads above have settled the system for this handle.
  EXPECT_EQ(ErrorOf(again), "10006 DatumGridTemplate can't be changed after the first Read().");
}

TEST_F(ShapeFile, SelectionsComeInTreeOrderWithoutWhatIsTooSmall) {
  WriteShapefile(shp_, PELORUS_SHAPE_POLYGON, {squares_[0], squares_[1], {}, squares_[2], squares_[0]});
  const auto file = Open();
  SelectArea(file, kEverywhere);
  // The null record 3 has no place in the tree, and the rest do not come by number.
  EXPECT_THAT(ReadIds(file), ElementsAre(1, 4, 5, 2));
  SelectArea(file, kEverywhere, 2);
  // The 1 by 1 square of record 2 drops out, while the 2 by 2 squares stay.
  EXPECT_THAT(ReadIds(file), ElementsAre(1, 4, 5));
  SelectArea(file, {6, 7, 0, 1});
  EXPECT_THAT(ReadIds(file), ElementsAre(2));

  ShapeFile_Open(file, shp_.u16string().c_str(), PELORUS_SHAPEFILE_READ);
  // Opening again drops the cache but keeps the selected area, which the next read applies.
  EXPECT_FALSE(ShapeFile_IsCacheInitialized(file));
  EXPECT_THAT(ReadIds(file), ElementsAre(2));
  const Owned copy{ShapeFile_Copy(file), ShapeFile_Delete};
  ShapeFile_SelectAll(file);
  // Without a selection the null record counts again.
  EXPECT_EQ(ReadIds(file).size(), 5U);
  EXPECT_TRUE(ShapeFile_IsCacheInitialized(copy));
  SelectArea(copy, {8, 8, 8, 8});
  EXPECT_THAT(ReadIds(copy), ElementsAre(4));
}

TEST_F(ShapeFile, SelectionsThinAndCutTheirShapes) {
  const struct {
    const char* what;
    int32_t type;
    // At 10, a step of exactly 10 is too short, so (10, 0) goes and (10.01, 0) stays. The last
    // node, (12, 0), stays however near it is. At 0, repeated nodes still go.
    double resolution;
    // In a run beyond one side, inner nodes go, as (4, 120) and (5, 130) do. Its ends (3, 110) and
    // (6, 120) stay, so that the lines into and out of the rectangle keep their course.
    Feature stored, selected;
  } cases[] = {
      {"a run above",
       13,
       0,
       {{{1, 1}, {2, 100}, {3, 110}, {4, 120}, {5, 130}, {6, 120, 7, 8}, {7, 1}, {7, 1}, {8, 1}}},
       {{{1, 1}, {2, 100}, {3, 110}, {6, 120, 7, 8}, {7, 1}, {8, 1}}}},
      {"around a corner",
       3,
       0,
       {{{1, 1}, {-5, 5}, {-6, 6}, {-7, 7}, {-8, 200}, {5, 200}, {6, 200}, {7, 300}}},
       {{{1, 1}, {-5, 5}, {-7, 7}, {-8, 200}, {6, 200}, {7, 300}}}},
      {"short steps and a small part",
       3,
       10,
       {{{0, 0}, {6, 8}}, {{0, 0}, {10, 0}, {10.01, 0}, {11, 0}, {12, 0}}},
       {{{0, 0}, {10.01, 0}, {12, 0}}}},
      {"multipoint", 8, 10, {{{-5, 0}, {1, 1}, {2, 2}, {100, 50}, {101, 70}}}, {{{1, 1}, {100, 50}}}},
      {"point", 1, 1000, {{{1, 1}}}, {{{1, 1}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = OpenBytes(PackShapefile(c.type, {c.stored}).shp);
    SelectArea(file, {0, 100, 0, 100}, c.resolution);
    const auto shape = ReadShape(file);
    EXPECT_EQ(FeatureOf(shape), c.selected);
    // The box remains that of the stored shape: in the first case it reaches up to 130, though
    // that node is gone.
    EXPECT_EQ(ExtentOf(shape), ExtentOf(file));

    // What the rectangle has cut is read again for another; what it has not is handed out again.
    SelectArea(file, kEverywhere, c.resolution);
    const auto wider = ReadShape(file);
    // Equal addresses show that the object was reused. The first shape must still be alive here,
    // or a new one could be given its address.
    EXPECT_EQ(wider.get() == shape.get(), FeatureOf(wider) == c.selected);
  }
}

TEST_F(ShapeFile, TheCacheFileIsUsedOnlyWhileItFits) {
  WriteShapefile(shp_, PELORUS_SHAPE_POLYGON, squares_);
  // With a resolution of 1, as every record is larger than that.
  const auto count_selected = [this] {
    // A new handle each time, so that a cache can come only from the file.
    const auto file = Open();
    SelectArea(file, kEverywhere, 1);
    ShapeFile_WriteCache(file);
    return ReadIds(file).size();
  };
  EXPECT_EQ(count_selected(), 3U);
  const std::string sound = ReadWholeFile(cache_);
  // After 8 bytes of header, whose second number is the file's length, 8 + 3 * 44 = 140, each
  // record has 44 bytes: its box, its size, and its offset in the .shp, 100 for the first.
  const double first[] = {1, 1, 3, 3, 8};
  EXPECT_EQ(sound.substr(0, 52), std::string("\x65\0\0\0\x8C\0\0\0", 8) +
                                     std::string(reinterpret_cast<const char*>(first), sizeof first) +
                                     std::string("\x64\0\0\0", 4));

  // A file that says the second record is too small to be read is used, which only the selection shows.
  std::string used = sound;
  const double small = 0.5;
  // Skips the header, the first entry and the 32 bytes of the second one's box, to reach its size.
  used.replace(8 + 44 + 32, sizeof small, reinterpret_cast<const char*>(&small), sizeof small);
  WriteWholeFile(cache_, used);
  EXPECT_EQ(count_selected(), 2U);
  // One that lacks a record, or that does not fit the .shp, is not.
  std::string shortened = used.substr(0, 8 + 2 * 44);
  // With the length corrected to 96, only the absent third entry can give this file away.
  PatchLittleEndian(shortened, 4, std::ssize(shortened));
  const auto patched = [&](size_t offset, int32_t value) {
    std::string damaged = used;
    PatchLittleEndian(damaged, offset, value);
    return damaged;
  };
  // Bytes 48 and 92 hold the offsets of the first two records, 100 and 236 when sound. The values
  // tried lie before the first record, on it again, at the end of the .shp and below zero.
  const std::string foreign[] = {shortened,        patched(0, 102),  patched(4, 97), patched(48, 99),
                                 patched(92, 100), patched(92, 508), patched(92, -1)};
  for (size_t i = 0; i < std::size(foreign); ++i) {
    WriteWholeFile(cache_, foreign[i]);
    EXPECT_EQ(count_selected(), 3U) << i;
    EXPECT_TRUE(ReadWholeFile(cache_) == sound);
  }

  const auto file = Open(PELORUS_SHAPEFILE_APPEND);
  // Opening to append deletes the cache file, and so does writing. The cache is written anew in
  // between so that the second deletion shows.
  EXPECT_FALSE(exists(cache_));
  SelectArea(file, kEverywhere);
  ShapeFile_WriteCache(file);
  ShapeFile_Write(file, MakeShape(squares_[0], 4));
  EXPECT_FALSE(exists(cache_));
  EXPECT_EQ(ReadIds(file).size(), 4U);
  ShapeFile_Close(file);

  // A null record has no entry, so behind the last entry of a file that ends with one, with a .shx or without, the
  // cache lacks nothing.
  WriteShapefile(shp_, PELORUS_SHAPE_POLYGON, {squares_[0], squares_[1], squares_[2], {}});
  for (const bool indexed : {true, false}) {
    if (!indexed) remove(shx_);
    for (const auto& [cache, selected] : {std::pair{used, 2U}, {shortened, 3U}}) {
      WriteWholeFile(cache_, cache);
      EXPECT_EQ(count_selected(), selected) << indexed;
    }
  }
}

// Such as "2 12.5": the type and the value.
std::string Describe(PelorusDataRecord* record, int32_t index) {
  const Owned field{DataRecord_GetFieldByIndex(record, index), DataField_Delete};
  int32_t year, month, day;
  DataField_GetDateField(field, &year, &month, &day);
  // The field's type is the index: 0 for none, then text, number, logical and date. A date becomes
  // one number, so 2001, 13, 40 gives 20010000 + 1300 + 40 = 20011340.
  const std::string values[] = {
      "", Get(DataField_GetStrField, field), testing::PrintToString(Get(DataField_GetNumberField, field)),
      std::to_string(DataField_GetLogicalField(field)), std::to_string(year * 10000 + month * 100 + day)};
  return std::to_string(DataField_GetFieldType(field)) + ' ' + values[DataField_GetFieldType(field)];
}

std::string ColumnName(PelorusDataRecord* record, int32_t index) {
  BSTR name = nullptr;
  DataRecord_GetColumnNameByIndex(record, index, &name);
  return TakeText(name);
}

TEST_F(ShapeFile, AttributesAreTypedByTheirColumns) {
  const struct {
    TableColumn column;
    // The second text is what Describe gives. Text keeps its blanks but ends at a zero byte, a
    // number ends at an asterisk, and "199912" is a date with day 0.
    std::string stored, read;
  } cases[] = {
      {{"ELEVENCHARS", 'C', 6}, " K\xF6ln", "1  K\xF6ln "},
      {{"B", 'c', 4}, std::string{"a\0b", 3}, "1 a"},
      {{"C", 'N', 255}, std::string(250, ' ') + "12.50", "2 12.5"},
      {{"D", 'F', 8}, "-1.5e2*", "2 -150"},
      {{"E", 'N', 3}, "", "2 0"},
      {{"F", 'M', 3}, "123", "0 "},
      {{"G", 'L', 1}, "f", "3 4"},
      {{"H", 'L', 1}, "?", "0 "},
      {{"I", 'L', 0}, "", "0 "},
      {{"J", 'D', 6}, "199912", "4 19991200"},
      {{"K", 'D', 8}, "19991231", "4 19991231"},
  };
  std::vector<TableColumn> columns;
  std::vector<std::string> row;
  for (const auto& c : cases) {
    columns.push_back(c.column);
    row.push_back(c.stored);
  }
  std::string table = PackTable(columns, {row, row, row});
  // Makes the third record incomplete, so that asking for it below gives null, as for numbers
  // outside the table, and no error.
  table.resize(table.size() - 2);
  WriteWholeFile(dbf_, table);
  WriteShapefile(shp_, PELORUS_SHAPE_POLYGON, squares_);

  const auto file = Open();
  const Owned record{ShapeFile_GetAttributeByID(file, 2), DataRecord_Delete};
  ASSERT_EQ(DataRecord_GetCount(record), std::ssize(cases));
  for (int32_t i = 0; i < std::ssize(cases); ++i) {
    EXPECT_EQ(ColumnName(record, i + 1), cases[i].column.name);
    EXPECT_EQ(Describe(record, i + 1), cases[i].read);
  }
  for (const int32_t id : {0, 3, 4}) EXPECT_EQ(ShapeFile_GetAttributeByID(file, id), nullptr);
  EXPECT_EQ(ErrorOf(file), "");

  DataRecord_AddColumn(record, u"EXTRA");
  const Owned other{ShapeFile_GetAttributeByID(file, 1), DataRecord_Delete};
  // The records of a file share their column names, so the one added through the first shows here,
  // while the fields remain eleven.
  EXPECT_EQ(DataRecord_GetCount(other), 11);
  EXPECT_EQ(ColumnName(other, 12), "EXTRA");
}

TEST(DataRecord, KeepsTheFieldsAndColumnsItIsGiven) {
  const Owned record{DataRecord_New(), DataRecord_Delete};
  // A record without fields gives null and no error. Once it has a field, an index beyond the last
  // is reported.
  EXPECT_EQ(DataRecord_GetFieldByIndex(record, 1), nullptr);
  EXPECT_EQ(ErrorOf(record), "");
  DataRecord_AddField(record, nullptr);
  EXPECT_EQ(ErrorOf(record), "10003 Argument cannot be NULL.");

  const Owned field{DataField_New(), DataField_Delete};
  DataRecord_AddField(record, field);
  // Changes the field after it was added, and the record shows the change, so it holds the field
  // itself. The setter called last decides the type, and the number stays readable beside the
  // text.
  DataField_SetNumberField(field, 2.5);
  DataField_SetStrField(field, u"text");
  EXPECT_EQ(Describe(record, 1), "1 text");
  EXPECT_EQ(Get(DataField_GetNumberField, field), 2.5);
  // Month and day are not checked against the calendar.
  DataField_SetDateField(field, 2001, 13, 40);
  EXPECT_EQ(Describe(record, 1), "4 20011340");

  DataRecord_AddColumn(record, u"NAME");
  EXPECT_EQ(ColumnName(record, 2), "");
  EXPECT_EQ(ErrorOf(record), "10004 Index out of bounds.");
  EXPECT_EQ(DataRecord_GetFieldByIndex(record, 2), nullptr);
  EXPECT_EQ(ErrorOf(record), "10004 Index out of bounds");
  EXPECT_EQ(DataRecord_GetFieldByIndex(record, 0), nullptr);
  EXPECT_EQ(ErrorOf(record), "10004 Index cannot be <= 0.");
}

}  // namespace
}  // namespace pelorus::test
