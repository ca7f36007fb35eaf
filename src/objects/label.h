// A box of text on the map.
#pragma once

#include <cstdint>

#include "objects/map_object.h"

namespace pelorus {

// Its brush starts white and transparent; an opaque one gives it a background, framed by the pen. What is not fixed of
// its size is 0 until it is first drawn, and from then on is measured by each of the setters below.
class vxLabel final : public vxMapObject {
 public:
  vxLabel();

  // Never null.
  Ref<vxString> GetText();
  void SetText(Ref<vxString> text);
  // Null for none.
  Ref<vxTextFont> GetTextFont();
  void SetTextFont(Ref<vxTextFont> font);

  // Where the text stands in the box.
  MapObjectAlign GetTextHAlign() const { return Locked(horizontal_align_); }
  MapObjectAlign GetTextVAlign() const { return Locked(vertical_align_); }
  void SetTextHAlign(MapObjectAlign align);
  void SetTextVAlign(MapObjectAlign align);

  // These fix the size; 0 leaves it to the text. Words wrap at a fixed width.
  void SetWidth(int32_t width);
  void SetHeight(int32_t height);

  void SetPen(Ref<vxPen> pen);
  void SetBrush(Ref<vxBrush> brush);

  void Draw(vxDrawBuffer& canvas, const vxScreenRect* tiles, DrawListener& updater) override;

 private:
  bool IsPlaced() const override { return HasPosition(); }
  // Leaves the error as it is. These three need the object lock.
  void UpdateSize();
  vxScreenRect Measure();
  void LayOut(vxDrawBuffer& surface, vxScreenRect& box, const vxPen& pen, const vxBrush& brush, bool draw) const;

  Ref<vxString> text_;
  Ref<vxTextFont> font_ = MakeRef<vxTextFont>();
  MapObjectAlign horizontal_align_ = MapObjectAlign::kCenter, vertical_align_ = MapObjectAlign::kCenter;
  int32_t fixed_width_ = 0, fixed_height_ = 0;
  bool ever_drawn_ = false;
};

}  // namespace pelorus
