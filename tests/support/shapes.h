// Comforts for code that calls the Shape and ShapeFile functions.
#pragma once

#include <array>
#include <filesystem>
#include <vector>

#include "support/interface.h"
#include "support/shapefile_fixture.h"

namespace pelorus::test {

inline void AddNode(PelorusShape* shape, const Vertex& v, int32_t index = -1) {
  // The new node becomes the current one, and Shape_SetNode, which takes no index, fills it.
  Shape_NewNode(shape, index);
  Shape_SetNode(shape, &v.x, &v.y, &v.z, &v.m);
}

inline Vertex CurrentNode(PelorusShape* shape) {
  Vertex v;
  Shape_GetNode(shape, &v.x, &v.y, &v.z, &v.m);
  return v;
}

// Each part is made before its nodes, since AddNode names no part and relies on the current one. A
// feature without parts gives a shape with an ID and nothing else.
inline Owned<PelorusShape> MakeShape(const Feature& feature, int32_t id = 0) {
  Owned shape{Shape_New(), Shape_Delete};
  Shape_SetShapeID(shape, id);
  for (const Vertices& part : feature) {
    Shape_NewPart(shape, -1);
    for (const Vertex& vertex : part) AddNode(shape, vertex);
  }
  return shape;
}

// It moves the cursor. A shape without nodes gives no parts.
inline Feature FeatureOf(PelorusShape* shape) {
  Feature feature(Shape_GetTotalNodeCount(shape) > 0 ? static_cast<size_t>(Shape_GetPartCount(shape)) : 0);
  for (size_t part = 0; part < feature.size(); ++part) {
    // The part has to be chosen first: the node count and the node index below refer to the
    // current part.
    Shape_SetPartIndex(shape, static_cast<int32_t>(part));
    for (int32_t node = 0, count = Shape_GetNodeCount(shape); node < count; ++node) {
      Shape_SetNodeIndex(shape, node);
      feature[part].push_back(CurrentNode(shape));
    }
  }
  return feature;
}

// Xmin, Xmax, Ymin, Ymax, Zmin, Zmax, Mmin, Mmax.
using Extent = std::array<double, 8>;

inline Extent ExtentOf(PelorusShape* shape) {
  Extent e{};
  // The eight addresses go in the order of Extent, so two extents can be compared as whole arrays.
  Shape_GetBoundingBox(shape, &e[0], &e[1], &e[2], &e[3], &e[4], &e[5], &e[6], &e[7]);
  return e;
}

inline Extent ExtentOf(PelorusShapeFile* file) {
  Extent e{};
  ShapeFile_GetBoundingBox(file, &e[0], &e[1], &e[2], &e[3], &e[4], &e[5], &e[6], &e[7]);
  return e;
}

// Nothing here checks that the file did open; the file object comes back either way.
inline Owned<PelorusShapeFile> OpenShapeFile(const std::filesystem::path& path, int32_t mode = PELORUS_SHAPEFILE_READ) {
  Owned file{ShapeFile_New(), ShapeFile_Delete};
  ShapeFile_Open(file, path.u16string().c_str(), mode);
  return file;
}

// The caller owns the shape, and an empty result means that there was none to read, which ends the
// loops below.
inline Owned<PelorusShape> ReadShape(PelorusShapeFile* file) { return {ShapeFile_Read(file), Shape_Delete}; }

// These two read until there is no shape; an error stays in the file.
inline std::vector<Feature> ReadFeatures(PelorusShapeFile* file) {
  // Each shape is released at the end of its round, so only the copied vertices stay in memory.
  std::vector<Feature> features;
  while (const auto shape = ReadShape(file)) features.push_back(FeatureOf(shape));
  return features;
}

inline std::vector<int32_t> ReadIds(PelorusShapeFile* file) {
  std::vector<int32_t> ids;
  while (const auto shape = ReadShape(file)) ids.push_back(Shape_GetShapeID(shape));
  return ids;
}

// Both x values come before the y values, unlike the corners that RectangleRing takes; mixing them
// up still compiles.
struct SelectedArea {
  double x_min, x_max, y_min, y_max;
};

// The resolution is passed by address even when left out, so the function then receives a pointer
// to -1 and not a null pointer.
inline void SelectArea(PelorusShapeFile* file, const SelectedArea& area, double resolution = -1) {
  ShapeFile_SelectByBoundingBoxAndResolution(file, &area.x_min, &area.x_max, &area.y_min, &area.y_max, &resolution);
}

}  // namespace pelorus::test
