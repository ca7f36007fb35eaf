#include "geo/tables/datum_table.h"

#include <cstddef>
#include <iterator>

#include "geo/angle.h"

namespace pelorus {
namespace {

// The rows without a name serve no datum.
constexpr EllipsoidRecord kEllipsoidTable[] = {
    {0, 0},                            // 0
    {6377563.396, 0.00667054},         // 1 Airy 1830
    {6377340.189, 0.00667054015},      // 2 Airy Modified 1849
    {6378135, 0},                      // 3
    {6378160, 0.006694541855},         // 4 Australian National
    {6377397.155, 0.006674372230614},  // 5 Bessel 1841
    {6377397.155, 0},                  // 6
    {6377483.865, 0.00667437223},      // 7
    {6378206.4, 0.006768658},          // 8 Clarke 1866
    {6378249.145, 0.00680351128},      // 9
    {6377276.345, 0.00663784663},      // 10
    {6377304.063, 0.0066378663},       // 11
    {6377301.243, 0.00663784607},      // 12
    {6377295.664, 0},                  // 13
    {6377309.613, 0.00663784607},      // 14
    {6377298.556, 0.00663784663},      // 15
    {6378166, 0},                      // 16
    {6378150, 0},                      // 17
    {6378155, 0.00669342162},          // 18
    {6378160, 0},                      // 19
    {6378140, 0},                      // 20
    {6378137, 0.006694380023011},      // 21 GRS 1980
    {6378200, 0.00669342162},          // 22
    {6378270, 0.00672267002},          // 23
    {6378160, 0.00669460908},          // 24
    {6378388, 0.006722670022},         // 25 International 1924
    {6378157.5, 0},                    // 26
    {6378245, 0.00669342162},          // 27
    {6370997, 0},                      // 28
    {6378136, 0.006694385},            // 29
    {6378160, 0.00669454185},          // 30
    {6378165, 0},                      // 31
    {6378145, 0},                      // 32
    {6378135, 0.00669431778},          // 33 WGS 72
    {6378137, 0.006694379990197},      // 34 WGS 84
    {6378249.2, 0.00680348764},        // 35 Clarke 1880 (IGN)
    {6377492.018, 0.006674373},        // 36 Bessel 1841, modified
};

// From the units in which shifts are published: metres, arc-seconds and parts per million.
constexpr DatumRecord Datum(size_t ellipsoid, double dx = 0, double dy = 0, double dz = 0, double rx = 0, double ry = 0,
                            double rz = 0, double ppm = 0) {
  return {kEllipsoidTable[ellipsoid],
          {dx, dy, dz, ArcSecondsToRadians(rx), ArcSecondsToRadians(ry), ArcSecondsToRadians(rz), ppm / 1e6}};
}

// clang-format off
constexpr DatumRecord kDatumTable[] = {
    Datum(0),  // 0 none
    Datum(34),  // 1 WGS 84
    Datum(21),  // 2 ETRS89
    Datum(1, 375, -111, 431),  // 3 OSGB 1936
    Datum(5, 674.374, 15.056, 405.346),  // 4 CH1903
    Datum(5, 414.1055246174, 41.3265500042, 603.0582474221, -0.8551163377, 2.141317406, -7.022729829, 0),  // 5 RT90
    Datum(2, 482.53, -130.596, 564.557, -1.042, -0.214, -0.631, 8.15),  // 6 Ireland 1965
    Datum(25, -90.7, -106.1, -119.2, 4.09, 0.218, -1.05, 1.37),  // 7 KKJ (Finland)
    Datum(25, -192.986, 13.673, -39.309, -0.4099, -2.9332, 2.6881, 0.43),  // 8 Luxembourg 1930
    Datum(33, 0, 0, 4.5, 0, 0, 0.554, 0.219),  // 9 WGS 72
    Datum(4, -116, -50.47, 141.69, 0.23, 0.39, 0.344, 0.0983),  // 10 AGD84
    Datum(21),  // 11 GDA94
    Datum(5, 577.326, 90.129, 463.919, 5.1366, 1.4742, 5.297, 2.4232),  // 12 MGI (Austria)
    Datum(25, 59.47, -5.04, 187.44, 0.47, -0.1, 1.024, -4.5993),  // 13 NZGD49
    Datum(21),  // 14 NZGD2000
    Datum(35, -168, -60, 320),  // 15 NTF
    Datum(25, -99.1, 53.3, -112.5, 0.419, -0.83, 1.885, -1),  // 16 BD72 (Belgium)
    Datum(25, -89.5, -93.8, -123.1, 0, 0, -0.156, 1.2),  // 17 ED50
    Datum(5, 582, 105, 414, 1.04, 0.35, -3.08, 8.3),  // 18 DHDN
    Datum(21),  // 19 NAD83
    Datum(8, -5, 135, 172),  // 20 NAD27, Alaska
    Datum(8, -9, 161, 179),  // 21 NAD27, eastern United States
    Datum(8, -8, 160, 176),  // 22 NAD27, contiguous United States (mean)
    Datum(8, -8, 159, 175),  // 23 NAD27, western United States
    Datum(5, 565, 49.9, 465.8, -0.409, 0.36, -1.869, 4.08),  // 24 Amersfoort
    Datum(25, -104.1, -49.1, -9.9, 0.971, -2.917, 0.714, -11.68),  // 25 Monte Mario (Rome 1940)
    Datum(36, 278.3, 93, 474.5, 7.889, 0.05, -6.61, 6.21),  // 26 NGO 1948
    Datum(25, -81.0703, -89.3603, -115.7526, 0.48488, 0.02436, 0.41321, -0.540645),  // 27 ED50 (Denmark)
    Datum(0),  // 28 user-defined
    {kEllipsoidTable[5], {571.167, 85.771, 462.677, 2.40758e-05, 7.63582e-06, 2.42455e-05, 3.547e-6}},  // 29 S-JTSK
};
// clang-format on
static_assert(std::size(kDatumTable) == static_cast<size_t>(DatumId::kSJtsk) + 1);

}  // namespace

const DatumRecord& PredefinedDatum(DatumId id) { return kDatumTable[IsKnownDatum(id) ? static_cast<size_t>(id) : 0]; }

}  // namespace pelorus
