/*
 * Reads and replaces a font's shared face and pen under its lock.
 */
#include "draw/text_font.h"

#include <utility>

namespace pelorus {

Ref<vxString> vxTextFont::GetFace() const {
  const Guard guard{lock_};
  return face_;
}

void vxTextFont::SetFace(Ref<vxString> face) {
  const Guard guard{lock_};
  // The old face goes with the parameter, after the guard has unlocked.
  std::swap(face_, face);
}

Ref<vxPen> vxTextFont::GetColor() const {
  const Guard guard{lock_};
  return color_;
}

void vxTextFont::SetColor(Ref<vxPen> color) {
  const Guard guard{lock_};
  std::swap(color_, color);
}

}  // namespace pelorus
