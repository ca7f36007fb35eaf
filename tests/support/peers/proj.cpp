/*
 * Gets reference values from PROJ and GDAL: coordinates transformed both ways in degrees or
 * metres, and definitions of coordinate systems as text. An EPSG code becomes a temporary Proj,
 * from which the projection string or the area of use is read. Without then strips the keys that a
 * bare projection should not carry.
 */
#include "support/peers/proj.h"

#include <cpl_conv.h>
#include <ogr_srs_api.h>
#include <proj.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <sstream>
#include <stdexcept>

#include "support/scratch.h"

namespace pelorus::test {
namespace {

Xyz Transform(PJ* operation, PJ_DIRECTION direction, Xyz point) {
  // PROJ works in radians where an end of the operation is angular, and which end that is depends
  // on the direction. So 180 degrees go in as pi, while metres are multiplied by 1.
  const double in = proj_angular_input(operation, direction) ? proj_torad(1) : 1;
  const double out = proj_angular_output(operation, direction) ? proj_todeg(1) : 1;
  const PJ_XYZ result = proj_trans(operation, direction, proj_coord(point.x * in, point.y * in, point.z, 0)).xyz;
  return {result.x * out, result.y * out, result.z};
}

Proj EpsgSystem(int code) { return Proj{"EPSG:" + std::to_string(code)}; }

// The words of a definition but for those with one of the keys, each with its "+".
std::string Without(const std::string& definition, std::initializer_list<std::string> keys) {
  std::istringstream words{definition};
  std::string kept;
  for (std::string word; words >> word;) {
    if (word.front() != '+') word = '+' + word;
    bool wanted = true;
    // The equals sign is part of the match, so the key "a" drops +a=6378137 but keeps +alpha=30.
    for (const std::string& key : keys) wanted = wanted && !word.starts_with('+' + key + '=');
    if (wanted) kept += word + ' ';
  }
  return kept;
}

}  // namespace

std::string GdalWkt(int code, const std::string& format) {
  const std::unique_ptr<void, decltype(&OSRRelease)> system{OSRNewSpatialReference(nullptr), OSRRelease};
  const std::string option = "FORMAT=" + format;
  const char* const options[] = {option.c_str(), nullptr};
  char* text = nullptr;
  if (OSRImportFromEPSG(system.get(), code) != OGRERR_NONE ||
      OSRExportToWktEx(system.get(), &text, options) != OGRERR_NONE) {
    throw std::invalid_argument{"GDAL cannot write EPSG:" + std::to_string(code)};
  }
  // The returned string copies the text before the temporary owner frees it.
  return std::unique_ptr<char, decltype(&VSIFree)>{text, VSIFree}.get();
}

Proj::Proj(const std::string& definition) : operation_{proj_create(nullptr, definition.c_str()), proj_destroy} {
  if (!operation_) throw std::invalid_argument{"PROJ refuses " + definition};
}

Xyz Proj::Forward(Xyz point) const { return Transform(get(), PJ_FWD, point); }
Xyz Proj::Inverse(Xyz point) const { return Transform(get(), PJ_INV, point); }

std::string EpsgProjection(int code) {
  // The text belongs to the temporary system, which lives until Without has copied from it. With
  // +type=crs it would define a system and not an operation that can transform.
  return Without(proj_as_proj_string(nullptr, EpsgSystem(code).get(), PJ_PROJ_5, nullptr), {"type", "towgs84"});
}

Area EpsgArea(int code) {
  Area area{};
  proj_get_area_of_use(nullptr, EpsgSystem(code).get(), &area.west, &area.south, &area.east, &area.north, nullptr);
  // An area across the 180th meridian has its east below its west: 177 to -177 becomes 177 to 183.
  if (area.east < area.west) area.east += 360;
  return area;
}

std::vector<int> EpsgCodes(int first, int last) {
  // Read from the database once, on the first call, and sorted for the binary searches below,
  // which include both ends.
  static const std::vector<int> all = [] {
    int count = 0;
    const std::unique_ptr<PROJ_CRS_INFO*, decltype(&proj_crs_info_list_destroy)> list{
        proj_get_crs_info_list_from_database(nullptr, "EPSG", nullptr, &count), proj_crs_info_list_destroy};
    std::vector<int> codes;
    for (const PROJ_CRS_INFO* info : std::span{list.get(), static_cast<size_t>(count)}) {
      if (!info->deprecated) codes.push_back(std::stoi(info->code));
    }
    std::ranges::sort(codes);
    return codes;
  }();
  return {std::ranges::lower_bound(all, first), std::ranges::upper_bound(all, last)};
}

std::string EsriWkt(int code) { return GdalWkt(code, "WKT1_ESRI"); }

std::string StatePlaneProjection(const std::string& file, int zone) {
  const std::string text =
      ReadWholeFile(std::filesystem::path{proj_context_get_database_path(nullptr)}.replace_filename(file));
  const std::string tag = '<' + std::to_string(zone) + '>';
  const size_t found = text.find(tag);
  if (found == std::string::npos) return {};
  const size_t start = found + tag.size();
  // Takes the text up to the next <>, or to the end if none follows.
  return Without(text.substr(start, text.find("<>", start) - start), {"datum", "a", "es"});
}

}  // namespace pelorus::test
