/*
 * Reads a named picture with its texts and offsets from a library file and draws it, zoomed and
 * turned if asked. Read takes only the record and notes where the picture starts; LoadImage
 * fetches the picture from there when it is first needed and keeps it. Copies made from a
 * definition share that bitmap, so a background set through one reaches the others. Zoom and
 * rotation pass through UpdateTransform to Turn, whose result Draw prefers to the plain picture.
 */
#include "objects/icon.h"

#include <algorithm>
#include <array>
#include <bit>

namespace pelorus {
namespace {

constexpr Error kNoFile{ErrorCode::kUnexpectedData, "vxIcon: No file handler"};
constexpr Error kLibraryClosed{ErrorCode::kNoMaps, "Maplib must be opened to do this operation"};
constexpr Error kInvalidZoom{ErrorCode::kInvalidArgument, "Invalid Zoom value"};

constexpr double kLeastZoom = 0.1;
constexpr double kGreatestZoom = 10;
constexpr int32_t kTransformedDepth = 24;

// The long form of the record adds two offsets and a description.
constexpr size_t kDescriptionWidth = 128;
constexpr int32_t kLongRecordSize = RecordStart::kSize + 2 * sizeof(int32_t) + kDescriptionWidth;

struct IconRecord {
  RecordStart start;
  int32_t offset_x = 0, offset_y = 0;
  std::string description;
};

// A failure leaves its error in `chunk`.
bool ReadRecord(vxFile& file, vxChunk& chunk, IconRecord& record) {
  ChunkHeader header;
  if (!chunk.ReadHeader(file, header) || !chunk.CheckBody(file, header, RecordStart::kSize)) return false;
  alignas(4) std::array<uint8_t, kLongRecordSize> buffer;
  // A longer body is read only as far as the long record goes; SkipBody at the end passes over the
  // rest.
  const auto bytes = std::span{buffer}.first(static_cast<size_t>(std::min(header.size, kLongRecordSize)));
  if (!chunk.ReadExact(file, bytes)) return false;

  ByteReader in{bytes};
  record.start = RecordStart::Parse(in);
  const bool is_long = header.tag == ChunkTag::kIconHeader2;
  if (record.start.version != RecordVersion{1, 0} || (!is_long && header.tag != ChunkTag::kIconHeader)) {
    return chunk.Fail(errors::kUnknownVersion);
  }
  if (is_long) {
    record.offset_x = in.I32Le();
    record.offset_y = in.I32Le();
    record.description = in.Text(kDescriptionWidth);
  }
  if (in.Overrun() || record.start.width < 0 || record.start.height < 0) return chunk.Fail(errors::kUnknownFormat);
  return chunk.SkipBody(file, header);
}

// The point of a picture, in its own pixels, that lands on the top left corner of its box when it is turned.
PixelPoint CornerOfTurnedBox(double width, double height, double sin, double cos) {
  // For a picture of 100 by 50 turned by 90 degrees this gives (100, 0), its top right corner. At
  // 45 degrees it gives (50, -50), which lies outside the picture.
  if (sin >= 0 && cos >= 0) return {width * sin * sin, -width * sin * cos};
  if (sin >= 0) return {width - height * cos * sin, height * cos * cos};
  if (cos <= 0) return {width - width * sin * sin, height + width * sin * cos};
  return {height * sin * cos, height - height * cos * cos};
}

}  // namespace

vxIcon::vxIcon(vxIcon* definition) : vxIcon{} {
  if (!definition) return;
  // Loaded before the lock is taken: the lock is recursive, so LoadImage's unlock would not
  // release an outer hold, and other threads would wait for the disk.
  picture_ = definition->LoadImage();
  const Guard guard{ObjectLock()};
  file_ = definition->file_;
  picture_position_ = definition->picture_position_;
  name_ = definition->name_;
  id_ = definition->id_;
  description_ = definition->description_;
  SetWidth(definition->GetWidth());
  SetHeight(definition->GetHeight());
  SetOffsetX(definition->GetOffsetX());
  SetOffsetY(definition->GetOffsetY());
  if (!picture_) m_copy_err(definition);
}

bool vxIcon::Read(Ref<LibraryFile> file) {
  if (!file) return Fail(kNoFile);
  Close();
  vxChunk chunk;
  IconRecord record;
  // The record is read in full before a field changes, so after a failure the old texts and size
  // remain, though the old file is already let go.
  if (!ReadRecord(file->stream, chunk, record)) return !m_copy_err(&chunk);

  const Guard guard{ObjectLock()};
  picture_position_ = file->stream.Tell();
  file_ = std::move(file);
  name_ = vxString::FromBytes(record.start.name);
  id_ = vxString::FromBytes(record.start.id);
  description_ = vxString::FromBytes(record.description);
  SetOffsetX(record.offset_x);
  SetOffsetY(record.offset_y);
  SetWidth(record.start.width);
  SetHeight(record.start.height);
  return true;
}

void vxIcon::Close() {
  const Guard guard{ObjectLock()};
  file_ = nullptr;
}

Ref<vxBitmap> vxIcon::LoadImage() {
  ClearError();
  Guard guard{ObjectLock()};
  if (picture_) return picture_;
  if (!file_) return Fail(kLibraryClosed);
  // Close may clear file_ once the lock is released; this reference keeps the file alive until the
  // picture is read.
  const Ref<LibraryFile> file = file_;
  const int32_t position = picture_position_;
  guard.unlock();  // Positions must not have to wait for the disk.

  auto picture = MakeRef<vxBitmap>();
  {
    // Seek and read form one step under the file's lock, or another reader of the same stream
    // could move the position in between.
    const Guard file_guard{file->lock};
    file->stream.Seek(position);
    picture->Read(file->stream);
  }
  if (m_copy_err(picture.get())) return nullptr;
  picture->SetBrush(picture->GetTransparentBrush());

  guard.lock();
  // Two threads may both have read the picture. The first to get here stores its own, and the
  // other drops its copy and returns the stored one, so that all share one bitmap.
  if (!picture_) picture_ = std::move(picture);
  return picture_;
}

Ref<vxString> vxIcon::TextOf(const Ref<vxString>& field) {
  ClearError();
  const Ref<vxString> text = Locked(field);
  return text ? text : MakeRef<vxString>("");
}

void vxIcon::SetText(Ref<vxString>& field, Ref<vxString> text) {
  ClearError();
  const Guard guard{ObjectLock()};
  if (text) field = std::move(text);
}

Ref<vxPoint> vxIcon::GetSize() {
  ClearError();
  const Guard guard{ObjectLock()};
  return MakeRef<vxPoint>(GetWidth(), GetHeight());
}

Ref<vxBrush> vxIcon::GetBackground() {
  const Ref<vxBitmap> picture = LoadImage();
  if (!picture) return nullptr;
  const Guard guard{ObjectLock()};
  const bool transparent = picture->HasTransparentColor();
  Ref<vxBrush> brush = transparent ? picture->GetTransparentBrush() : picture->GetBrush();
  // SetBackground reads this same flag, so a brush obtained here can be handed on to another icon.
  brush->SetTransparent(transparent);
  return brush;
}

void vxIcon::SetBackground(Ref<vxBrush> brush) {
  ClearError();
  const Ref<vxBitmap> picture = brush ? LoadImage() : nullptr;
  if (!picture) return;
  const Guard guard{ObjectLock()};
  // Must come before the move below, which empties `brush`. Turned copies are not touched here;
  // Draw notices the changed colours.
  picture->SetTransparentFromBrush(brush->GetTransparent() ? brush.get() : nullptr);
  picture->SetBrush(std::move(brush));
}

void vxIcon::SetZoom(double zoom) {
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(zoom >= kLeastZoom && zoom <= kGreatestZoom)) return void(Fail(kInvalidZoom));
  const Guard guard{ObjectLock()};
  vxMapObject::SetZoom(zoom);
  UpdateTransform();
}

void vxIcon::SetRotation(double degrees) {
  const Guard guard{ObjectLock()};
  vxMapObject::SetRotation(degrees);
  UpdateTransform();
}

// Without a picture the size stays as it is. Back at zoom 1 without rotation, the box returns to
// the picture's own size; if turning fails, it keeps the previous one.
void vxIcon::UpdateTransform() {
  if (!picture_) return;
  if (!IsTransformed()) {
    transformed_ = nullptr;
  } else if (IsChanged() && !Turn()) {
    return;
  }
  const vxBitmap& shown = transformed_ ? *transformed_ : *picture_;
  SetWidth(shown.GetWidth());
  SetHeight(shown.GetHeight());
}

bool vxIcon::Turn() {
  const double zoom = GetZoom();
  const double angle = GetRotationRadians(), sin = std::sin(angle), cos = std::cos(angle);
  const double width = picture_->GetWidth(), height = picture_->GetHeight();
  const PixelPoint corner = CornerOfTurnedBox(width, height, sin, cos);
  const auto [right, down] = vxBitmap::CentringShift(zoom, angle);
  // The size is that of the box around the turned picture, times the zoom, with fractions cut off:
  // 100 by 50 at 45 degrees and zoom 1 gives 106 by 106.
  transformed_ = picture_->RotateZoom(static_cast<float>(corner.x + right), static_cast<float>(corner.y + down),
                                      TruncateToInt32((std::abs(width * cos) + std::abs(height * sin)) * zoom),
                                      TruncateToInt32((std::abs(width * sin) + std::abs(height * cos)) * zoom),
                                      static_cast<float>(zoom), GetRotationRadians(), kTransformedDepth);
  turned_colors_ = ColorsOf(*picture_);
  return transformed_ || !m_copy_err(picture_.get());
}

// The optional keeps a picture without a transparent colour apart from one whose transparent
// colour has all bytes zero.
vxIcon::Colors vxIcon::ColorsOf(const vxBitmap& picture) {
  const bool transparent = picture.HasTransparentColor();
  return {picture.GetBrush()->GetColorRef(),
          transparent ? std::optional{std::bit_cast<uint32_t>(picture.GetTransparentColorBytes())} : std::nullopt};
}

void vxIcon::Draw(vxDrawBuffer& canvas, const vxScreenRect* /*tiles*/, DrawListener& updater) {
  // Held to the end, so that no other icon sharing the picture can change its colours between the
  // comparison and the drawing.
  const Guard guard{ObjectLock()};
  const std::optional<Drawing> drawing = BeginDraw(updater);
  if (!drawing || !picture_) return;
  // The definition's background may have changed since, and the turned copy has it in its pixels.
  if (transformed_ && turned_colors_ != ColorsOf(*picture_) && !Turn()) return;
  canvas.DrawImage(transformed_ ? *transformed_ : *picture_, drawing->top_left);
  m_copy_err(&canvas);
}

}  // namespace pelorus
