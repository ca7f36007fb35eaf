// PROJ as an oracle for coordinates, and GDAL as a writer of projection files.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct PJconsts;

namespace pelorus::test {

// Longitude and latitude in degrees, or easting and northing in metres; and a height.
struct Xyz {
  double x = 0, y = 0, z = 0;
};

// One operation of PROJ. The constructor throws when PROJ refuses the definition.
//   Proj{"+proj=utm +zone=32 +ellps=WGS84"}.Forward({11, 48})
class Proj {
 public:
  explicit Proj(const std::string& definition);

  // Infinite where PROJ fails.
  Xyz Forward(Xyz point) const;
  Xyz Inverse(Xyz point) const;

  // For calls of PROJ's own.
  PJconsts* get() const { return operation_.get(); }

 private:
  std::shared_ptr<PJconsts> operation_;
};

// In degrees. East is larger than west, also for an area across 180 degrees.
struct Area {
  double west, south, east, north;
};

// Of a projected system in the EPSG registry: its projection on its own datum, for Proj; and its area of use.
std::string EpsgProjection(int code);
Area EpsgArea(int code);

// The codes from first to last of the systems that the registry has and still recommends.
std::vector<int> EpsgCodes(int first, int last);

// A system of the registry as GDAL writes it into a .prj file, in ESRI's form.
std::string EsriWkt(int code);
// In another of GDAL's forms, such as "WKT1" (with AUTHORITY, AXIS and TOWGS84 elements) or "WKT2_2019".
std::string GdalWkt(int code, const std::string& format);

// The entry of PROJ's file "nad27" or "nad83" for a state-plane zone, without its ellipsoid; empty when there is none.
std::string StatePlaneProjection(const std::string& file, int zone);

}  // namespace pelorus::test
