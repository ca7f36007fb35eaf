// The settings with which a map shape file labels its shapes.
#pragma once

#include <atomic>
#include <cstdint>

#include "draw/brush.h"
#include "draw/pen.h"
#include "draw/text_font.h"

namespace pelorus {

// One thread may change a template while another draws with it. Every method but GetChangeCount clears the error.
class vxLabelTemplate final : public vxObject {
 public:
  // The column of the attribute table that has the text, from 1. It is not checked.
  int32_t GetColumnIndex() { return Get(column_index_); }
  void SetColumnIndex(int32_t index) { Set(column_index_, index); }

  // These three are shared, not copied, and are never null. Editing one is no change of the template.
  Ref<vxPen> GetBorder() { return Get(border_); }
  void SetBorder(Ref<vxPen> pen) { SetObject(border_, std::move(pen)); }
  Ref<vxBrush> GetBackground() { return Get(background_); }
  void SetBackground(Ref<vxBrush> brush) { SetObject(background_, std::move(brush)); }
  Ref<vxTextFont> GetTextFont() { return Get(font_); }
  void SetTextFont(Ref<vxTextFont> font) { SetObject(font_, std::move(font)); }

  // Any byte but 0 means yes, and is kept as it was set. A transparent label has neither background nor border.
  uint8_t GetTransparency() { return Get(transparency_); }
  void SetTransparency(uint8_t transparent) { Set(transparency_, transparent); }
  uint8_t GetOverlapping() { return Get(overlapping_); }
  void SetOverlapping(uint8_t allowed) { Set(overlapping_, allowed); }
  uint8_t GetDuplicates() { return Get(duplicates_); }
  void SetDuplicates(uint8_t allowed) { Set(duplicates_, allowed); }

  // Raised by every setter that is not refused, even if the value stays the same.
  uint32_t GetChangeCount() const { return changes_; }

 private:
  template <class T>
  T Get(const T& field) {
    ClearError();
    const Guard guard{ObjectLock()};
    return field;
  }

  template <class T>
  void Set(T& field, T value) {
    ClearError();
    const Guard guard{ObjectLock()};
    field = std::move(value);
    ++changes_;
  }

  template <class T>
  void SetObject(Ref<T>& field, Ref<T> object) {
    if (!object) return void(Fail(errors::kNullArgument));
    Set(field, std::move(object));
  }

  // Guarded by the object lock.
  int32_t column_index_ = 1;
  Ref<vxPen> border_ = MakeRef<vxPen>();
  Ref<vxBrush> background_ = MakeRef<vxBrush>(255, 255, 255);
  Ref<vxTextFont> font_ = MakeRef<vxTextFont>();
  uint8_t transparency_ = 1, overlapping_ = 0, duplicates_ = 0;

  std::atomic<uint32_t> changes_{0};
};

}  // namespace pelorus
