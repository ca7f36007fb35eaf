/*
 * Checks how projection files are parsed, written and refused, mostly by passing text through the
 * fixture's Read and Write. Read gives a position, or null if the text holds no usable system;
 * Write gives the text, or the error in its place. What the library cannot express becomes a
 * custom grid with algorithm kNone, which keeps projected coordinates but reports an error when
 * asked for a latitude. Read and Load work on the shared file_, so checks on it concern the text
 * read last.
 */
#include <gmock/gmock.h>

#include "prj_fixture.h"

namespace pelorus::test {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr char kFileError[] = "10010 Error opening, reading, writing or seeking file";
// Also compared character by character with what the tree prints, so the spelling of its numbers
// matters.
constexpr char kGeographic[] = R"(GEOGCS["G",DATUM["D",SPHEROID["S",6378137.0,298.257223563]],)"
                               R"(PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])";

// Takes the grid as a plain number so that tests can list grids in tables; zone 0 means that none
// is given.
Ref<vxPosition> InGrid(int grid, int16_t zone = 0) {
  auto position = MakeRef<vxPosition>();
  position->SetGrid(static_cast<GridId>(grid));
  position->SetZoneNumber(zone);
  return position;
}

TEST_F(PrjFile, WritesADatum) {
  vxPosition position;
  position.SetDatum(DatumId::kWgs72);
  // The whole text is compared, so order, names and digits are fixed. Small numbers are written
  // without an exponent, as in 0.000000219.
  EXPECT_EQ(Write(position),
            R"(GEOGCS["Orbilux Custom Datum",DATUM["Orbilux Predefined Datum",SPHEROID["",6378135.0,298.25999992264]],)"
            R"(PRIMEM["Greenwich",0.0],UNIT["Degree",0.017453292519943],METHOD["Position_Vector"],)"
            R"(PARAMETER["X_Axis_Translation",0.0],PARAMETER["Y_Axis_Translation",0.0],)"
            R"(PARAMETER["Z_Axis_Translation",4.5],PARAMETER["X_Axis_Rotation",0.0],PARAMETER["Y_Axis_Rotation",0.0],)"
            R"(PARAMETER["Z_Axis_Rotation",0.554],PARAMETER["Scale_Difference",0.000000219]])");
  const auto back = Read(Write(position));
  // A text with only a geographic system selects no grid, and the shift parameters in it make the
  // datum transformable.
  EXPECT_EQ(back->GetGrid(), GridId::kNone);
  EXPECT_EQ(back->GetCustomDatum()->GetName()->View(), "Orbilux Custom Datum");
  EXPECT_TRUE(back->GetCustomDatum()->GetTransformable());

  // This source gives no shift, so none may be made up when it is written again.
  EXPECT_THAT(Write(*Read(kGeographic)), Not(HasSubstr("METHOD")));
}

TEST_F(PrjFile, ReadsBackTheSystemThatItWrote) {
  const struct {
    int grid;
    int16_t zone;
    double latitude, longitude;
  } cases[] = {{1, 0, 48, 13}, {28, 32, 48, 13}, {4, 0, 53, -7},      {7, 0, 47, 8}, {21, 0, -41, 174},
               {24, 0, 47, 3}, {29, 3, 50, 10},  {30, 407, 34, -118}, {34, 0, 52, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grid);
    const auto position = InGrid(c.grid, c.zone);
    // The coordinate has to come before Write: grid 1 has no zone in the table, and without a
    // coordinate to take it from, writing is refused, as the next test shows.
    position->SetGeographic({DegreesToRadians(c.latitude), DegreesToRadians(c.longitude)});
    const auto system = Read(Write(*position));
    const auto same = position->Copy();
    same->MakeSameGrid(system.get());
    // The file holds parameters rather than a grid number, so even a predefined grid comes back as
    // a custom one. The coordinates show whether it is the same system.
    EXPECT_EQ(same->GetGrid(), GridId::kCustom);
    EXPECT_NEAR(same->GetEasting(), position->GetEasting(), 1e-5);
    EXPECT_NEAR(same->GetNorthing(), position->GetNorthing(), 1e-5);
    EXPECT_EQ(ErrorOf(*same), "");
  }
}

TEST_F(PrjFile, NeverWritesAnotherSystemThanItWasGiven) {
  // These grids depend on a zone, and with neither zone nor coordinate Write has to report that
  // instead of choosing one.
  for (const int grid : {1, 31}) {
    vxPosition no_zone;
    no_zone.SetGrid(static_cast<GridId>(grid));
    EXPECT_EQ(Write(no_zone), "10003 Zone must be specified for this grid");
  }
  const auto described = MakeRef<vxPosition>();
  // The same grid as InGrid(31, 5001), but handed over as a custom grid, which must not slip past
  // the refusal.
  described->SetCustomGrid(InGrid(31, 5001)->GetCustomGrid());
  for (const auto& position : {InGrid(22), InGrid(53), InGrid(31, 5001), described}) {
    const std::string text = Write(*position);
    // An empty projection name marks a system that could not be written, so that a reader does not
    // take it for another.
    EXPECT_THAT(text, HasSubstr("PROJECTION[]"));
    const auto system = Read(text);
    system->SetProjected({1, 2});
    EXPECT_EQ(system->GetNorthing(), 2);
    // Setting and reading projected coordinates needs no conversion; asking for the latitude does,
    // and only that brings up the error.
    system->GetLatitudeRads();
    EXPECT_EQ(ErrorOf(*system), "10003 Unknown algorithm for grid projection");
  }
}

TEST_F(PrjFile, ReadsWhiteSpaceLongNamesAndAnyCase) {
  // Longer than a short fixed buffer would hold, and ending in a comma and brackets, which inside
  // quotes belong to the name.
  const std::string name = std::string(300, 'x') + ",][";
  // The text opens with a UTF-8 byte order mark and mixes cases, tabs and line ends between the
  // tokens.
  const auto system = Read("\xEF\xBB\xBF projcs [ \"P\" ,\r\n  Geogcs[\"" + name +
                           "\", DATUM[\"D\", SPHEROID[\"S\", 6378137.0 , 0 ]\n] ],\n"
                           "  PROJECTION[\"gauss_kruger\"], PARAMETER[\"central_meridian\",\t-1.5e1 ] ]\n");
  EXPECT_EQ(system->GetCustomDatum()->GetName()->View(), name);
  // An inverse flattening of 0 stands for a sphere, so e2 is 0 too.
  EXPECT_EQ(system->GetCustomDatum()->Record(), (DatumRecord{{6378137, 0}, {}, false}));
  EXPECT_EQ(file_.GetCustomGrid()->GetAlgorithm(), GridAlgorithm::kGaussKruger);
  EXPECT_NEAR(file_.GetCustomGrid()->GetLongitudeOfOrigin(), -15, 1e-12);
  // Only "D" counts as a value; the SPHEROID inside is a child node.
  EXPECT_EQ(file_.GetRoot()->Find("DATUM")->GetValueCount(), 1);
}

TEST_F(PrjFile, ReadsOtherNamesOfParametersAndRefusesWhatItCannotExpress) {
  // Builds a complete projected system in which one thing at a time can be made unusual:
  // projection, parameters, unit of length or prime meridian.
  const auto text = [](std::string_view projection, std::string_view parameters, std::string_view unit = "1.0",
                       std::string_view prime_meridian = "0.0") {
    return std::string{"PROJCS[\"P\",GEOGCS[\"G\",DATUM[\"D\",SPHEROID[\"S\",6378137.0,298.257223563]],PRIMEM[\"M\","} +
           std::string{prime_meridian} + "],UNIT[\"Degree\",0.0174532925199433]],PROJECTION[" +
           std::string{projection} + "]," + std::string{parameters} + ",UNIT[\"Meter\"," + std::string{unit} + "]]";
  };
  const struct {
    std::string text;
    GridAlgorithm algorithm;
    // For an oblique Mercator the azimuth is expected as the first parallel, 90 or 45. A Lambert
    // with a single parallel has it twice, 18 and 18. Parameters are kept even where the algorithm
    // is kNone.
    double latitude, parallel1, parallel2;
  } cases[] = {
      {text(R"("Hotine_Oblique_Mercator_Azimuth_Center")",
            R"(PARAMETER["Azimuth",90.0],PARAMETER["Latitude_Of_Center",46.5],PARAMETER["Scale_Factor",1.0])"),
       GridAlgorithm::kObliqueMercator, 46.5, 90, 0},
      {text(R"("Lambert_Conformal_Conic")",
            R"(PARAMETER["Standard_Parallel_1",18.0],PARAMETER["Latitude_Of_Origin",18])"),
       GridAlgorithm::kLambert, 18, 18, 18},
      {text(R"("Hotine_Oblique_Mercator_Azimuth_Center")", R"(PARAMETER["Azimuth",45.0])"), GridAlgorithm::kNone, 0, 45,
       0},
      {text(R"("Mercator")", R"(PARAMETER["Latitude_Of_Origin",1])"), GridAlgorithm::kNone, 1, 0, 0},
      {text("", R"(PARAMETER["Latitude_Of_Origin",1])"), GridAlgorithm::kNone, 1, 0, 0},
      {text(R"("Transverse_Mercator")", R"(PARAMETER["Latitude_Of_Origin",1])", "0.3048"), GridAlgorithm::kNone, 1, 0,
       0},
      {text(R"("Transverse_Mercator")", R"(PARAMETER["Latitude_Of_Origin",1])", "1.0", "2.33722917"),
       GridAlgorithm::kNone, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto grid = Read(c.text)->GetCustomGrid();
    EXPECT_EQ(grid->GetAlgorithm(), c.algorithm);
    EXPECT_NEAR(grid->GetLatitudeOfOrigin(), c.latitude, 1e-12);
    EXPECT_NEAR(grid->GetLatitudeSP1(), c.parallel1, 1e-12);
    EXPECT_NEAR(grid->GetLatitudeSP2(), c.parallel2, 1e-12);
  }
}

TEST_F(PrjFile, KeepsButNeverConvertsAnglesOfAnotherMeridianOrInGrads) {
  const auto text = [](std::string_view meridian, std::string_view unit) {
    return std::string{R"(GEOGCS["G",DATUM["D",SPHEROID["S",6378249.2,293.4660212936269]],PRIMEM["M",)"} +
           std::string{meridian} + "]," + std::string{unit} + "]";
  };
  const std::string paris_in_grads = text("2.33722917", R"(UNIT["Grad",0.01570796326794897])");
  // Meridian and unit are unusual first together and then singly, so each must be enough to
  // prevent conversion. The grad's factor is pi / 200.
  for (const std::string& unusual : {paris_in_grads, text("2.33722917", R"(UNIT["Degree",0.0174532925199433])"),
                                     text("0.0", R"(UNIT["Grad",0.01570796326794897])")}) {
    SCOPED_TRACE(unusual);
    const auto system = Read(unusual);
    // There is no PROJCS in the text, yet a custom grid is set: it holds the angles as plain
    // projected values, which would be wrong as latitude and longitude.
    EXPECT_EQ(system->GetGrid(), GridId::kCustom);
    EXPECT_EQ(system->GetCustomGrid()->GetAlgorithm(), GridAlgorithm::kNone);
    system->SetProjected({54.27, 2.1});
    EXPECT_EQ(system->GetEasting(), 54.27);
    system->GetLatitudeRads();
    EXPECT_EQ(ErrorOf(*system), "10003 Unknown algorithm for grid projection");
  }
  // With Greenwich and degrees the angles can be used directly, and no such grid is needed.
  EXPECT_EQ(Read(kGeographic)->GetGrid(), GridId::kNone);
}

TEST_F(PrjFile, StartsAfreshWithEveryRead) {
  // The unit is two degrees, so the central meridian of 5 means 10. The third text names no unit
  // and must fall back to one degree; a unit left over would give 10 again.
  const auto first = Read(R"(PROJCS["P",GEOGCS["G",UNIT["Degree",0.034906585039886]],)"
                          R"(PROJECTION["Transverse_Mercator"],PARAMETER["Central_Meridian",5]])");
  EXPECT_EQ(file_.GetPosition(), first);
  EXPECT_EQ(Read(kGeographic)->GetGrid(), GridId::kNone);
  const auto third = Read(R"(PROJCS["P",PROJECTION["Transverse_Mercator"],PARAMETER["Central_Meridian",5]])");
  // Checked after the later reads, because they must not alter a position that was handed out
  // before.
  EXPECT_NEAR(first->GetCustomGrid()->GetLongitudeOfOrigin(), 10, 1e-9);
  EXPECT_NEAR(third->GetCustomGrid()->GetLongitudeOfOrigin(), 5, 1e-9);
  // A local system yields null, not the position from the read before.
  EXPECT_EQ(Read("LOCAL_CS[\"L\"]"), nullptr);
}

TEST_F(PrjFile, TakesWhatThereIsOfACutFileButRefusesDeepNesting) {
  const std::string text = Write(*InGrid(3));
  for (size_t size = 0; size < text.size(); ++size) {
    // A cut text is usable from the moment "GEOGCS[" is complete. If those 7 characters start at
    // 10, size 17 is the first that gives a position.
    EXPECT_EQ(Read(text.substr(0, size)) != nullptr, size > text.find("GEOGCS[") + 6) << size;
  }

  // Opens nodes without closing them: 2 gives "A[,A[,".
  const auto nested = [](int levels) {
    std::string deep;
    while (levels-- > 0) deep += "A[,";
    return deep;
  };
  Load(nested(64));
  EXPECT_EQ(ErrorOf(file_), "");
  // 65 is the first depth refused. 100000 shows that the limit stops the parser early, where
  // recursion for every level could exhaust the stack.
  for (const int levels : {65, 100000}) {
    Load(nested(levels));
    EXPECT_EQ(ErrorOf(file_), kFileError);
  }
}

TEST_F(PrjFile, ReportsBadNamesModesAndWrites) {
  file_.Open(nullptr, PrjOpenMode::kRead);
  EXPECT_EQ(ErrorOf(file_), "10003 Invalid file name");
  for (const char* name : {"missing", "wrong.shp"}) {
    Open(name, PrjOpenMode::kRead);
    EXPECT_EQ(ErrorOf(file_), kFileError);
  }
  // 4 is outside the modes that Open accepts.
  Open("new", PrjOpenMode{4});
  EXPECT_EQ(ErrorOf(file_), "10006 Illegal file operation");

  // Load leaves the file open for reading, which is the state that Write must refuse.
  Load(kGeographic);
  file_.Write();
  EXPECT_TRUE(file_.Failed()) << "it is open for reading";
}

TEST_F(PrjFile, KeepsASearchableTreeThatPrintsAsItWasRead) {
  Load(kGeographic);
  EXPECT_EQ(file_.GetRoot()->Format(), kGeographic);

  Load(R"(A[1,2,B["x",B["y"]],b["z"]]C[])");
  const auto root = file_.GetRoot();
  // Of the plain values 1 and 2 only the last is kept, and C[], which follows the closed root, is
  // dropped.
  EXPECT_EQ(root->Format(), R"(A[2,B["x",B["y"]],b["z"]])");
  EXPECT_EQ(root->Find("B", 1), nullptr);
  std::string names;
  // FindNext goes on from the last match. The order is depth first and ignores case: the outer B
  // with x, the B inside it with y, then b with z. Values count from 1.
  for (auto found = root->Find("B"); found; found = root->FindNext("B")) names += found->GetValue(1)->GetText()->View();
  EXPECT_EQ(names, "xyz");
  // A has two child nodes, so 3 is past the end. The result is null, and the error is recorded on
  // the node itself.
  EXPECT_EQ(root->GetChild(3), nullptr);
  EXPECT_EQ(ErrorOf(*root), "10004 Index out of bounds");
}

}  // namespace
}  // namespace pelorus::test
