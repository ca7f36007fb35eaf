// A small named picture from a map library.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "objects/map_object.h"

namespace pelorus {

// An icon is either a definition, which lives in its library and reads its picture on first use, or a copy of one that
// is placed on a map. They share the picture, whose transparent colour the object lock therefore guards.
class vxIcon final : public vxMapObject, public MetadataOwner {
 public:
  // Without a picture it draws nothing.
  vxIcon() : vxMapObject{MapObjectType::kIcon} {}
  explicit vxIcon(Ref<vxString> name) : vxIcon{} { SetName(std::move(name)); }
  // A copy of the definition's picture, texts, size and offsets. If the picture cannot be read, that is its error.
  explicit vxIcon(vxIcon* definition);

  // Reads the icon's chunk at the file's position, and keeps the file for the picture that follows.
  bool Read(Ref<LibraryFile> file);
  // Lets go of the file. A picture that has been read stays.
  void Close() override;
  // The picture, read if it has not been; null on failure. It may wait for a map that is reading from the same file.
  Ref<vxBitmap> LoadImage();

  // Never null; setting null is ignored.
  Ref<vxString> GetName() { return TextOf(name_); }
  void SetName(Ref<vxString> name) { SetText(name_, std::move(name)); }
  Ref<vxString> GetIdText() { return TextOf(id_); }
  void SetIdText(Ref<vxString> id) { SetText(id_, std::move(id)); }
  // Here null makes it empty.
  Ref<vxString> GetDescription() { return TextOf(description_); }
  void SetDescription(Ref<vxString> text) { SetText(description_, text ? std::move(text) : MakeRef<vxString>("")); }

  // The position counts from 1.
  Ref<vxMetadataItem> GetMetadataItem(int32_t position) const { return MetadataAt(position); }

  Ref<vxPoint> GetSize();

  // The colour around a turned picture. If the brush is transparent, that colour is left out of the picture too.
  Ref<vxBrush> GetBackground();
  void SetBackground(Ref<vxBrush> brush);

  // The box becomes that of the zoomed and turned picture. The zoom runs from 0.1 to 10.
  void SetZoom(double zoom);
  void SetRotation(double degrees);

  void Draw(vxDrawBuffer& canvas, const vxScreenRect* tiles, DrawListener& updater) override;

 private:
  // The background and the transparent colour, which a turned copy of the picture bakes in.
  using Colors = std::pair<COLORREF, std::optional<uint32_t>>;
  static Colors ColorsOf(const vxBitmap& picture);

  bool IsPlaced() const override { return HasPosition(); }
  void UpdateTransform();
  // Makes the turned copy; false, with the error, if it cannot be had.
  bool Turn();
  Ref<vxString> TextOf(const Ref<vxString>& field);
  void SetText(Ref<vxString>& field, Ref<vxString> text);

  Ref<LibraryFile> file_;
  int32_t picture_position_ = 0;
  Ref<vxString> name_, id_, description_;
  Ref<vxBitmap> picture_;
  Ref<vxBitmap> transformed_;  // Null at zoom 1 without rotation.
  Colors turned_colors_;
};

}  // namespace pelorus
