// Real projection files: the systems of the EPSG registry as GDAL writes them, plain and in the untidy forms that other
// programs and editors leave.
#include <gmock/gmock.h>
#include <proj.h>

#include <cctype>
#include <cmath>

#include "prj_fixture.h"
#include "support/peers/proj.h"

namespace pelorus::test {
namespace {

// Codes from first to last that the registry has.
struct Codes {
  int first, last = first;
};

// Transverse Mercator in both names, Lambert with one and two parallels, north and south, the Swiss oblique Mercator,
// the double stereographic and the New Zealand Map Grid, on many ellipsoids.
constexpr Codes kExpressible[] = {
    {32601, 32660}, {32701, 32760},                  // WGS 84 / UTM north and south
    {25828, 25838},                                  // ETRS89 / UTM
    {26901, 26923},                                  // NAD83 / UTM
    {26929, 26930}, {26932, 26998}, {32100, 32161},  // NAD83 state planes in metres, Alaska's skew zone 1 left out
    {31466, 31469}, {28404, 28432},                  // Gauss-Kruger of DHDN and of Pulkovo 1942
    {3006, 3018},                                    // SWEREF 99, national and local
    {3942, 3950},                                    // RGF93 conic zones
    {2105, 2132},                                    // New Zealand meridional circuits
    {27700},        {29903},        {2157},         {2100},  {3067}, {2180}, {3763}, {3003},  {3004},  {3346},
    {2039},         {2193},         {2154},         {31370}, {3812}, {3034}, {3112}, {24200}, {31287}, {3416},
    {3301},         {2056},         {21781},        {28992}, {3844}, {2953}, {3120}, {27200},
};

// Feet and yards, meridians other than Greenwich, grads, skewed or scaled oblique Mercators, Krovak, polar and other
// projections.
constexpr Codes kInexpressible[] = {
    {2222, 2289},    // NAD83 state planes in feet
    {26729, 26798},  // NAD27 state planes in feet
    {3857},         {3395},  {3035},  {5070}, {3577},  {3031}, {32661}, {5041}, {3068},  {4087},  {5514},  {2065},
    {27572},        {27391}, {21780}, {2062}, {29873}, {3375}, {3078},  {2057}, {23700}, {26931}, {22275},
};

constexpr Codes kGeographic[] = {{4326}, {4258}, {4269}, {4267}, {4230}, {4277}, {4167}, {4283}, {4314}, {4274}};

std::vector<int> All(std::span<const Codes> families) {
  std::vector<int> all;
  for (const Codes& codes : families) std::ranges::copy(EpsgCodes(codes.first, codes.last), std::back_inserter(all));
  return all;
}

// Blanks, tabs and CRLF line breaks between the elements, lower case throughout, a byte-order mark, a long name and
// junk after the end.
std::string Untidy(std::string_view text) {
  std::string untidy = "\xEF\xBB\xBF";
  bool quoted = false;
  int level = 0;
  for (const char c : text) {
    const auto lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c == '"') quoted = !quoted;
    if (quoted || c == '"') {
      untidy += lower;
      if (c == '"' && quoted && level == 1 && untidy.find('"') == untidy.size() - 1) untidy += std::string(300, 'n');
    } else if (c == '[') {
      untidy += " [ ";
      ++level;
    } else if (c == ']') {
      untidy += " ]";
      --level;
    } else if (c == ',') {
      untidy += " ,\r\n" + std::string(static_cast<size_t>(level), '\t') + "  ";
    } else {
      untidy += lower;
    }
  }
  return untidy + "\r\n\r\n\x1A";
}

double Metres(Xyz a, double latitude, double longitude) {
  const double north = (latitude - a.y) * 111320;
  const double east = std::remainder(longitude - a.x, 360) * 111320 * std::cos(DegreesToRadians(a.y));
  return std::hypot(north, east);
}

// Points of the system's area of use, on a grid of 5 by 5. The Transverse Mercator series holds to a centimetre only to
// about 5 degrees from its meridian, so for it the points keep within 4.5 degrees.
std::vector<Xyz> PointsOfUse(int code, vxCustomGrid& grid) {
  Area area = EpsgArea(code);
  const GridAlgorithm algorithm = grid.GetAlgorithm();
  if (algorithm == GridAlgorithm::kTransverseMercator || algorithm == GridAlgorithm::kGaussKruger) {
    double meridian = grid.GetLongitudeOfOrigin();
    if (meridian < area.west - 180) meridian += 360;
    area.west = std::max(area.west, meridian - 4.5);
    area.east = std::min(area.east, meridian + 4.5);
  }
  std::vector<Xyz> points;
  for (int i = 0; i <= 4; ++i) {
    for (int j = 0; j <= 4; ++j) {
      const double longitude = area.west + (area.east - area.west) * i / 4;
      points.push_back({std::remainder(longitude, 360), area.south + (area.north - area.south) * j / 4});
    }
  }
  return points;
}

TEST_F(PrjFile, ConvertsInEverySystemOfTheRegistryThatItCanExpress) {
  for (const int code : All(kExpressible)) {
    SCOPED_TRACE(code);
    const std::string text = EsriWkt(code);
    const auto position = Read(text);
    ASSERT_NE(position, nullptr);
    const auto grid = file_.GetCustomGrid();
    ASSERT_NE(grid->GetAlgorithm(), GridAlgorithm::kNone) << text;
    const auto written = Read(Write(*position));
    const auto untidy = Read(Untidy(text));
    const Proj peer{EpsgProjection(code)};
    for (const Xyz point : PointsOfUse(code, *grid)) {
      SCOPED_TRACE(testing::Message() << point.x << ' ' << point.y);
      const Xyz expected = peer.Forward(point);
      ASSERT_TRUE(std::isfinite(expected.x));
      for (const auto& system : {position, written, untidy}) {
        system->SetGeographic({DegreesToRadians(point.y), DegreesToRadians(point.x)});
        EXPECT_LE(std::hypot(system->GetEasting() - expected.x, system->GetNorthing() - expected.y), 0.01);
        EXPECT_EQ(ErrorOf(*system), "");
        system->SetProjected({expected.x, expected.y});
        EXPECT_LE(Metres(point, system->GetLatitudeDecDeg(), system->GetLongitudeDecDeg()), 0.01);
        EXPECT_EQ(ErrorOf(*system), "");
      }
    }
  }
}

TEST_F(PrjFile, KeepsButDoesNotConvertTheCoordinatesOfSystemsThatItCannotExpress) {
  for (const int code : All(kInexpressible)) {
    SCOPED_TRACE(code);
    const std::string text = EsriWkt(code);
    for (const std::string& form : {text, Untidy(text)}) {
      const auto position = Read(form);
      ASSERT_NE(position, nullptr);
      EXPECT_EQ(position->GetGrid(), GridId::kCustom);
      EXPECT_EQ(file_.GetCustomGrid()->GetAlgorithm(), GridAlgorithm::kNone) << text;
      position->SetProjected({1000, 2000});
      EXPECT_EQ(position->GetNorthing(), 2000);
      position->GetLatitudeRads();
      EXPECT_EQ(ErrorOf(*position), "10003 Unknown algorithm for grid projection");
    }
  }
}

TEST_F(PrjFile, ReadsTheEllipsoidOfGeographicSystems) {
  for (const int code : All(kGeographic)) {
    SCOPED_TRACE(code);
    const std::string text = EsriWkt(code);
    const std::unique_ptr<PJ, decltype(&proj_destroy)> system{
        proj_create(nullptr, ("EPSG:" + std::to_string(code)).c_str()), proj_destroy};
    const std::unique_ptr<PJ, decltype(&proj_destroy)> ellipsoid{proj_get_ellipsoid(nullptr, system.get()),
                                                                 proj_destroy};
    double a = 0, inverse_flattening = 0;
    proj_ellipsoid_get_parameters(nullptr, ellipsoid.get(), &a, nullptr, nullptr, &inverse_flattening);
    for (const std::string& form : {text, Untidy(text), GdalWkt(code, "WKT1")}) {
      const auto position = Read(form);
      ASSERT_NE(position, nullptr);
      EXPECT_EQ(position->GetGrid(), GridId::kNone);
      EXPECT_EQ(position->GetDatum(), DatumId::kCustom);
      const auto datum = position->GetCustomDatum();
      EXPECT_NEAR(datum->GetSemiMajorAxis(), a, 1e-6);
      EXPECT_NEAR(datum->GetE2(), (2 - 1 / inverse_flattening) / inverse_flattening, 1e-15);
    }
  }
}

TEST_F(PrjFile, ReadsTheOlderFormWithAuthoritiesAxesAndShifts) {
  // Transverse Mercator is named alike in both forms, and a shift to WGS 84 there, which older writers put behind the
  // ellipsoid, is not one of ours; the conic is named otherwise, and not taken for ours.
  const struct {
    int code;
    GridAlgorithm algorithm;
  } cases[] = {{32632, GridAlgorithm::kTransverseMercator},
               {27700, GridAlgorithm::kTransverseMercator},
               {31467, GridAlgorithm::kTransverseMercator},
               {2154, GridAlgorithm::kNone}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    std::string text = GdalWkt(c.code, "WKT1");
    EXPECT_THAT(text, testing::HasSubstr("AUTHORITY["));
    text.insert(text.find("]]", text.find("SPHEROID[")) + 2,
                ",TOWGS84[446.448,-125.157,542.06,0.15,0.247,0.842,-20.489]");
    const auto plain = Read(EsriWkt(c.code));
    for (const std::string& form : {text, Untidy(text)}) {
      const auto position = Read(form);
      ASSERT_NE(position, nullptr);
      const auto grid = file_.GetCustomGrid();
      EXPECT_EQ(grid->GetAlgorithm(), c.algorithm);
      EXPECT_FALSE(grid->GetCustomDatum()->GetTransformable());
      if (c.algorithm == GridAlgorithm::kNone) continue;
      plain->SetGeographic({DegreesToRadians(52), DegreesToRadians(grid->GetLongitudeOfOrigin() + 1)});
      position->SetGeographic(plain->GetGeographic());
      EXPECT_NEAR(position->GetEasting(), plain->GetEasting(), 1e-6);
      EXPECT_NEAR(position->GetNorthing(), plain->GetNorthing(), 1e-6);
      EXPECT_EQ(ErrorOf(*position), "");
    }
  }
}

TEST_F(PrjFile, FindsNoSystemInTheNewestForm) {
  // Its elements have other names (PROJCRS, BASEGEOGCRS, GEOGCRS, CONVERSION), and a METHOD names the projection.
  for (const int code : {32632, 2154, 4326}) {
    const std::string text = GdalWkt(code, "WKT2_2019");
    EXPECT_THAT(text, testing::HasSubstr("CRS["));
    EXPECT_EQ(Read(text), nullptr) << text;
  }
}

// Whether a conversion either succeeded with finite numbers or failed.
bool EndsWell(vxPosition& position, double a, double b) {
  return !std::isfinite(a) || !std::isfinite(b) ? position.Failed() : true;
}

TEST_F(PrjFile, ReadsCutAndDamagedRealFilesWithoutFailing) {
  for (const int code : {32632, 2154, 28992, 2056, 27200, 4326}) {
    const std::string text = EsriWkt(code);
    std::vector<std::string> damaged;
    for (size_t at = 0; at < text.size(); ++at) {
      damaged.push_back(text.substr(0, at));
      for (const char c : {'[', ']', '"', ','}) damaged.push_back(text.substr(0, at) + c + text.substr(at + 1));
    }
    for (const std::string& form : damaged) {
      SCOPED_TRACE(form);
      const auto position = Read(form);
      if (!position) continue;
      position->SetGeographic({DegreesToRadians(47), DegreesToRadians(8)});
      EXPECT_TRUE(EndsWell(*position, position->GetEasting(), position->GetNorthing()));
      position->SetProjected({600000, 5200000});
      EXPECT_TRUE(EndsWell(*position, position->GetLatitudeRads(), position->GetLongitudeRads()));
    }
  }
}

}  // namespace
}  // namespace pelorus::test
