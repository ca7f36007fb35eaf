// Calibrating a map afresh, in memory only.
#include <algorithm>

#include "map/map.h"
#include "map/world.h"

namespace pelorus {
namespace {

constexpr Error kNoFirstPair{ErrorCode::kInvalidArgument, "First Position or Point may not be NULL"};
constexpr Error kIncompletePair{ErrorCode::kInvalidArgument, "Position or Point may not be NULL"};
constexpr Error kBadWorldFile{ErrorCode::kInvalidArgument, "Bad data in world file"};

CustomKind CustomKindOf(vxPosition& system) {
  // The grid is asked first, because kGridAndDatum covers the datum as well.
  if (system.GetGrid() == GridId::kCustom) return CustomKind::kGridAndDatum;
  return system.GetDatum() == DatumId::kCustom ? CustomKind::kDatum : CustomKind::kNone;
}

// The middle longitude of a geographic calibration that reaches past 180 degrees, east or west.
std::optional<double> TurnCentre(std::span<const CalibrationPair> pairs, vxPosition& system) {
  // With a grid the world coordinates are metres, to which the limits of longitude do not apply.
  if (system.GetGrid() != GridId::kNone || pairs.empty()) return std::nullopt;
  double west = pairs.front().world.x, east = west;
  for (const CalibrationPair& pair : pairs) {
    west = std::min(west, pair.world.x);
    east = std::max(east, pair.world.x);
  }
  // Exactly 180 degrees is still ordinary. Pairs at 170 and 190 degrees reach past it and give a
  // centre of 180.
  if (west >= -kPi && east <= kPi) return std::nullopt;
  return (west + east) / 2;
}

}  // namespace

void vxMap::SetScale(vxPosition* position1, const vxPoint* point1, vxPosition* position2, const vxPoint* point2,
                     vxPosition* position3, const vxPoint* point3) {
  ClearError();
  if (!position1 || !point1) return void(Fail(kNoFirstPair));
  const Guard guard{ObjectLock()};
  std::array<CalibrationPair, 3> pairs;
  if (!Measure(std::array<Reference, 3>{{{position1, point1}, {position2, point2}, {position3, point3}}}, pairs))
    return;
  // Counts the leading complete pairs. If the second is missing, a complete third is left out of
  // the fit, and the count is 1.
  Calibrate(pairs, !position2 || !point2 ? 1 : !position3 || !point3 ? 2 : 3, *position1);
}

void vxMap::SetScaleInWorld(std::span<const CalibrationPair> pairs, vxPosition& system) {
  ClearError();
  const Guard guard{ObjectLock()};
  Calibrate(pairs, pairs.size(), system);
}

void vxMap::Calibrate(std::span<const CalibrationPair> pairs, size_t count, vxPosition& system) {
  // Everything up to Recalibrate happens on this copy, so a failed fit returns with the map as it
  // was.
  MapHeader header = GetHeader();
  // The caller's span may be longer than the header's four places.
  std::ranges::copy(pairs.first(std::min(pairs.size(), header.pairs.size())), header.pairs.begin());
  const auto fit = FitAffine(pairs.first(count));
  if (const Error* error = std::get_if<Error>(&fit)) return void(Fail(*error));

  header.calibration.model = CalibrationModel::kAffine;
  header.calibration.affine = std::get<AffineModel>(fit);
  header.custom.kind = CustomKindOf(system);
  // MakeTemplate heeds the custom kind in version 2 only, so a custom system needs that version.
  // With an ordinary one, a version 2 header keeps its version, and a polar 1.1 goes back to 1.0.
  if (header.custom.kind != CustomKind::kNone) header.start.version = MapHeader::kCustomVersion;
  if (!header.IsVersion2()) header.start.version = MapHeader::kAffineVersion;
  header.zone = system.GetZone()->View();
  Recalibrate(std::move(header), system, TurnCentre(pairs.first(count), system));
  scaled_ = true;
}

void vxMap::SetScalePolar(vxPosition* position1, const vxPoint* point1, vxPosition* position2, const vxPoint* point2,
                          vxPosition* position3, const vxPoint* point3, vxPosition* position4, const vxPoint* point4) {
  ClearError();
  const std::array<Reference, 4> references{
      {{position1, point1}, {position2, point2}, {position3, point3}, {position4, point4}}};
  // All four are checked before Measure, which converts the positions in place, so an incomplete
  // call leaves them untouched.
  for (const Reference& reference : references) {
    if (!reference.position || !reference.point) return void(Fail(kIncompletePair));
  }
  const Guard guard{ObjectLock()};
  MapHeader header = GetHeader();
  if (!Measure(references, header.pairs)) return;
  // FitPolar wants rows measured upwards, so row 300 becomes -300. Subtracting from 0 keeps row 0
  // at plain 0, where a minus sign would give -0. The header stores the pairs in this form.
  for (CalibrationPair& pair : header.pairs) pair.pixel.y = 0 - pair.pixel.y;
  const auto fit = FitPolar(header.pairs);
  if (const Error* error = std::get_if<Error>(&fit)) return void(Fail(*error));

  header.calibration.model = CalibrationModel::kPolar;
  header.calibration.polar = std::get<PolarModel>(fit);
  if (!header.IsVersion2()) header.start.version = MapHeader::kPolarVersion;
  header.zone.clear();
  Recalibrate(std::move(header), *position1);
}

bool vxMap::Measure(std::span<const Reference> references, std::span<CalibrationPair> pairs) {
  for (size_t i = 0; i < references.size(); ++i) {
    const auto [position, point] = references[i];
    // An incomplete pair becomes zeros and keeps its place, so pairs and references stay in step.
    pairs[i] = {};
    if (!position || !point) continue;
    // The first position sets the system for all, so it must not be null; both callers see to
    // that.
    pairs[i] = {{1.0 * point->GetX(), 1.0 * point->GetY()}, ToWorld(*position, *references[0].position)};
    if (m_copy_err(position)) return false;
  }
  return true;
}

void vxMap::Recalibrate(MapHeader header, vxPosition& system, std::optional<double> turn_centre) {
  header.grid = system.GetGrid();
  header.pairs_in_grid = header.grid != GridId::kNone;
  // A grid stands for the whole system, so the datum is named only without one.
  header.datum = header.pairs_in_grid ? DatumId::kNone : system.GetDatum();
  // A copy, so that the caller can go on using the position.
  template_ = system.Copy();
  template_->MakeSameGrid(&system);  // Fixes the zone.

  const Guard guard{lock_};
  // SetName needs only lock_, so another thread may have renamed the map since `header` was
  // copied. Taking the name again under the lock keeps that change.
  header.start.name = header_.start.name;
  turn_centre_ = turn_centre;
  header_ = std::move(header);
  zone_ = nullptr;
  // Comes last, because it is given only the view's zoom and rotation and has to find the new
  // calibration in the members set above.
  UpdateTransform(transform_.Zoom(), transform_.Rotation());
}

std::optional<WorldFile> vxMap::ReadWorldFile(const vxString* file_name) {
  vxFile file{file_name};
  std::array<double, 6> lines{};
  for (double& value : lines) {
    const Ref<vxString> line = file.Failed() ? nullptr : file.ReadLine();
    // Covers both a file that did not open and a line that could not be read; the file's own error
    // is passed on.
    if (file.Failed()) {
      m_copy_err(&file);
      return std::nullopt;
    }
    if (!line) {
      // Zeros make the test below refuse a file that ends early. Otherwise one with only four
      // lines would pass, with its origin at (0, 0).
      lines = {};
      break;
    }
    value = line->ToDouble();
  }
  // The file's order is xx, yx, xy, yy, x0, y0, while WorldFile begins with the origin.
  if (lines[0] != 0 && lines[3] != 0) return WorldFile{lines[4], lines[5], lines[1], lines[2], lines[0], lines[3]};
  Fail(kBadWorldFile);
  return std::nullopt;
}

}  // namespace pelorus
