// Projection files as GDAL writes them.
#include <cmath>

#include "prj_fixture.h"
#include "support/peers/proj.h"

namespace pelorus::test {
namespace {

TEST_F(PrjFile, ConvertsWithinTheSystemsThatGdalWrites) {
  // Transverse Mercator under both names, Swiss, New Zealand, stereographic, and Lambert: northern, southern, with one
  // parallel, and with its origin at the pole.
  for (const int code : {32632, 32756, 31467, 2056, 27200, 28992, 2154, 3112, 24200, 31370}) {
    SCOPED_TRACE(code);
    const auto position = Read(EsriWkt(code));
    const Area area = EpsgArea(code);
    const Proj peer{EpsgProjection(code)};
    for (const Xyz point : {Xyz{area.west, area.south}, Xyz{area.east, area.north}}) {
      const Xyz expected = peer.Forward(point);
      position->SetGeographic({DegreesToRadians(point.y), DegreesToRadians(point.x)});
      EXPECT_LE(std::hypot(position->GetEasting() - expected.x, position->GetNorthing() - expected.y), 0.01);
      EXPECT_EQ(ErrorOf(*position), "");
      position->SetProjected({expected.x, expected.y});
      EXPECT_NEAR(position->GetLatitudeDecDeg(), point.y, 6e-8);
      EXPECT_NEAR(position->GetLongitudeDecDeg(), point.x, 6e-8);
      EXPECT_EQ(ErrorOf(*position), "");
    }
  }
}

TEST_F(PrjFile, RefusesToConvertTheSystemsThatItCannotExpress) {
  // Mercator, Krovak, feet, grads from Paris, the meridian of Oslo, and oblique Mercators with a slant or a scale.
  for (const int code : {3857, 5514, 2263, 27572, 27391, 29873, 23700}) {
    EXPECT_EQ(Read(EsriWkt(code))->GetCustomGrid()->GetAlgorithm(), GridAlgorithm::kNone) << code;
  }
}

}  // namespace
}  // namespace pelorus::test
