// One shapefile on several viewers: what the calls for one of them leave of a drawing of the file for another.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <utility>

#include "support/error_of.h"
#include "support/scratch.h"
#include "support/shapefile_fixture.h"
#include "viewer/viewer.h"

namespace pelorus::test {
namespace {

TEST(SharedShapefile, PlacingAndReprojectingItLeaveTheErrorOfADrawingOnAnotherThread) {
  const ScratchFolder folder;
  ShapefileBytes bytes = PackShapefile(5, {{RectangleRing(10, 50, 11, 51)}, {RectangleRing(12, 52, 13, 53)}});
  PatchBigEndian(bytes.shp, 104, 1'000'000);  // The first record runs past the end of the file.
  WriteWholeFile(folder / "bad.shp", bytes.shp);
  WriteWholeFile(folder / "bad.shx", bytes.shx);
  WriteWholeFile(folder / "bad.prj", kWgs84Prj);
  const auto file = MakeRef<vxShapeFile>();
  file->Open((folder / "bad.shp").c_str(), ShapeFileMode::kRead);
  ASSERT_EQ(ErrorOf(*file), "");

  const auto viewer_with_file = [&] {
    auto viewer = MakeRef<vxViewer>();
    viewer->SetSize(100, 100);
    const Ref<vxMapShapeFile> drawn = viewer->NewMapShapeFile(file);
    EXPECT_TRUE(drawn) << ErrorOf(*viewer);
    return std::pair{viewer, drawn};
  };
  const auto [first, first_drawn] = viewer_with_file();

  // A drawing holds the file's read claim while it reads, and reports the error that its last read left.
  std::promise<void> read_failed, others_done;
  std::string left_by_read, reported;
  std::jthread drawing{[&] {
    const Guard claim{file->GetReadClaim()};
    EXPECT_FALSE(file->Read());
    left_by_read = ErrorOf(*file);
    read_failed.set_value();
    others_done.get_future().wait();
    reported = ErrorOf(*file);
  }};

  // Meanwhile the application puts the file on a second viewer, and the first one's map changes.
  read_failed.get_future().wait();
  const auto [second, second_drawn] = viewer_with_file();
  first_drawn->Reproject();
  first->ReprojectAll(true);
  others_done.set_value();
  drawing.join();

  EXPECT_NE(left_by_read, "");
  EXPECT_EQ(reported, left_by_read);
  first->Close();
  second->Close();
}

}  // namespace
}  // namespace pelorus::test
