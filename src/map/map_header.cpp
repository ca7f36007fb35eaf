/*
 * Decodes a map's chunk into a MapHeader, and turns the coordinate system named there into a
 * position. MapHeader::Read loads at most the longest known form into a buffer and parses it in
 * file order through one ByteReader: the common part first, then the tail that the version calls
 * for. The parsers do not check for the end of the data themselves; Read asks the reader once,
 * after the last of them. They write straight into the header, so after a failure it may be partly
 * filled. MakeTemplate needs only the parsed fields, not the file.
 */
#include "map/map_header.h"

#include <algorithm>

namespace pelorus {
namespace {

// The sizes of the record in its three forms.
constexpr int32_t kCommonSize = 134;
// A model of 4 bytes and six doubles of 8.
constexpr int32_t kPolarSize = kCommonSize + 52;
// ParseVersion2 takes 14 bytes up to the first doubles, then 16 doubles, two single bytes and four
// pairs of four doubles: 14 + 128 + 2 + 128 = 272.
constexpr int32_t kVersion2Size = kCommonSize + 272;

template <class... Doubles>
void ReadDoubles(ByteReader& in, Doubles&... values) {
  ((values = in.F64Le()), ...);
}

void ParseCommon(ByteReader& in, MapHeader& header) {
  header.start = RecordStart::Parse(in);
  header.datum = DatumId{in.I16Le()};
  header.grid = GridId{in.I16Le()};
  header.zone = in.Text(MapHeader::kZoneWidth);
  AffineModel& affine = header.calibration.affine;
  ReadDoubles(in, affine.x0, affine.y0, affine.xx, affine.xy, affine.yx, affine.yy);
  header.calibration.model = CalibrationModel::kAffine;
  header.tile_width = in.I16Le();
  header.tile_height = in.I16Le();
}

void ParsePolar(ByteReader& in, Calibration& calibration) {
  calibration.model = CalibrationModel{in.U32Le()};
  PolarModel& polar = calibration.polar;
  ReadDoubles(in, polar.pole_x, polar.pole_up, polar.x_at_angle_0, polar.y_at_pole, polar.radians_per_x,
              polar.pixels_per_y);
}

void ParseVersion2(ByteReader& in, MapHeader& header) {
  header.calibration.model = CalibrationModel{in.U32Le()};
  CustomSystem& custom = header.custom;
  custom.kind = CustomKind{in.I16Le()};
  custom.algorithm = GridAlgorithm{in.I32Le()};
  in.Skip(4);
  ReadDoubles(in, custom.false_easting, custom.false_northing, custom.origin_longitude, custom.origin_latitude,
              custom.scale_factor, custom.parallel1, custom.parallel2);
  ReadDoubles(in, custom.semi_major_axis, custom.e2, custom.dx, custom.dy, custom.dz, custom.rx, custom.ry, custom.rz,
              custom.scale_difference);
  in.Skip(1);
  header.pairs_in_grid = in.U8() != 0;
  for (CalibrationPair& pair : header.pairs) ReadDoubles(in, pair.pixel.x, pair.pixel.y, pair.world.x, pair.world.y);
}

Ref<vxCustomDatum> MakeDatum(const CustomSystem& custom) {
  auto datum = MakeRef<vxCustomDatum>();
  datum->SetSemiMajorAxis(custom.semi_major_axis);
  datum->SetE2(custom.e2);
  datum->SetDeltaX(custom.dx);
  datum->SetDeltaY(custom.dy);
  datum->SetDeltaZ(custom.dz);
  datum->SetRotX(custom.rx);
  datum->SetRotY(custom.ry);
  datum->SetRotZ(custom.rz);
  // The datum's scale is scale_difference; scale_factor belongs to the grid.
  datum->SetScaleFactor(custom.scale_difference);
  return datum;
}

Ref<vxCustomGrid> MakeGrid(const CustomSystem& custom) {
  auto grid = MakeRef<vxCustomGrid>();
  grid->SetAlgorithm(custom.algorithm);
  grid->SetCustomDatum(MakeDatum(custom));
  grid->SetFalseEasting(custom.false_easting);
  grid->SetFalseNorthing(custom.false_northing);
  grid->SetLongitudeOfOrigin(custom.origin_longitude);
  grid->SetLatitudeOfOrigin(custom.origin_latitude);
  grid->SetScaleFactor(custom.scale_factor);
  grid->SetLatitudeSP1(custom.parallel1);
  grid->SetLatitudeSP2(custom.parallel2);
  return grid;
}

}  // namespace

RecordStart RecordStart::Parse(ByteReader& in) {
  RecordStart start;
  // Braces guarantee evaluation from left to right, so the major number is read first. Arguments
  // in parentheses would not.
  start.version = {in.I16Le(), in.I16Le()};
  in.Skip(6);
  start.name = in.Text(kNameWidth);
  start.id = in.Text(kIdWidth);
  start.width = in.I32Le();
  start.height = in.I32Le();
  return start;
}

bool MapHeader::Read(vxFile& file, vxChunk& chunk) {
  ChunkHeader header;
  if (!chunk.ReadHeader(file, header) || !chunk.CheckBody(file, header, kCommonSize)) return false;
  alignas(4) std::array<uint8_t, kVersion2Size> buffer;
  // A longer body is cut to the known part, so one of 500 bytes gives a record of 406, and
  // SkipBody passes over the rest. A shorter one gives a shorter record.
  const auto record = std::span{buffer}.first(static_cast<size_t>(std::min(header.size, kVersion2Size)));
  if (!chunk.ReadExact(file, record)) return false;

  ByteReader in{record};
  ParseCommon(in, *this);
  if (start.version == kPolarVersion) {
    // Tested before parsing, so that a record that is too short is reported as a bad format and
    // not as an unknown version.
    if (header.size < kPolarSize) return chunk.Fail(errors::kUnknownFormat);
    ParsePolar(in, calibration);
    if (calibration.model != CalibrationModel::kPolar) return chunk.Fail(errors::kUnknownVersion);
  } else if (IsVersion2()) {
    ParseVersion2(in, *this);
  } else if (start.version != kAffineVersion) {
    return chunk.Fail(errors::kUnknownVersion);
  }
  // Catches a version 2 record that ends early. A picture may be 0 pixels wide or high, but a tile
  // may not.
  if (in.Overrun() || start.width < 0 || start.height < 0 || tile_width < 1 || tile_height < 1) {
    return chunk.Fail(errors::kUnknownFormat);
  }
  return chunk.SkipBody(file, header);
}

Ref<vxPosition> MapHeader::MakeTemplate() const {
  auto position = MakeRef<vxPosition>();
  // The most specific system wins: a custom one, then the grid, then the datum. The custom fields
  // count in version 2 only. A version 2 header that names nothing still gets a plain position,
  // where an older one gets null.
  if (IsVersion2() && custom.kind == CustomKind::kDatum) {
    position->SetCustomDatum(MakeDatum(custom));
  } else if (IsVersion2() && custom.kind == CustomKind::kGridAndDatum) {
    position->SetCustomGrid(MakeGrid(custom));
  } else if (grid != GridId::kNone) {
    position->SetGrid(grid);
    if (position->Failed()) return nullptr;
    position->SetZone(vxString::FromBytes(zone).get());
  } else if (datum != DatumId::kNone) {
    position->SetDatum(datum);
    if (position->Failed()) return nullptr;
  } else if (!IsVersion2()) {
    return nullptr;
  }
  return position;
}

}  // namespace pelorus
