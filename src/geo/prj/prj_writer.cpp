/*
 * Builds the tree that a projection file is written from, in the form that the reader expects. A
 * position without a grid becomes a GEOGCS element, and one with a grid a PROJCS that encloses the
 * GEOGCS of the grid's datum. The parameters go out in metres and degrees without conversion, and
 * the UNIT elements say so. A null tree means that the grid's zone is missing, which vxPrjFile
 * reports as its error.
 */
#include "geo/prj/prj_writer.h"

#include <initializer_list>

#include "geo/prj/prj_names.h"
#include "geo/tables/state_planes.h"

namespace pelorus::prj {
namespace {

Ref<vxWktElement> Element(std::string_view keyword, std::string_view name, std::initializer_list<double> numbers = {}) {
  auto element = MakeRef<vxWktElement>();
  element->SetKeyword(vxString::FromBytes(keyword));
  element->AddValue(WktText(name));
  for (const double number : numbers) element->AddValue(WktNumber(number));
  return element;
}

template <class Owner, size_t kCount>
void AddParameters(vxWktElement& parent, const Parameter<Owner> (&parameters)[kCount], Owner& owner) {
  for (const Parameter<Owner>& parameter : parameters) {
    parent.AddChild(Element("PARAMETER", parameter.name, {(owner.*parameter.get)()}));
  }
}

// Works on a new datum made from the record, so the name is not set on the one that belongs to the
// position or the grid.
Ref<vxCustomDatum> NamedAsPredefined(const DatumRecord& record) {
  auto datum = MakeRef<vxCustomDatum>(record);
  datum->SetName(MakeRef<vxString>("Orbilux Predefined Datum"));
  return datum;
}

Ref<vxWktElement> GeographicElement(vxCustomDatum& datum) {
  const Ref<vxWktElement> named = Element("DATUM", datum.GetName()->View());
  named->AddChild(Element("SPHEROID", "", {datum.GetSemiMajorAxis(), datum.GetInverseFlattening()}));
  Ref<vxWktElement> geographic = Element("GEOGCS", "Orbilux Custom Datum");
  geographic->AddChild(named);
  // The reader marks a datum as transformable only with angles in degrees from Greenwich, which
  // these two elements declare.
  geographic->AddChild(Element("PRIMEM", "Greenwich", {0}));
  geographic->AddChild(Element("UNIT", "Degree", {DegreesToRadians(1)}));
  return geographic;
}

// A shift that is not known must not be written as one of zeros.
void AddShift(vxWktElement& root, vxCustomDatum& datum) {
  if (!datum.GetTransformable()) return;
  root.AddChild(Element("METHOD", kShiftMethod));
  AddParameters(root, kShiftParameters, datum);
}

// Empty for an algorithm that has no name.
Ref<vxWktElement> ProjectionElement(GridAlgorithm algorithm) {
  auto element = MakeRef<vxWktElement>();
  element->SetKeyword(MakeRef<vxString>("PROJECTION"));
  for (const ProjectionName& known : kProjectionNames) {
    if (known.algorithm == algorithm) element->AddValue(WktText(known.name));
  }
  return element;
}

Ref<vxWktElement> DescribeDatum(vxPosition& position) {
  Ref<vxCustomDatum> datum = position.GetCustomDatum();
  if (position.Coordinate().Datum() != DatumId::kCustom) datum = NamedAsPredefined(datum->Record());
  Ref<vxWktElement> root = GeographicElement(*datum);
  AddShift(*root, *datum);
  return root;
}

Ref<vxWktElement> DescribeGrid(vxPosition& position) {
  const Ref<vxCustomGrid> grid = position.GetCustomGrid();
  const GridId id = position.Coordinate().Grid();
  const int16_t zone = position.Coordinate().Zone();
  // Without a zone the parameters of such a grid are undetermined, so there is nothing to
  // describe.
  if (zone == 0 && (IsUtmLikeGrid(id) || IsStatePlaneGrid(id))) return nullptr;

  const bool own_datum = id == GridId::kCustom && grid->GetDatum() == DatumId::kCustom;
  const Ref<vxCustomDatum> datum = own_datum ? grid->GetCustomDatum() : NamedAsPredefined(grid->DatumInUse());
  Ref<vxWktElement> root = Element("PROJCS", "Orbilux Custom Grid");
  root->AddChild(GeographicElement(*datum));
  AddShift(*root, *datum);
  // This zone goes out with a nameless PROJECTION, which the reader turns into kNone. It is thus
  // not taken for one of the named forms.
  const bool panhandle = grid->Record().zone_code == kAlaskaPanhandleZone;
  root->AddChild(ProjectionElement(panhandle ? GridAlgorithm::kNone : grid->GetAlgorithm()));
  AddParameters(*root, kGridParameters, *grid);
  // A direct child of the PROJCS, which is where IsInMetres looks for it.
  root->AddChild(Element("UNIT", "Meter", {1}));
  return root;
}

}  // namespace

Ref<vxWktElement> DescribeSystem(vxPosition& position) {
  // Held until the tree is complete, so that the grid, zone and datum, which are read one after
  // another, belong together.
  const Guard guard{ObjectLock()};
  return position.Coordinate().Grid() == GridId::kNone ? DescribeDatum(position) : DescribeGrid(position);
}

}  // namespace pelorus::prj
