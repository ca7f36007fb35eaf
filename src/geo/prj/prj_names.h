// The names that the reader and the writer of projection files share.
#pragma once

#include <string_view>

#include "geo/custom_grid.h"

namespace pelorus::prj {

// The writer puts this name into the METHOD element, and the reader takes the shift values under
// no other. The coordinate frame method has the same seven parameters but turns the opposite way,
// so its rotations would be applied with the wrong sign.
inline constexpr std::string_view kShiftMethod = "Position_Vector";

struct ProjectionName {
  GridAlgorithm algorithm;
  std::string_view name;
};

// An algorithm stands here once: the writer adds a name for every row that matches, so a second
// row would put two names into one PROJECTION element.
inline constexpr ProjectionName kProjectionNames[] = {
    {GridAlgorithm::kGaussKruger, "Gauss_Kruger"},
    {GridAlgorithm::kObliqueMercator, "Hotine_Oblique_Mercator_Azimuth_Center"},
    {GridAlgorithm::kTransverseMercator, "Transverse_Mercator"},
    {GridAlgorithm::kNewZealandMapGrid, "New_Zealand_Map_Grid"},
    {GridAlgorithm::kLambert, "Lambert_Conformal_Conic"},
    {GridAlgorithm::kDoubleStereographic, "Double_Stereographic"},
};

// Which of the file's units a parameter is in.
enum class Unit { kNone, kLinear, kAngular };

// One row serves both directions. The reader converts from the file's unit and calls set; the
// writer puts out what get returns, unconverted.
template <class Owner>
struct Parameter {
  std::string_view name;
  Unit unit;
  double (Owner::*get)();
  void (Owner::*set)(double);
};

// Both lists are in the order of writing.
inline constexpr Parameter<vxCustomDatum> kShiftParameters[] = {
    {"X_Axis_Translation", Unit::kLinear, &vxCustomDatum::GetDeltaX, &vxCustomDatum::SetDeltaX},
    {"Y_Axis_Translation", Unit::kLinear, &vxCustomDatum::GetDeltaY, &vxCustomDatum::SetDeltaY},
    {"Z_Axis_Translation", Unit::kLinear, &vxCustomDatum::GetDeltaZ, &vxCustomDatum::SetDeltaZ},
    {"X_Axis_Rotation", Unit::kNone, &vxCustomDatum::GetRotX, &vxCustomDatum::SetRotX},
    {"Y_Axis_Rotation", Unit::kNone, &vxCustomDatum::GetRotY, &vxCustomDatum::SetRotY},
    {"Z_Axis_Rotation", Unit::kNone, &vxCustomDatum::GetRotZ, &vxCustomDatum::SetRotZ},
    {"Scale_Difference", Unit::kNone, &vxCustomDatum::GetScaleFactor, &vxCustomDatum::SetScaleFactor},
};

// The reader's aliases are tied to these names by an exact comparison, so a name changed here must
// change there too. The writer puts out all seven, whatever the algorithm.
inline constexpr Parameter<vxCustomGrid> kGridParameters[] = {
    {"False_Easting", Unit::kLinear, &vxCustomGrid::GetFalseEasting, &vxCustomGrid::SetFalseEasting},
    {"False_Northing", Unit::kLinear, &vxCustomGrid::GetFalseNorthing, &vxCustomGrid::SetFalseNorthing},
    {"Longitude_Of_Origin", Unit::kAngular, &vxCustomGrid::GetLongitudeOfOrigin, &vxCustomGrid::SetLongitudeOfOrigin},
    {"Latitude_Of_Origin", Unit::kAngular, &vxCustomGrid::GetLatitudeOfOrigin, &vxCustomGrid::SetLatitudeOfOrigin},
    {"Standard_Parallel_1", Unit::kAngular, &vxCustomGrid::GetLatitudeSP1, &vxCustomGrid::SetLatitudeSP1},
    {"Standard_Parallel_2", Unit::kAngular, &vxCustomGrid::GetLatitudeSP2, &vxCustomGrid::SetLatitudeSP2},
    {"Scale_Factor", Unit::kNone, &vxCustomGrid::GetScaleFactor, &vxCustomGrid::SetScaleFactor},
};

}  // namespace pelorus::prj
