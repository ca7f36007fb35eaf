// What no export reaches: the store, the cache, the segment tests, and what the map needs of a shapefile.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "shapes/geometry/segments.h"
#include "shapes/shapefile/shape_file.h"
#include "shapes/store/chunked_store.h"
#include "support/error_of.h"
#include "support/scratch.h"
#include "support/shapefile_fixture.h"

namespace pelorus {
namespace {

using test::ErrorOf;

std::vector<int32_t> RecordsOf(vxChunkedStore& store) {
  std::vector<int32_t> records(store.GetCount());
  // Reads from the last record to the first; the test comes before the decrement, so an empty
  // store reads nothing.
  for (int32_t i = store.GetCount(); i-- > 0;) store.GetRecord(i, &records[i]);
  return records;
}

TEST(ChunkedStore, KeepsItsOrderThroughInsertionsAndDeletionsAnywhere) {
  // The later chunks are so large that half of one does not fit into a second chunk.
  vxChunkedStore store{3, 2, 3, 8};
  std::vector<int32_t> model;
  // The fixed seed gives the same sequence of steps in each run, so a failure can be repeated.
  std::mt19937 random{2};
  for (int32_t step = 0; step < 20000; ++step) {
    // Phases of 40 steps alternate between growing and shrinking, and from step 15000 they last
    // 1000. A growing phase inserts in three of four steps on average, so a long one adds about
    // 500 records.
    const bool growing = step / (step < 15000 ? 40 : 1000) % 2 == 0;
    if (model.empty() || (random() % 4 != 0) == growing) {
      const auto index = static_cast<int32_t>(random() % (model.size() + 1));
      // Index -1 appends; the place after the last record is passed in that form.
      store.Insert(index == std::ssize(model) ? -1 : index, &step);
      model.insert(model.begin() + index, step);
    } else {
      const auto index = static_cast<int32_t>(random() % model.size());
      store.Delete(index);
      model.erase(model.begin() + index);
    }
    if (step % 50 != 0) continue;
    // Comparing a clone checks the copy and the store it came from at once; the store itself is
    // read at the end.
    ASSERT_EQ(RecordsOf(*store.Clone()), model);
  }
  EXPECT_EQ(RecordsOf(store), model);
}

TEST(ChunkedStore, RefusesBadIndicesAndRecords) {
  vxChunkedStore store{4, 20, 50, 100};
  int32_t record = 5;
  store.Insert(-1, &record);
  // As -1 means append, -2 is the first bad index below, and 2 lies beyond the end of a store with
  // one record.
  for (const int32_t index : {-2, 2}) {
    store.Insert(index, &record);
    EXPECT_EQ(ErrorOf(store), "10004 Index out of bounds");
  }
  store.SetRecord(0, nullptr);
  EXPECT_EQ(ErrorOf(store), "10003 Invalid parameter!");
  EXPECT_EQ(RecordsOf(store), std::vector{5});
  // A closed store holds no records, so even index 0 is out of bounds.
  store.Close();
  store.Delete(0);
  EXPECT_EQ(ErrorOf(store), "10004 Index out of bounds");
}

TEST(Segments, OrientationIsExactWhereTheProductsRound) {
  // The distance from 0.5 to the next double. Points this close to the diagonal through (12, 12)
  // and (24, 24) differ by less than rounded products can show, yet the sign must be exact: i = 1,
  // j = 3 gives 1, and i = j gives 0.
  const double step = std::nextafter(0.5, 1) - 0.5;
  for (int i = 0; i < 16; ++i) {
    for (int j = 0; j < 16; ++j) {
      EXPECT_EQ(Orientation({0.5 + i * step, 0.5 + j * step}, {12, 12}, {24, 24}), (j > i) - (j < i));
    }
  }
}

TEST(Segments, ARunThatMeetsASegmentAtANodeCrossesOnlyByLeavingOnTheOtherSide) {
  const struct {
    std::vector<ShapePoint> run;
    int crossings;
  } cases[] = {
      {{{1, 1}, {-1, 1}}, 1},
      {{{1, 1}, {0, 1}, {-1, 2}}, 1},
      {{{1, 1}, {0, 1}, {1, 2}}, 0},
      {{{1, 1}, {0, 1}, {0, 2}, {-1, 2}}, 1},
      {{{1, 1}, {0, 1}, {0, 2}, {1, 2}}, 0},
  };
  const Segment fence{{0, 0}, {0, 4}};
  for (const auto& c : cases) {
    // The sides carry over from one segment of the run to the next, so that touching the fence at
    // (0, 1) counts only once the run leaves on the other side. They start empty for each run, and
    // each order of arguments has its own pair.
    ApproachSide sides[4] = {};
    int as_first = 0, as_second = 0;
    for (size_t i = 1; i < c.run.size(); ++i) {
      as_first += IntersectSegments({c.run[i - 1], c.run[i]}, fence, sides[0], sides[1]);
      as_second += IntersectSegments(fence, {c.run[i - 1], c.run[i]}, sides[2], sides[3]);
    }
    EXPECT_EQ(as_first, c.crossings);
    EXPECT_EQ(as_second, c.crossings);
  }
}

std::vector<uint32_t> Search(vxShapeCache& cache, const ShapeRect& area, double key) {
  std::vector<uint32_t> offsets;
  for (auto block = cache.FindFirstShape(area, key); block; block = cache.FindNextShape()) {
    offsets.push_back(block->GetLastFound()->offset);
  }
  return offsets;
}

TEST(ShapeCache, ItsFileAndItsCloneFindTheSameEntries) {
  const test::ScratchFolder folder;
  const vxString name{(folder / "a.ShapeCache").c_str()};
  const ShapeRect all{{0, 1000}, {0, 1}};
  // 187 is one more than 186, and 373 is one more than twice 186.
  for (const uint32_t count : {1, 186, 187, 373}) {
    auto cache = MakeRef<vxShapeCache>(200);
    for (uint32_t i = 0; i < count; ++i) cache->AddEntry(ShapeRect::At({1.0 * i, 0}), i * 7 % 5, 100 + 12 * i);
    const std::vector<uint32_t> found = Search(*cache, all, -1);
    EXPECT_EQ(found.size(), count);
    // A search finds entries with a key above the one given. Key 0 belongs to each fifth entry
    // from the first on: of 186 entries 38 have it, which leaves 148.
    EXPECT_EQ(Search(*cache, all, 0).size(), count - (count + 4) / 5);

    vxShapeCache read{200};
    ASSERT_TRUE(cache->WriteFile(name) && read.ReadFile(name));
    EXPECT_EQ(Search(read, all, -1), found);
    // The assignment drops the only reference to the original, so the clone has to work without
    // it.
    cache = cache->Clone();
    EXPECT_EQ(Search(*cache, all, -1), found);
    // Asking on after a search has run out is no error. After a search that found nothing from the
    // start, as with key 4, the largest there is, it is one.
    EXPECT_FALSE(cache->FindNextShape() || cache->Failed());
    EXPECT_TRUE(Search(*cache, all, 4).empty());
    cache->FindNextShape();
    EXPECT_EQ(ErrorOf(*cache), "10006 A call to FindNextShape must be preceeded by a call to FindFirstShape.");
  }
}

class ShapeFileForMaps : public testing::Test {
 protected:
  void SetUp() override {
    // Each shape has its row in the table, in the same order. The file is then opened by its name
    // without an extension.
    test::WriteShapefile(folder_ / "a.shp", 5, {{test::RectangleRing(0, 0, 1, 1)}, {test::RectangleRing(2, 2, 3, 3)}});
    test::WriteWholeFile(folder_ / "a.dbf", test::PackTable({{"NAME", 'C', 3}}, {{"one"}, {"two"}}));
    file_->Open((folder_ / "a").c_str(), ShapeFileMode::kRead);
  }

  const test::ScratchFolder folder_;
  Ref<vxShapeFile> file_ = MakeRef<vxShapeFile>();
};

TEST_F(ShapeFileForMaps, AbortCutsShortOnlyTheRunningSelection) {
  // No selection is running yet, so this has no effect on the Read that follows, which returns the
  // first shape with its 4 corners and the repeated first one.
  file_->Abort();
  EXPECT_EQ(file_->Read()->GetTotalNodeCount(), 5);
  file_->SelectByBoundingBoxAndResolution(0, 9, 0, 9, 0);
  file_->Abort();
  // An aborted selection ends like one that has run out: no shape and no error. The next selection
  // lifts the abort.
  EXPECT_FALSE(file_->Read());
  EXPECT_EQ(ErrorOf(*file_), "");
  file_->SelectByBoundingBoxAndResolution(0, 9, 0, 9, 0);
  EXPECT_EQ(file_->Read()->PartPoints(0).size(), 5U);
  file_->Abort();
  // Even a selection that is refused lifts the abort, so the Read below returns a shape.
  file_->SelectByIsInside(nullptr);
  EXPECT_EQ(ErrorOf(*file_), "10003 The Position object was not valid.");
  EXPECT_TRUE(file_->Read());
}

TEST_F(ShapeFileForMaps, ReopeningKeepsTheRectangleButNotTheResolutionOrAnAbort) {
  // The rectangle leaves out the first shape, which ends at 1, so after reopening number 2 is the
  // only one read.
  file_->SelectByBoundingBoxAndResolution(2, 9, 2, 9, 100);
  file_->Abort();
  file_->Open((folder_ / "a").c_str(), ShapeFileMode::kRead);
  const Ref<vxShape> shape = file_->Read();
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->GetShapeID(), 2);
  EXPECT_FALSE(file_->Read());
}

TEST_F(ShapeFileForMaps, AShapeThatOutlivesItsFileKeepsOnlyTheAttributesItHasFetched) {
  const Ref<vxShape> first = file_->Read();
  const Ref<vxShape> second = file_->Read();
  const Ref<vxDataRecord> record = second->GetAttributes();
  // The record fetched before this stays usable and is handed out again; the first shape had
  // fetched none and can no longer do so.
  file_ = nullptr;
  EXPECT_EQ(record->GetFieldByIndex(1)->GetStrField()->View(), "two");
  EXPECT_TRUE(second->GetAttributes() == record);
  EXPECT_FALSE(first->GetAttributes());
}

TEST(DbfFile, ReportsWhatItCannotRead) {
  const test::ScratchFolder folder;
  const std::string sound = test::PackTable({{"A", 'C', 3}}, {{"one"}});
  const auto error_of = [&](const std::string& bytes, int32_t record) {
    test::WriteWholeFile(folder / "a.dbf", bytes);
    // The file is written as a.dbf and opened as a.DBF, so opening has to cope with the other
    // spelling where file names depend on case.
    vxDbfFile table;
    if (table.Open(MakeRef<vxString>((folder / "a.DBF").c_str()), DbfOpenMode::kRead)) table.ReadRecord(record);
    return ErrorOf(table);
  };
  EXPECT_EQ(error_of(sound, 1), "");
  // Records count from 1, so with a single record 0 and 2 are the nearest numbers to be refused.
  EXPECT_EQ(error_of(sound, 0), "10004 Index cannot be < 0.");
  EXPECT_EQ(error_of(sound, 2), "10004 Index cannot exceed the number of records in the databse.");
  EXPECT_EQ(error_of('\x83' + sound.substr(1), 1), "10014 Version 3 is the only supported version.");
  // A dBase header takes 32 bytes and each field descriptor another 32, so 50 bytes end within the
  // only descriptor.
  EXPECT_EQ(error_of(sound.substr(0, 50), 1), "10010 Error opening, reading, writing or seeking file");
}

}  // namespace
}  // namespace pelorus
