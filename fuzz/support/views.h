// What the targets that draw have in common.
#pragma once

#include "fuzz/support/input.h"
#include "support/viewer.h"

namespace pelorus::test {

// Small, for the sake of speed.
inline constexpr int32_t kViewWidth = 64, kViewHeight = 48;

// Takes four choices, which leave the view as it is at first when they are 0.
inline void ChooseView(PelorusViewer* viewer, Input& input) {
  Set(Viewer_SetZoom, viewer, input.OneOf({1.0, 0.5, 2.0, 0.13, 0.75, 1.01, 7.3, 300.0, 1e6}));
  Set(Viewer_SetRotation, viewer, input.Byte() * 1.5);
  Viewer_SetOffsetX(viewer, static_cast<int8_t>(input.Byte()));
  Viewer_SetOffsetY(viewer, static_cast<int8_t>(input.Byte()));
}

// Whether an update leaves more than one colour in the window.
inline bool ShowsSomething(const ViewerInWindow& viewer) {
  const Picture picture = viewer.Show();
  return picture.Count(picture.At(0, 0)) < std::ssize(picture.pixels);
}

}  // namespace pelorus::test
