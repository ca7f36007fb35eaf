/*
 * Pairs a grid's parameters with the datum they rest on. The id in the record decides which datum
 * counts: a predefined one or, for kCustom, the object. Choosing a predefined id leaves the object
 * in place, so it counts again once the id returns to kCustom.
 */
#include "geo/custom_grid.h"

#include "geo/tables/datum_table.h"

namespace pelorus {

vxCustomGrid::vxCustomGrid(const GridRecord& record, Ref<vxCustomDatum> datum)
    : record_{record}, datum_{std::move(datum)} {
  record_.datum = DatumId::kCustom;
}

vxCustomGrid::vxCustomGrid(const vxCustomGrid& source)
    : ParameterSet{},
      record_{source.record_},
      datum_{source.datum_ ? MakeRef<vxCustomDatum>(*source.datum_) : nullptr} {}

const DatumRecord& vxCustomGrid::DatumInUse() const {
  return record_.datum == DatumId::kCustom && datum_ ? datum_->Record() : PredefinedDatum(record_.datum);
}

void vxCustomGrid::SetDatum(DatumId id) {
  if (IsKnownDatum(id)) {
    Store(record_.datum, id);
  } else {
    Fail(errors::kUnknownDatum);
  }
}

Ref<vxCustomDatum> vxCustomGrid::GetCustomDatum() {
  if (!datum_) datum_ = MakeRef<vxCustomDatum>();
  return Cleared(datum_);
}

void vxCustomGrid::SetCustomDatum(Ref<vxCustomDatum> datum) {
  Store(datum_, std::move(datum));
  record_.datum = DatumId::kCustom;
}

bool vxCustomGrid::IsEqual(const vxCustomGrid* other) {
  ClearError();
  if (!other || record_ != other->record_) return false;
  // The records are equal, so both name the same id, and a predefined one needs no further
  // comparison.
  return record_.datum != DatumId::kCustom || (datum_ && datum_->Record() == other->DatumInUse());
}

}  // namespace pelorus
