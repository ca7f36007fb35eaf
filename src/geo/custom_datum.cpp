/*
 * Keeps the inverse flattening in step with e2, and makes a missing name on request.
 */
#include "geo/custom_datum.h"

namespace pelorus {
namespace {

constexpr Error kZeroInverseFlattening{ErrorCode::kOutOfRange, "Inverse Flattering must be > 0"};

}  // namespace

vxCustomDatum::vxCustomDatum(const vxCustomDatum& source)
    : ParameterSet{}, record_{source.record_}, inverse_flattening_{source.inverse_flattening_}, name_{source.name_} {}

double vxCustomDatum::GetInverseFlattening() {
  const double e2 = GetE2();
  // Solves e2 = 1 - (1 - f)^2 for 1 / f. An e2 of 0 would divide by zero.
  return e2 != 0 ? 1 / (1 - std::sqrt(1 - e2)) : inverse_flattening_;
}

void vxCustomDatum::SetInverseFlattening(double inverse_flattening) {
  if (inverse_flattening == 0) {
    Fail(kZeroInverseFlattening);
    return;
  }
  const double f = 1 / inverse_flattening;
  // This is 2f - f^2 with its sign turned, which SetE2 drops: 298.257 gives e2 of about 0.0066944.
  SetE2(f * f - 2 * f);
  inverse_flattening_ = inverse_flattening;
}

Ref<vxString> vxCustomDatum::GetName() {
  if (!name_) name_ = MakeRef<vxString>("");
  return Cleared(name_);
}

void vxCustomDatum::SetName(Ref<vxString> name) { Store(name_, std::move(name)); }

}  // namespace pelorus
