// Edits a shapefile as an application on GDAL does: opens it for update, replaces the geometry of features with
// SetFeature and closes it, without repacking.
//
//   gdal_set_features FILE.shp FID WKT [FID WKT ...]
#include <gdal.h>
#include <ogr_api.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 4 || argc % 2 != 0) {
    std::fprintf(stderr, "usage: %s FILE.shp FID WKT [FID WKT ...]\n", argv[0]);
    return 2;
  }
  GDALAllRegister();
  const char* const options[] = {"AUTO_REPACK=NO", nullptr};
  GDALDatasetH dataset = GDALOpenEx(argv[1], GDAL_OF_VECTOR | GDAL_OF_UPDATE, nullptr, options, nullptr);
  if (!dataset) return 1;
  OGRLayerH layer = GDALDatasetGetLayer(dataset, 0);
  int failures = 0;
  for (int i = 2; layer && i + 1 < argc; i += 2) {
    OGRFeatureH feature = OGR_L_GetFeature(layer, std::atoll(argv[i]));
    char* wkt = argv[i + 1];
    OGRGeometryH geometry = nullptr;
    if (!feature || OGR_G_CreateFromWkt(&wkt, nullptr, &geometry) != OGRERR_NONE ||
        OGR_F_SetGeometryDirectly(feature, geometry) != OGRERR_NONE ||
        OGR_L_SetFeature(layer, feature) != OGRERR_NONE) {
      std::fprintf(stderr, "cannot set feature %s\n", argv[i]);
      ++failures;
    }
    if (feature) OGR_F_Destroy(feature);
  }
  GDALClose(dataset);
  return layer && failures == 0 ? 0 : 1;
}
