/*
 * Places labels first and draws them afterwards. `PlaceLabel` measures a text and offers the index
 * a box centred on its shape, and `DrawLabels` paints the boxes that the index kept. `SetExtent`
 * supplies the anchor and the distance for moving labels aside, and `SetLabelTemplate` the looks
 * and the index's rules. The template must be set before a label is placed or drawn, because
 * `LayOut` dereferences the border and the background.
 */
#include "mapshapes/labels/label_renderer.h"

#include <cmath>

namespace pelorus {
namespace {

constexpr double kMoveShareOfDiagonal = 0.1;

// The difference is taken in 64 bits, as that of two distant pixels can overflow 32. From 10 to 21
// gives 15.
int32_t Halfway(int32_t from, int32_t to) { return static_cast<int32_t>(from + (int64_t{to} - from) / 2); }

// In pixels of the canvas.
std::optional<POINT> CenterOf(const ShapeRect& box, ShapeProjection& projection) {
  // Between two systems the middle is found before converting, since the point halfway between two
  // converted corners may lie elsewhere.
  if (!projection.IsSameSystem())
    return projection.ToCanvas({box.x.min + box.x.Length() / 2, box.y.min + box.y.Length() / 2});
  const auto low = projection.ToCanvas({box.x.min, box.y.min}), high = projection.ToCanvas({box.x.max, box.y.max});
  if (!low || !high) return std::nullopt;
  return POINT{Halfway(low->x, high->x), Halfway(high->y, low->y)};
}

double DiagonalOf(const ShapeRect& box, ShapeProjection& projection) {
  const auto low = projection.ToCanvas({box.x.min, box.y.min}), high = projection.ToCanvas({box.x.max, box.y.max});
  // A corner that cannot be converted gives 0, which leaves an overlapping label no steps to move,
  // so that it is dropped.
  return low && high ? std::hypot(1.0 * high->x - low->x, 1.0 * high->y - low->y) : 0;
}

}  // namespace

void vxLabelRenderer::SetExtent(const ShapeRect& file_box, ShapeProjection& projection) {
  if (const std::optional<POINT> center = CenterOf(file_box, projection)) index_.SetAnchor(*center);
  // Only the first call sets the distance, even if that comes to 0, while the anchor follows each
  // later call that finds a centre.
  if (std::exchange(move_distance_known_, true)) return;
  // A file box that spans 300 by 400 pixels has a diagonal of 500, and lets labels move 50.
  index_.SetMaxMoveDistance(kMoveShareOfDiagonal * DiagonalOf(file_box, projection));
}

void vxLabelRenderer::SetLabelTemplate(vxLabelTemplate& label_template) {
  const Guard guard{ObjectLock()};
  font_ = label_template.GetTextFont();
  border_ = label_template.GetBorder();
  background_ = label_template.GetBackground();
  index_.SetDuplicates(label_template.GetDuplicates() != 0);
  index_.SetOverlapping(label_template.GetOverlapping() != 0);
  // Writing counts as a change, which would have everything that shares the brush drawn again and again.
  const bool transparent = label_template.GetTransparency() != 0;
  if ((background_->GetTransparent() != 0) != transparent) background_->SetTransparent(transparent);
}

void vxLabelRenderer::PlaceLabel(const ShapeRect& shape_box, const vxString& text, ShapeProjection& projection,
                                 vxDrawBuffer& canvas) {
  // Only trailing spaces are cut, and a text of nothing else gets no label.
  const size_t last = text.View().find_last_not_of(' ');
  const std::optional<POINT> center = CenterOf(shape_box, projection);
  if (last == std::string_view::npos || !center) return;
  Ref<vxString> trimmed = text.Substring(0, static_cast<int32_t>(last) + 1);

  vxScreenRect size;
  // This call only measures, and leaves the text's size in the rectangle.
  LayOut(canvas, size, *trimmed, false);
  const int32_t half_width = size.GetWidth() / 2, half_height = size.GetHeight() / 2;
  const double x = center->x, y = center->y;
  index_.Add(MakeRef<vxLabelBox>(x - half_width, x + half_width, y - half_height, y + half_height, std::move(trimmed)));
}

void vxLabelRenderer::DrawLabels(vxDrawBuffer& canvas, const vxMapObject& owner) {
  // Each call starts the walk afresh, and an abort is noticed between two labels.
  for (Ref<vxLabelBox> box = index_.FirstBox(); box && !owner.IsAborted(); box = index_.NextBox()) {
    const RECT edges = box->GetRect();
    vxScreenRect rect{edges.left, edges.top, edges.right - edges.left, edges.bottom - edges.top};
    LayOut(canvas, rect, *box->GetText(), true);
  }
}

void vxLabelRenderer::LayOut(vxDrawBuffer& canvas, vxScreenRect& rect, const vxString& text, bool draw) const {
  canvas.DrawText(rect, &text, font_.get(), TextAlign::kCenter, TextAlign::kCenter, *border_, *background_, draw);
}

}  // namespace pelorus
