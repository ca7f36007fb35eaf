/*
 * Turns the tree of a projection file into a grid with its datum. ReadSystem takes the units,
 * gathers the parameters of the whole tree into one flat list, and then looks up in that list what
 * the datum and the grid want, by the tables shared with the writer. A system that the library
 * cannot reproduce, such as one with coordinates in feet or an oblique Mercator at another
 * azimuth, ends as GridAlgorithm::kNone and not as an error.
 */
#include "geo/prj/prj_reader.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/ascii.h"
#include "geo/prj/prj_names.h"

namespace pelorus::prj {
namespace {

constexpr double kDegree = 0.0174532925199433;  // In radians, as files give it.

// Other programs' names for the grid's parameters.
constexpr std::pair<std::string_view, std::string_view> kAliases[] = {
    {"Central_Meridian", "Longitude_Of_Origin"},
    {"Longitude_Of_Center", "Longitude_Of_Origin"},
    {"Latitude_Of_Center", "Latitude_Of_Origin"},
    {"Azimuth", "Standard_Parallel_1"},
};

// The name is a view into a text that the tree holds, so the list must not outlive the tree.
struct NamedNumber {
  std::string_view name;
  double number;
};
using Parameters = std::vector<NamedNumber>;

struct Units {
  double metres = 1;
  double radians = kDegree;

  // To metres or degrees.
  double Convert(double value, Unit unit) const {
    if (unit == Unit::kAngular) return RadiansToDegrees(value * radians);
    return unit == Unit::kLinear ? value * metres : value;
  }
};

// An element's first value, if it is a text.
Ref<vxString> NameOf(const vxWktElement* element) {
  return element && !element->Values().empty() ? element->Values().front()->GetText() : nullptr;
}

// False for a null element, just as NumberAt is empty for one, so the result of a Find that found
// nothing can be passed straight in.
bool IsNamed(const vxWktElement* element, std::string_view name) {
  const Ref<vxString> text = NameOf(element);
  return text && EqualsIgnoringCase(text->View(), name);
}

// The first number behind the name is at 1.
std::optional<double> NumberAt(const vxWktElement* element, size_t index) {
  if (!element || index >= element->Values().size()) return std::nullopt;
  const vxWktValue& value = *element->Values()[index];
  return value.GetKind() == WktValueKind::kNumber ? std::optional{value.GetNumber()} : std::nullopt;
}

// The tolerance is relative. A degree given as 0.01745329251994 differs from kDegree by 3.3e-15,
// well within the 1.7e-11 allowed, while a foot of 0.3048 is far from a metre of 1.
bool IsAbout(double value, double expected) { return std::abs(value - expected) <= 1e-9 * std::abs(expected); }

// Depth first, so the list keeps the order of the text, on which FindParameter relies. A parameter
// without a name or a number is left out.
void CollectParameters(const vxWktElement& element, Parameters& parameters) {
  if (element.HasKeyword("PARAMETER")) {
    const Ref<vxString> name = NameOf(&element);
    if (const auto number = NumberAt(&element, 1); name && number) parameters.push_back({name->View(), *number});
  }
  for (const Ref<vxWktElement>& child : element.Children()) CollectParameters(*child, parameters);
}

// Aliases work one way, from the file's name to ours: "Central_Meridian" in a file answers to
// "Longitude_Of_Origin". Asking for "Azimuth" finds a parameter of that very name and no
// "Standard_Parallel_1", which is how IsSwissForm can tell whether an azimuth was given.
bool Means(std::string_view given, std::string_view name) {
  return EqualsIgnoringCase(given, name) || std::ranges::any_of(kAliases, [&](const auto& alias) {
           return alias.second == name && EqualsIgnoringCase(given, alias.first);
         });
}

// The last one counts.
std::optional<double> FindParameter(const Parameters& parameters, std::string_view name) {
  // Aliases compete with the name itself: with Central_Meridian 9 and, further on,
  // Longitude_Of_Origin 12, the result is 12.
  const auto found = std::find_if(parameters.rbegin(), parameters.rend(),
                                  [&](const NamedNumber& parameter) { return Means(parameter.name, name); });
  return found != parameters.rend() ? std::optional{found->number} : std::nullopt;
}

// Whether all of them were there.
template <class Owner, size_t kCount>
bool Apply(const Parameter<Owner> (&wanted)[kCount], const Parameters& given, const Units& units, Owner& owner) {
  bool complete = true;
  for (const Parameter<Owner>& parameter : wanted) {
    const std::optional<double> value = FindParameter(given, parameter.name);
    // A missing value clears the flag but does not end the loop, so the values behind it still
    // reach the owner.
    if (value) (owner.*parameter.set)(units.Convert(*value, parameter.unit));
    complete = complete && value;
  }
  return complete;
}

Units ReadUnits(vxWktElement& root, vxWktElement* geographic) {
  // Only units named Degree and Meter replace the defaults. Factors under other names are judged
  // by IsInDegreesFromGreenwich and IsInMetres, which decide whether the grid keeps its algorithm.
  Units units;
  const Ref<vxWktElement> angular = geographic ? geographic->Find("UNIT") : nullptr;
  if (IsNamed(angular.get(), "Degree")) units.radians = NumberAt(angular.get(), 1).value_or(kDegree);
  const Ref<vxWktElement> first = root.Find("UNIT", 3);
  if (IsNamed(first.get(), "Meter")) units.metres = NumberAt(first.get(), 1).value_or(1);
  return units;
}

// Whether both of the ellipsoid's values were there.
bool ReadEllipsoid(vxWktElement& geographic, vxCustomDatum& datum) {
  const Ref<vxWktElement> spheroid = geographic.Find("SPHEROID");
  const std::optional<double> axis = NumberAt(spheroid.get(), 1);
  const std::optional<double> inverse_flattening = NumberAt(spheroid.get(), 2);
  if (axis) datum.SetSemiMajorAxis(*axis);
  if (inverse_flattening.value_or(0) != 0) datum.SetInverseFlattening(*inverse_flattening);  // 0 is a sphere.
  return axis && inverse_flattening;
}

bool IsInDegreesFromGreenwich(vxWktElement& geographic) {
  const Ref<vxWktElement> unit = geographic.Find("UNIT");
  // A missing PRIMEM counts as Greenwich and a missing UNIT as degrees.
  return NumberAt(geographic.Find("PRIMEM").get(), 1).value_or(0) == 0 &&
         (IsNamed(unit.get(), "Degree") || IsAbout(NumberAt(unit.get(), 1).value_or(kDegree), kDegree));
}

bool IsInMetres(vxWktElement& root) {
  const Ref<vxWktElement> projected = root.Find("PROJCS");
  // Depth 2 takes in the PROJCS and its direct children. The UNIT of the GEOGCS lies one level
  // deeper and usually comes first in the text, so a deeper search would return the angular unit.
  // No PROJCS or no UNIT counts as metres.
  const Ref<vxWktElement> unit = projected ? projected->Find("UNIT", 2) : nullptr;
  return IsAbout(NumberAt(unit.get(), 1).value_or(1), 1);
}

// Our oblique Mercator runs due east at scale 1. Our own files give no azimuth, and mean just that.
bool IsSwissForm(const Parameters& parameters, const Units& units) {
  const std::optional<double> azimuth = FindParameter(parameters, "Azimuth");
  return !azimuth || (IsAbout(units.Convert(*azimuth, Unit::kAngular), 90) &&
                      IsAbout(FindParameter(parameters, "Scale_Factor").value_or(1), 1));
}

GridAlgorithm ReadAlgorithm(const vxWktElement& projection, const Parameters& parameters, const Units& units) {
  for (const ProjectionName& known : kProjectionNames) {
    if (!IsNamed(&projection, known.name)) continue;
    // An oblique Mercator in any other form matches no later row and so falls through to kNone.
    if (known.algorithm != GridAlgorithm::kObliqueMercator || IsSwissForm(parameters, units)) return known.algorithm;
  }
  return GridAlgorithm::kNone;
}

}  // namespace

System ReadSystem(vxWktElement& root) {
  const Ref<vxWktElement> geographic = root.Find("GEOGCS");
  const Ref<vxWktElement> projection = root.Find("PROJECTION");
  const Units units = ReadUnits(root, geographic.get());
  const bool usual_angles = !geographic || IsInDegreesFromGreenwich(*geographic);
  Parameters parameters;
  CollectParameters(root, parameters);

  const auto grid = MakeRef<vxCustomGrid>();
  const Ref<vxCustomDatum> datum = grid->GetCustomDatum();
  datum->SetName(NameOf(geographic.get()));
  const bool has_ellipsoid = geographic && ReadEllipsoid(*geographic, *datum);
  // The name is tested first, so that the values of a shift by another method never reach the
  // datum.
  const bool has_shift =
      IsNamed(root.Find("METHOD").get(), kShiftMethod) && Apply(kShiftParameters, parameters, units, *datum);
  datum->SetTransformable(has_ellipsoid && has_shift && usual_angles);

  Apply(kGridParameters, parameters, units, *grid);
  if (projection) {
    const GridAlgorithm algorithm = ReadAlgorithm(*projection, parameters, units);
    // A Lambert projection with a single parallel touches the ellipsoid there, which is the same
    // as two equal ones: 46.5 alone gives 46.5 twice. This must come after Apply, which sets the
    // first.
    if (algorithm == GridAlgorithm::kLambert && !FindParameter(parameters, "Standard_Parallel_2")) {
      grid->SetLatitudeSP2Rads(grid->GetLatitudeSP1Rads());
    }
    grid->SetAlgorithm(usual_angles && IsInMetres(root) ? algorithm : GridAlgorithm::kNone);
  } else if (!usual_angles) {
    // Angles from another meridian, or in grads, are no latitude and longitude of ours. As with a projection that we
    // cannot express, the coordinates are kept as they are, and converting them fails.
    grid->SetAlgorithm(GridAlgorithm::kNone);
  }
  // Unusual angles count as a grid even without a projection; otherwise GetPosition would not hand
  // the kNone grid to the template.
  return {grid, geographic != nullptr, projection != nullptr || !usual_angles};
}

}  // namespace pelorus::prj
