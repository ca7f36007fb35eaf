/*
 * Builds a map in a viewer and keeps it in step with incoming fixes and with the user's panning,
 * zooming and turning. The constructor lays the ground first, from a raster library, a shapefile
 * or the built-in world data, because the track, marker and caption need a map to stand on. Each
 * fix then lengthens the track, moves the marker and, while following_ holds, recentres the view;
 * Pan clears that flag and Follow sets it. Nothing is painted until Draw updates the viewer.
 * Failures that Check finds leave as exceptions.
 */
#include "chart.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const std::filesystem::path kNaturalEarth = "/usr/share/magics/10m";  // Debian's libmagics++-data.
constexpr int kPlainNameColumn = 9;                                   // Of its populated places.
// The scale before zooming, along a meridian: the 90 degrees from the equator to a pole take
// 17,100 pixels. CalibrateAround narrows the degrees of longitude.
constexpr double kPixelsPerDegree = 190;
constexpr double kLeastZoomWithNames = 0.5;  // Further out, they would be crowded away from their towns.

// 0xRRGGBB.
constexpr uint32_t kSea = 0xb5d6e8, kWater = 0x5f9cc7, kLand = 0xf5f1e4, kProvince = 0xddd3c0, kBorder = 0xb08aa8;
constexpr uint32_t kTown = 0xf7cf8c, kInk = 0x33383d, kPaper = 0xffffff, kTrack = 0xf2694f;

// Splits the colour into its bytes: 0xf2694f gives red 0xf2, green 0x69 and blue 0x4f. Red needs
// no mask, as the colours here leave the top byte zero.
Owned<PelorusPen> Pen(uint32_t color, int width = 1) {
  Owned pen{Pen_New(), Pen_Delete};
  Pen_SetRed(pen, color >> 16);
  Pen_SetGreen(pen, color >> 8 & 0xff);
  Pen_SetBlue(pen, color & 0xff);
  Pen_SetWidth(pen, width);
  return pen;
}

Owned<PelorusBrush> Brush(uint32_t color) {
  Owned brush{Brush_New(), Brush_Delete};
  Brush_SetRed(brush, color >> 16);
  Brush_SetGreen(brush, color >> 8 & 0xff);
  Brush_SetBlue(brush, color & 0xff);
  Brush_SetTransparent(brush, 0);
  return brush;
}

Owned<PelorusTextFont> Font(double points) {
  Owned font{TextFont_New(), TextFont_Delete};
  TextFont_SetFace(font, u"DejaVu Sans");
  TextFont_SetSize(font, &points);
  // The pen only carries the colour, and our reference to it ends with this statement.
  TextFont_SetColor(font, Pen(kInk));
  return font;
}

// Rounds to whole pixels, halves away from zero: 1500.5 becomes 1501.
Owned<PelorusPoint> Point(double x, double y) {
  Owned point{Point_New(), Point_Delete};
  Point_SetX(point, static_cast<int32_t>(std::lround(x)));
  Point_SetY(point, static_cast<int32_t>(std::lround(y)));
  return point;
}

void MakeDot(PelorusEllipse* dot, int size, PelorusPen* rim, PelorusBrush* fill) {
  Ellipse_SetWidth(dot, size);
  Ellipse_SetHeight(dot, size);
  Ellipse_SetPen(dot, rim);
  Ellipse_SetBrush(dot, fill);
}

// An ordinary .prj names an ellipsoid but no datum shift, so the library will not convert its coordinates to any other
// datum. Only the application can know that a file is on WGS 84, and it says so by setting the template.
void AssumeWgs84(PelorusShapeFile* file) {
  constexpr double kWgs84SemiMajorAxis = 6378137;
  const Owned wgs84{Position_New(), Position_Delete};
  const Owned from_prj{ShapeFile_GetDatumGridTemplate(file), Position_Delete};
  if (from_prj) {
    const Owned datum{Position_GetCustomDatum(from_prj), CustomDatum_Delete};
    double semi_major_axis = 0;
    CustomDatum_GetSemiMajorAxis(datum, &semi_major_axis);
    // Leaves the file's own template in place when its datum can already be converted or when its
    // ellipsoid has another axis. The exact comparison works because a double holds this whole
    // number without rounding. A file with no template skips the test and is taken as plain
    // degrees.
    if (CustomDatum_GetTransformable(datum) || semi_major_axis != kWgs84SemiMajorAxis) return;
  }
  // A projected file keeps its grid and gets only a new datum under it. With the bare position as
  // template, its grid coordinates would be taken for degrees.
  if (from_prj && Position_GetGrid(from_prj) != PELORUS_GRID_NONE) {
    const Owned grid{Position_GetCustomGrid(from_prj), CustomGrid_Delete};
    CustomGrid_SetDatum(grid, PELORUS_DATUM_WGS84);
    Position_SetCustomGrid(wgs84, grid);
  }
  ShapeFile_SetDatumGridTemplate(file, wgs84);
}

// The template is settled before the viewer gets the file. A caller may drop the returned handle,
// as AddNaturalEarth does, and the shapes stay on the map.
Owned<PelorusMapShapeFile> AddShapefile(PelorusViewer* viewer, const std::filesystem::path& path, PelorusPen* pen) {
  const Owned file{ShapeFile_New(), ShapeFile_Delete};
  ShapeFile_Open(file, path.u16string().c_str(), PELORUS_SHAPEFILE_READ);
  Check(file, path);
  AssumeWgs84(file);
  Owned drawn{Viewer_NewMapShapeFile(viewer, file, nullptr), MapShapeFile_Delete};
  // Asks the viewer, not the new object, since there may be no object to ask when the call fails.
  Check(viewer, path);
  MapShapeFile_SetBorder(drawn, pen);
  return drawn;
}

}  // namespace

Chart::Chart(const std::filesystem::path& map_library, const std::filesystem::path& shapefile) {
  Viewer_SetSize(viewer_, kWidth, kHeight);
  // The raster map goes first because AddUsersShapefile looks for one to decide how to fill the
  // shapes.
  if (!map_library.empty()) OpenMapLibrary(map_library);
  if (!shapefile.empty()) AddUsersShapefile(shapefile);
  if (map_library.empty() && shapefile.empty()) AddNaturalEarth();
  AddTrack();
  if (on_natural_earth_) AddPlaceNames();
  AddMarkerAndCaption();
}

Chart::~Chart() {
  // The body runs before the members are destroyed, so the viewer's handle is still valid here.
  Viewer_Close(viewer_);
  HostWindow_Destroy(window_);
}

void Chart::OpenMapLibrary(const std::filesystem::path& path) {
  Viewer_Open(viewer_, path.u16string().c_str(), nullptr);
  Check(viewer_, path);
  const Owned map{Viewer_ActiveMapData(viewer_, u"_active"), Map_Delete};
  Check(viewer_, path);
  const Owned size{Map_GetSize(map), Point_Delete};
  const auto middle = Point(Point_GetX(size) / 2.0, Point_GetY(size) / 2.0);
  Viewer_SetPosition(viewer_, Owned{Viewer_Point2Position(viewer_, middle), Position_Delete});
}

// Without a raster map under it, the viewer makes a blank one that fits the file.
void Chart::AddUsersShapefile(const std::filesystem::path& path) {
  // Has to be asked before the shapefile is added: afterwards the viewer's blank map would pass
  // for a raster map.
  const Owned raster_map{Viewer_ActiveMapData(viewer_, u"_active"), Map_Delete};
  const auto shapes = AddShapefile(viewer_, path, Pen(kInk));
  const Owned fill{MapShapeFile_GetBackground(shapes), Brush_Delete};
  if (raster_map) {
    // Changes the shapes' own brush, so that the raster map shows through them. Without a raster
    // map, only a fill that is already opaque gets the land colour; a transparent one stays as it
    // is.
    Brush_SetTransparent(fill, 1);
  } else if (!Brush_GetTransparent(fill)) {
    MapShapeFile_SetBackground(shapes, Brush(kLand));
  }
}

void Chart::AddNaturalEarth() {
  on_natural_earth_ = true;
  // Comes before the shapefiles, so that they land on this calibrated map and not on a blank one
  // fitted to the first file. The first fix calibrates it again.
  CalibrateAround({});
  Viewer_SetBackground(viewer_, Brush(kSea));
  MapShapeFile_SetBackground(AddShapefile(viewer_, kNaturalEarth / "ne_10m_land.shp", Pen(kWater)), Brush(kLand));
  AddShapefile(viewer_, kNaturalEarth / "ne_10m_admin_1_states_provinces_lines.shp", Pen(kProvince));
  AddShapefile(viewer_, kNaturalEarth / "ne_10m_rivers_lake_centerlines.shp", Pen(kWater));
  AddShapefile(viewer_, kNaturalEarth / "ne_10m_admin_0_boundary_lines_land.shp", Pen(kBorder, 2));
}

// Each name stands on its town, or as near to it as there is room.
void Chart::AddPlaceNames() {
  // A layer of their own lets Zoom switch the names off without touching the marker.
  names_layer_ = {Viewer_ActiveLayer(viewer_, u"names"), Layer_Delete};
  const auto places = AddShapefile(viewer_, kNaturalEarth / "ne_10m_populated_places_simple.shp", Pen(kInk));
  const Owned town{Ellipse_New(), Ellipse_Delete};
  MakeDot(town, 9, Pen(kTown), Brush(kTown));
  // The ellipse is only a pattern for the file's nodes and is never placed on the map itself.
  MapShapeFile_SetNodeTemplate(places, town, PELORUS_OBJECT_ELLIPSE);

  const Owned names{LabelTemplate_New(), LabelTemplate_Delete};
  LabelTemplate_SetColumnIndex(names, kPlainNameColumn);
  LabelTemplate_SetTextFont(names, Font(9));
  MapShapeFile_SetLabelTemplate(places, names);
  MapShapeFile_SetShowLabels(places, 1);
}

// A blank map in degrees, on which a kilometre east is as long as a kilometre north at that place.
void Chart::CalibrateAround(Place place) {
  // At 60 degrees the cosine is 0.5, so a degree of longitude gets 95 pixels instead of 190. The
  // floor of 0.1, reached near 84 degrees, keeps the map from shrinking to no width at the poles.
  const double narrowing = std::max(std::cos(place.latitude * std::numbers::pi / 180), 0.1);
  const Owned map{Viewer_ActiveMapData(viewer_, u"world"), Map_Delete};
  // Two reference points fix the scale: the origin at pixel (0, 0), and the south pole at 90
  // degrees east, which for a place at 60 degrees is pixel (8550, 17100). Pixels thus count
  // downwards to the south.
  Map_SetScale(map, PositionOf({0, 0}), Point(0, 0), PositionOf({-90, 90}),
               Point(90 * kPixelsPerDegree * narrowing, 90 * kPixelsPerDegree), nullptr, nullptr);
  Check(map, "calibrating");
  Viewer_SetPosition(viewer_, PositionOf(place));
}

void Chart::AddTrack() {
  // Makes the nodes WGS 84 degrees, as ShowFix supplies them. The shape is still empty when the
  // viewer gets it; ShowFix later adds to this same shape.
  Shape_SetDatumGridTemplate(track_, PositionOf({}));
  MapShape_SetBorder(Owned{Viewer_NewMapShape(viewer_, track_), MapShape_Delete}, Pen(kTrack, 3));
}

void Chart::AddMarkerAndCaption() {
  Layer_Delete(Viewer_ActiveLayer(viewer_, u"marker"));  // Makes the layer; we need no handle to it.
  marker_ = {Viewer_NewEllipse(viewer_), Ellipse_Delete};
  MakeDot(marker_, 16, Pen(kPaper, 3), Brush(kTrack));

  // The caption hangs on the centre of the view, and so stays in the window's corner.
  caption_ = {Viewer_NewLabel(viewer_), Label_Delete};
  Label_SetTextFont(caption_, Font(10));
  Label_SetPen(caption_, Pen(kInk));
  Label_SetBrush(caption_, Brush(kPaper));
  Label_SetAlignX(caption_, PELORUS_ALIGN_LEFT);
  Label_SetAlignY(caption_, PELORUS_ALIGN_TOP);
  // Offsets count from the middle of the view: 12 - 400 is -388 and 12 - 300 is -288, which puts
  // the top left corner 12 pixels inside both edges.
  Label_SetOffsetX(caption_, 12 - kWidth / 2);
  Label_SetOffsetY(caption_, 12 - kHeight / 2);
  Label_SetText(caption_, u" Waiting for a fix ");
  // Leaves the view where it is and gives the caption its first position.
  CentreOn(PositionAt(0, 0));
}

void Chart::ShowFix(Place place, const std::string& caption) {
  // Only the first fix calibrates, so this test must come before fix_ is set.
  if (!fix_ && on_natural_earth_) CalibrateAround(place);
  fix_ = place;
  // Appends a node, which the next call then fills.
  Shape_NewNode(track_, -1);
  Shape_SetPosition(track_, PositionOf(place));
  Ellipse_SetPosition(marker_, PositionOf(place));
  Label_SetText(caption_, Widen(' ' + caption + ' ').c_str());
  if (following_) Follow();
}

// Moves both together; a view moved alone would leave the caption behind on the map.
void Chart::CentreOn(PelorusPosition* position) {
  Viewer_SetPosition(viewer_, position);
  Label_SetPosition(caption_, position);
}

// Adds the offset to the pixel of the view's centre and converts back. The handle is null where
// that pixel has no position, so callers must test for it, as Pan does, or check the viewer, as
// PlaceAt does.
Owned<PelorusPosition> Chart::PositionAt(int right, int down) const {
  const Owned centre{Viewer_Position2Point(viewer_, Owned{Viewer_GetPosition(viewer_), Position_Delete}), Point_Delete};
  double x = 0, y = 0;
  const auto point = Point(*Point_GetDoubleX(centre, &x) + right, *Point_GetDoubleY(centre, &y) + down);
  return {Viewer_Point2Position(viewer_, point), Position_Delete};
}

Place Chart::PlaceAt(int right, int down) const {
  const auto position = PositionAt(right, down);
  Check(viewer_, "placing the trip");
  return PlaceOf(position);
}

void Chart::Pan(int right, int down) {
  following_ = false;
  if (const auto position = PositionAt(right, down)) CentreOn(position);  // There is none beyond the poles.
}

void Chart::Follow() {
  following_ = true;
  // Before the first fix only the flag is set, and ShowFix does the centring later.
  if (fix_) CentreOn(PositionOf(*fix_));
}

void Chart::Zoom(double factor) {
  double zoom = 1;
  // Multiplies the present zoom and keeps it within limits: 200 doubled stops at 256.
  zoom = std::clamp(*Viewer_GetZoom(viewer_, &zoom) * factor, 1.0 / 64, 256.0);
  Viewer_SetZoom(viewer_, &zoom);
  // The layer exists only with the built-in world data. Names still show at exactly 0.5.
  if (names_layer_) Layer_SetEnabled(names_layer_, zoom >= kLeastZoomWithNames);
}

void Chart::Turn(double degrees) {
  double rotation = 0;
  rotation = *Viewer_GetRotation(viewer_, &rotation) + degrees;
  Viewer_SetRotation(viewer_, &rotation);
}

const uint32_t* Chart::Draw() {
  Viewer_Update(viewer_, kWidth, kHeight);
  // Stops a failed update from being painted and handed out as a picture.
  Check(viewer_, "drawing the map");
  Viewer_OnDraw(viewer_, 0, 0, kWidth, kHeight, nullptr);
  return HostWindow_GetPixels(window_);
}
