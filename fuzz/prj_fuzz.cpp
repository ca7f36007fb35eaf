// Projection files, through to conversions and to writing them again. The input is the text of a .prj.
#include <cmath>

#include "fuzz/support/input.h"
#include "fuzz/support/target.h"
#include "support/positions.h"
#include "support/shapes.h"

namespace pelorus::test {
namespace {

// The system of the .prj that lies beside a shapefile.
Owned<PelorusPosition> ReadSystem(const std::filesystem::path& shp) {
  // The opened file is a temporary that goes at the end of this statement; the system lives on in
  // the result, which may hold null.
  return {ShapeFile_GetDatumGridTemplate(OpenShapeFile(shp)), Position_Delete};
}

// Returns the text.
std::string WriteSystem(const std::filesystem::path& shp, PelorusPosition* system) {
  const Owned file = OpenShapeFile(shp, PELORUS_SHAPEFILE_CREATE);
  ShapeFile_SetDatumGridTemplate(file, system);
  ShapeFile_WriteProjection(file);
  // The text is read back while the file is still open. A failed write gives an empty string,
  // which TryInput takes as nothing to read again.
  return ErrorOf(file).empty() ? ReadWholeFile(std::filesystem::path{shp}.replace_extension(".prj")) : "";
}

// Whether the getter succeeded.
bool Gives(double (*getter)(PelorusPosition*), PelorusPosition* position) {
  // The getter must run before the error is asked for, since the error number belongs to the last
  // call. A failed conversion still returns a number, so finiteness is required only without an
  // error.
  const double value = getter(position);
  if (Error_ErrNum(position) != 0) return false;
  Require(std::isfinite(value), "a conversion gives a finite number or an error");
  return true;
}

bool GivesDegrees(PelorusPosition* position) { return Gives(Latitude, position) && Gives(Longitude, position); }
bool GivesMetres(PelorusPosition* position) { return Gives(Easting, position) && Gives(Northing, position); }

// Into the grid and out of it, from and to WGS 84, and along the ground. Returns whether the system is of any use.
bool Convert(PelorusPosition* system, double latitude, double longitude) {
  const Owned position{Position_Copy(system), Position_Delete};
  SetLatLon(position, latitude, longitude);
  const bool projected = GivesMetres(position);
  // Setting grid coordinates makes the next reading of degrees run the inverse projection.
  SetEastNorth(position, Easting(position) + 1000, Northing(position) - 1000);
  // GivesDegrees stands first so that the way back is tried even when the way in failed.
  const bool usable = GivesDegrees(position) && projected;

  const Owned fix = PositionAt(latitude, longitude);
  for (const int32_t method : {PELORUS_DISTANCE_GREAT_CIRCLE, PELORUS_DISTANCE_GRID}) {
    double distance = 0, bearing = 0;
    Position_Distance(position, fix, method, &distance);
    Position_Bearing(position, fix, method, &bearing);
    // Moves by what was just measured, so the second method starts from where the first one ended.
    Position_Move(position, &distance, &bearing, method);
  }
  Position_MakeSameDatum(position, fix);
  if (Error_ErrNum(position) == 0) GivesDegrees(position);
  Position_MakeSameGrid(fix, system);
  if (Error_ErrNum(fix) == 0) GivesMetres(fix);
  // Without a grid there are no metres and usable stays false, yet such a system is sound: the
  // seed with PELORUS_GRID_NONE relies on this.
  return usable || Position_GetGrid(system) == PELORUS_GRID_NONE;
}

}  // namespace

bool TryInput(std::string_view input) {
  WriteShapefile(InputFolder() / "in.shp", PELORUS_SHAPE_POINT, {});
  WriteWholeFile(InputFolder() / "in.prj", input);
  const Owned system = ReadSystem(InputFolder() / "in.shp");
  if (!system.get()) return false;

  bool usable = false;
  for (const Vertex& place : Vertices{{8, 50}, {173, -41}, {0, 0}, {-180, 90}}) {
    // Unlike ||, |= still calls Convert after a success, so all four places are tried. The vertex
    // {173, -41} becomes latitude -41, longitude 173.
    usable |= Convert(system, place.y, place.x);
  }
  if (!WriteSystem(InputFolder() / "out.shp", system).empty()) ReadSystem(InputFolder() / "out.shp");
  return usable;
}

std::vector<std::string> MakeSeeds() {
  std::vector<std::string> seeds{
      std::string{kWgs84Prj},
      R"(PROJCS["LV03",)" + std::string{kWgs84Prj} +
          R"(,PROJECTION["Hotine_Oblique_Mercator_Azimuth_Center"],PARAMETER["Azimuth",90],)"
          R"(PARAMETER["Longitude_Of_Center",7.44],PARAMETER["Latitude_Of_Center",4.695e1],UNIT["Meter",1.0],)"
          R"(AXIS["X",EAST],AUTHORITY("EPSG","21781")])",
  };
  for (const int grid : {PELORUS_GRID_NONE, PELORUS_GRID_BRITISH, PELORUS_GRID_SWISS_LV03, PELORUS_GRID_NZMG,
                         PELORUS_GRID_FRANCE_93, PELORUS_GRID_DUTCH_RD, PELORUS_GRID_RT90}) {
    // Each turn overwrites the same seed.shp, which is harmless because WriteSystem has already
    // returned the text as a string.
    seeds.push_back(WriteSystem(InputFolder() / "seed.shp", NewPosition(PELORUS_DATUM_DHDN, grid)));
  }
  return seeds;
}

}  // namespace pelorus::test
