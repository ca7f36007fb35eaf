// The moving map: a viewer that shows the world, the track, a marker and a caption, and follows the fixes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "handles.h"

class Chart {
 public:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;

  // The user's raster map, the user's shapefile, or both; with neither, Natural Earth.
  Chart(const std::filesystem::path& map_library, const std::filesystem::path& shapefile);
  ~Chart();

  HWND Window() const { return window_; }

  // The place that the window shows at a pixel, counted from its middle.
  Place PlaceAt(int right, int down) const;

  void ShowFix(Place place, const std::string& caption);

  // Panning lets go of the marker, until Follow.
  void Pan(int right, int down);
  void Follow();
  void Zoom(double factor);
  void Turn(double degrees);

  // The window's pixels, brought up to date.
  const uint32_t* Draw();

 private:
  void OpenMapLibrary(const std::filesystem::path& path);
  void AddUsersShapefile(const std::filesystem::path& path);
  void AddNaturalEarth();
  void CalibrateAround(Place place);
  void AddTrack();
  void AddPlaceNames();
  void AddMarkerAndCaption();
  void CentreOn(PelorusPosition* position);
  Owned<PelorusPosition> PositionAt(int right, int down) const;

  const HWND window_ = HostWindow_Create(u"Moving map", kWidth, kHeight);
  const Owned<PelorusViewer> viewer_{Viewer_New(), Viewer_Delete};
  const Owned<PelorusShape> track_{Shape_New(), Shape_Delete};
  Owned<PelorusLayer> names_layer_{nullptr, Layer_Delete};
  Owned<PelorusEllipse> marker_{nullptr, Ellipse_Delete};
  Owned<PelorusLabel> caption_{nullptr, Label_Delete};
  std::optional<Place> fix_;
  bool on_natural_earth_ = false;
  bool following_ = true;
};
