// The font of a label.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/object.h"
#include "core/string.h"
#include "draw/pen.h"

namespace pelorus {

// One thread may change a font while another draws with it.
class vxTextFont final : public vxObject {
 public:
  // In points.
  double GetSize() const { return size_; }
  void SetSize(double size) { size_ = size; }

  // Any byte but 0 means yes, and is kept as it was set.
  uint8_t GetBold() const { return bold_; }
  void SetBold(uint8_t bold) { bold_ = bold; }
  uint8_t GetItalic() const { return italic_; }
  void SetItalic(uint8_t italic) { italic_ = italic; }

  // Null stands for the default face.
  Ref<vxString> GetFace() const;
  void SetFace(Ref<vxString> face);

  // The pen is shared, not copied. Null stands for black.
  Ref<vxPen> GetColor() const;
  void SetColor(Ref<vxPen> color);

 private:
  std::atomic<double> size_{10.0};
  std::atomic<uint8_t> bold_{0}, italic_{0};

  mutable vxCriticalSection lock_;  // A leaf, for the two below.
  Ref<vxString> face_ = MakeRef<vxString>("Times");
  Ref<vxPen> color_ = MakeRef<vxPen>();
};

}  // namespace pelorus
