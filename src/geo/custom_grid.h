// A grid that the application or a file describes.
#pragma once

#include "geo/custom_datum.h"

namespace pelorus {

// A projection and its parameters, on a predefined datum or on one of its own. It starts as a Transverse Mercator of
// scale 1 on an empty datum of its own. Only the datum id is checked when it is set.
class vxCustomGrid final : public ParameterSet {
 public:
  vxCustomGrid() = default;
  // The record's parameters on the given datum, whichever the record names. A state-plane zone keeps its code, which
  // chooses the formulas of the Alaska panhandle.
  vxCustomGrid(const GridRecord& record, Ref<vxCustomDatum> datum);
  // The copy has a datum object of its own.
  vxCustomGrid(const vxCustomGrid& source);

  const GridRecord& Record() const { return record_; }
  // The values of the datum in use, predefined or not.
  const DatumRecord& DatumInUse() const;

  DatumId GetDatum() { return Cleared(record_.datum); }
  void SetDatum(DatumId id);

  // The object is shared, not copied, and is never null. Setting it makes the datum id kCustom.
  Ref<vxCustomDatum> GetCustomDatum();
  void SetCustomDatum(Ref<vxCustomDatum> datum);

  GridAlgorithm GetAlgorithm() { return Cleared(record_.algorithm); }
  void SetAlgorithm(GridAlgorithm algorithm) { Store(record_.algorithm, algorithm); }

  double GetFalseEasting() { return Cleared(record_.false_easting); }
  void SetFalseEasting(double metres) { Store(record_.false_easting, metres); }
  double GetFalseNorthing() { return Cleared(record_.false_northing); }
  void SetFalseNorthing(double metres) { Store(record_.false_northing, metres); }
  double GetScaleFactor() { return Cleared(record_.scale_factor); }
  void SetScaleFactor(double factor) { Store(record_.scale_factor, factor); }

  // Decimal degrees. SP1 and SP2 are the standard parallels.
  double GetLongitudeOfOrigin() { return Cleared(RadiansToDegrees(record_.origin_longitude)); }
  void SetLongitudeOfOrigin(double degrees) { Store(record_.origin_longitude, ParameterToRadians(degrees)); }
  double GetLatitudeOfOrigin() { return Cleared(RadiansToDegrees(record_.origin_latitude)); }
  void SetLatitudeOfOrigin(double degrees) { Store(record_.origin_latitude, ParameterToRadians(degrees)); }
  double GetLatitudeSP1() { return Cleared(RadiansToDegrees(record_.parallel1)); }
  void SetLatitudeSP1(double degrees) { Store(record_.parallel1, ParameterToRadians(degrees)); }
  double GetLatitudeSP2() { return Cleared(RadiansToDegrees(record_.parallel2)); }
  void SetLatitudeSP2(double degrees) { Store(record_.parallel2, ParameterToRadians(degrees)); }

  double GetLongitudeOfOriginRads() { return Cleared(record_.origin_longitude); }
  void SetLongitudeOfOriginRads(double radians) { Store(record_.origin_longitude, radians); }
  double GetLatitudeOfOriginRads() { return Cleared(record_.origin_latitude); }
  void SetLatitudeOfOriginRads(double radians) { Store(record_.origin_latitude, radians); }
  double GetLatitudeSP1Rads() { return Cleared(record_.parallel1); }
  void SetLatitudeSP1Rads(double radians) { Store(record_.parallel1, radians); }
  double GetLatitudeSP2Rads() { return Cleared(record_.parallel2); }
  void SetLatitudeSP2Rads(double radians) { Store(record_.parallel2, radians); }

  // By exact values; the datum objects count only while they are in use. False for null.
  bool IsEqual(const vxCustomGrid* other);

 private:
  GridRecord record_{.datum = DatumId::kCustom, .algorithm = GridAlgorithm::kTransverseMercator, .scale_factor = 1};
  Ref<vxCustomDatum> datum_ = MakeRef<vxCustomDatum>();  // Null stands for an empty one, made on request.
};

}  // namespace pelorus
