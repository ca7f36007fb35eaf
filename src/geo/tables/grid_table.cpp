#include "geo/tables/grid_table.h"

#include <cstddef>
#include <iterator>

#include "geo/tables/grid_row.h"

namespace pelorus {
namespace {

using namespace grid_rows;
using enum DatumId;

// clang-format off
constexpr GridRecord kGridTable[] = {
    {},                                                                         // 0 no grid
    Transverse(kWgs84, 500000, 0, 3, 0, 0.9996),                                // 1 UTM north
    Transverse(kWgs84, 500000, 10000000, 3, 0, 0.9996),                         // 2 UTM south
    Transverse(kOsgb36, 400000, -100000, -2, 49, 0.9996012717),                 // 3 British National Grid
    Transverse(kIreland1965, 200000, 250000, -8, 53.5, 1.000035),               // 4 Irish Grid
    Transverse(kEtrs89, 600000, 750000, -8, 53.5, 0.99982),                     // 5 Irish Transverse Mercator
    Transverse(kRt90, 1500000, 0, 15.8082777778, 0, 1),                         // 6 RT90 2.5 gon V
    GridRow(kCh1903, GridAlgorithm::kObliqueMercator, 600000, 200000, 7.4395833333, 46.9524055556, 1),  // 7 Swiss LV03
    // 8 Swiss LV95
    GridRow(kCh1903, GridAlgorithm::kObliqueMercator, 2600000, 1200000, 7.4395833333, 46.9524055556, 1),
    Transverse(kKkj, 1500000, 0, 21, 0, 1),                                     // 9 KKJ zone 1
    Transverse(kKkj, 2500000, 0, 24, 0, 1),                                     // 10 KKJ zone 2
    Transverse(kKkj, 3500000, 0, 27, 0, 1),                                     // 11 KKJ zone 3
    Transverse(kKkj, 4500000, 0, 30, 0, 1),                                     // 12 KKJ zone 4
    Transverse(kEtrs89, 500000, 0, 3, 0, 0.9996),                               // 13 UTM north
    Transverse(kLuxembourg, 80000, 100000, 6.1666666667, 49.8333333333, 1),     // 14 Luxembourg Gauss
    Transverse(kAgd84, 500000, 10000000, 3, 0, 0.9996),                         // 15 UTM south
    Transverse(kGda94, 500000, 10000000, 3, 0, 0.9996),                         // 16 UTM south
    Transverse(kMgi, 150000, -5000000, 10.3333333333, 0, 1),                    // 17 Austrian Gauss-Kruger M28
    Transverse(kMgi, 450000, -5000000, 13.3333333333, 0, 1),                    // 18 Austrian Gauss-Kruger M31
    Transverse(kMgi, 750000, -5000000, 16.3333333333, 0, 1),                    // 19 Austrian Gauss-Kruger M34
    Transverse(kNzgd2000, 1600000, 10000000, 173, 0, 0.9996),                   // 20 New Zealand Transverse Mercator
    {kNzgd49, GridAlgorithm::kNewZealandMapGrid},                               // 21 New Zealand Map Grid
    // 22 Belgian Lambert 72
    GridRow(kBd72, GridAlgorithm::kLambertBelgium, 150000.01, 5400088.44, 4.3569397222, 90,
            0.9998774, 49.8333333333, 51.1666666667),
    Lambert(kNtf, 600000, 200000, 2.3372291667, 49.5, 48.5985227778, 50.3959116667),  // 23 French Lambert zone I
    Lambert(kNtf, 600000, 200000, 2.3372291667, 46.8, 45.8989188889, 47.6960144444),  // 24 French Lambert zone II
    Lambert(kNtf, 600000, 200000, 2.3372291667, 44.1, 43.1992913889, 44.9960938889),  // 25 French Lambert zone III
    // 26 French Lambert zone IV
    Lambert(kNtf, 234.358, 185861.369, 2.3372291667, 42.165, 41.5603877778, 42.7676633333),
    Lambert(kEtrs89, 700000, 6600000, 3, 46.5, 44, 49),                         // 27 French Lambert 93
    Transverse(kEd50, 500000, 0, 3, 0, 0.9996),                                 // 28 UTM north
    Transverse(kDhdn, 500000, 0, 0, 0, 1),                                      // 29 Gauss-Kruger, 3-degree zones
    {},                                                                         // 30 US State Plane 1927
    {kNad83},                                                                   // 31 US State Plane 1983
    Transverse(kNad27Conus, 500000, 0, 3, 0, 0.9996),                           // 32 UTM north
    Transverse(kNad83, 500000, 0, 3, 0, 0.9996),                                // 33 UTM north
    // 34 Dutch RD
    GridRow(kAmersfoort, GridAlgorithm::kDoubleStereographic, 155000, 463000, 5.3876388889, 52.1561605556, 0.9999079),
    Transverse(kRome1940, 1500000, 0, 9, 0, 0.9996),                            // 35 Italian Gauss-Boaga, west zone
    Transverse(kRome1940, 2520000, 0, 15, 0, 0.9996),                           // 36 Italian Gauss-Boaga, east zone
    Transverse(kNgo1948, 0, 0, 6.05625, 58, 1),                                 // 37 NGO 1948 axis I
    Transverse(kNgo1948, 0, 0, 8.3895833333, 58, 1),                            // 38 NGO 1948 axis II
    Transverse(kNgo1948, 0, 0, 10.7229166667, 58, 1),                           // 39 NGO 1948 axis III
    Transverse(kNgo1948, 0, 0, 13.2229166667, 58, 1),                           // 40 NGO 1948 axis IV
    Transverse(kNgo1948, 0, 0, 16.8895833333, 58, 1),                           // 41 NGO 1948 axis V
    Transverse(kNgo1948, 0, 0, 20.8895833333, 58, 1),                           // 42 NGO 1948 axis VI
    Transverse(kNgo1948, 0, 0, 24.8895833333, 58, 1),                           // 43 NGO 1948 axis VII
    Transverse(kNgo1948, 0, 0, 29.05625, 58, 1),                                // 44 NGO 1948 axis VIII
    // 45 French Lambert zone II extended
    Lambert(kNtf, 600000, 2200000, 2.3372291667, 46.8, 45.8989188889, 47.6960144444),
    Lambert(kNtf, 600000, 600000, 2.3372291667, 47, 45, 49),                    // 46 French Lambert, whole country
    Transverse(kEd50Denmark, 500000, 0, 3, 0, 0.9996),                          // 47 UTM north
    {kEd50Denmark, GridAlgorithm::kDanishSystem34},                             // 48 Danish System 34
    {kEd50Denmark, GridAlgorithm::kDanishSystem45},                             // 49 Danish System 45
    Transverse(kEtrs89, 118467.6688, -6366206.3789, 15.80316, 0, 1.00000496),   // 50 a local Swedish grid
    Transverse(kRt90, 1500000, 0, 13.5582777778, 0, 1),                         // 51 RT90 5 gon V
    {},                                                                         // 52 user-defined
    {kSJtsk, GridAlgorithm::kKrovak},                                           // 53 Krovak
};
// clang-format on
static_assert(std::size(kGridTable) == static_cast<size_t>(GridId::kKrovak) + 1);

}  // namespace

const GridRecord& PredefinedGrid(GridId id) { return kGridTable[IsKnownGrid(id) ? static_cast<size_t>(id) : 0]; }

}  // namespace pelorus
