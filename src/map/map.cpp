// The map's description and its coordinate system. Calibrating is in map_scale.cpp, and the view in map_view.cpp.
#include "map/map.h"

#include <algorithm>
#include <utility>

#include "core/number_text.h"

namespace pelorus {
namespace {

constexpr Error kNoFile{ErrorCode::kUnexpectedData, "Unexpected error"};

}  // namespace

bool vxMap::ReadHeader(Ref<LibraryFile> file) {
  ClearError();
  if (!file) return Fail(kNoFile);
  // Nothing of the old map survives a failed read except its header and calibration: the picture
  // goes first, so the map is then closed.
  Close();
  MapHeader header;
  vxChunk chunk;
  if (!header.Read(file->stream, chunk)) return !m_copy_err(&chunk);

  // Taken only now, so the file is read with neither lock held and other threads see the old
  // header until the new one is complete.
  const auto guards = BeginSystemChange();
  header_ = std::move(header);
  turn_centre_ = std::nullopt;
  zone_ = nullptr;
  if (header_.datum != DatumId::kNone || header_.grid != GridId::kNone) scaled_ = true;
  // Read has left the stream behind the map's chunk, which is where the tiles begin. The position
  // is taken in a statement of its own because the next one moves `file` away.
  const int32_t tiles_start = file->stream.Tell();
  picture_ = MakeRef<TiledPicture>(std::move(file), tiles_start, header_.Tiles());
  UpdateTransform(transform_.Zoom(), transform_.Rotation());
  Invalidate(true);
  return true;
}

void vxMap::Close() {
  ClearError();
  const Guard guard{lock_};
  picture_ = nullptr;
}

bool vxMap::IsClosed() const {
  const Guard guard{lock_};
  return !picture_;
}

MapHeader vxMap::GetHeader() const {
  const Guard guard{lock_};
  return header_;
}

int32_t vxMap::GetWidth() {
  ClearError();
  return GetTileGrid().width;
}

int32_t vxMap::GetHeight() {
  ClearError();
  return GetTileGrid().height;
}

Ref<vxPoint> vxMap::GetSize() { return MakeRef<vxPoint>(GetWidth(), GetHeight()); }

Ref<vxString> vxMap::GetName() {
  ClearError();
  const Guard guard{lock_};
  // The metadata's name wins over the header's. The first answer is cached in name_, and SetName
  // replaces it.
  if (!name_) {
    const vxString key{"name"};
    const Ref<vxMetadataItem> item = FindMetadata(&key);
    name_ = vxString::FromBytes(item ? AsText(item->GetData()) : header_.start.name);
  }
  return name_;
}

void vxMap::SetName(Ref<vxString> name) {
  ClearError();
  if (!name) return;
  const Guard guard{lock_};
  // The header keeps at most 15 characters, while name_ keeps the whole text. After setting a name
  // of 20, GetName gives all 20 and GetHeader the first 15.
  header_.start.name = name->View().substr(0, RecordStart::kNameWidth - 1);
  name_ = std::move(name);
}

Ref<vxString> vxMap::GetIdText() {
  ClearError();
  std::string text = GetHeader().start.id;
  if (text.size() != RecordStart::kIdWidth || !std::ranges::all_of(text, CharIsHexDigit)) return MakeRef<vxString>("");
  // From the back to the front, so that a hyphen does not shift the places still to come. The 32
  // digits become groups of 8, 4, 4, 4 and 12.
  for (const size_t digits_before : {20U, 16U, 12U, 8U}) text.insert(digits_before, 1, '-');
  return vxString::FromBytes(text);
}

Ref<vxMetadataItem> vxMap::GetMetadataItem(int32_t index) {
  ClearError();
  // MetadataAt counts from 1. The sum is made in 64 bits, as adding 1 to the greatest int32_t
  // would overflow.
  return MetadataAt(SaturateToInt32(int64_t{index} + 1));
}

int32_t vxMap::GetMetadataSize(const vxString* key) {
  ClearError();
  const Ref<vxMetadataItem> item = FindMetadata(key);
  return item ? item->GetSize() : -1;
}

bool vxMap::CopyMetadataData(const vxString* key, std::span<uint8_t> buffer) {
  const int32_t size = GetMetadataSize(key);
  if (size <= 0 || static_cast<size_t>(size) > buffer.size()) return false;
  std::ranges::copy(FindMetadata(key)->GetData(), buffer.begin());
  return true;
}

DatumId vxMap::GetDatumId() {
  ClearError();
  const Guard guard{lock_};
  return header_.datum;
}

GridId vxMap::GetGridId() {
  ClearError();
  const Guard guard{lock_};
  return header_.grid;
}

Ref<vxString> vxMap::GetZone() {
  ClearError();
  const Guard guard{lock_};
  if (!zone_) zone_ = vxString::FromBytes(header_.zone);
  return zone_;
}

int16_t vxMap::GetZoneNumber() const {
  const Guard guard{lock_};
  return static_cast<int16_t>(ParseDecimal(header_.zone));
}

bool vxMap::HasCustomDatum() const {
  const Guard guard{lock_};
  // A custom grid brings its own datum, so it counts here too. HasCustomGrid takes lock_ again on
  // the same thread, which works only because the lock can be re-entered.
  return HasCustomGrid() || (header_.IsVersion2() && header_.custom.kind == CustomKind::kDatum);
}

bool vxMap::HasCustomGrid() const {
  const Guard guard{lock_};
  return header_.IsVersion2() && header_.custom.kind == CustomKind::kGridAndDatum;
}

void vxMap::SetDatumId(DatumId id) {
  const auto guards = BeginSystemChange();
  // Only the ID changes. The calibration's numbers stay as they are and are from now on read in
  // the new system.
  header_.datum = id;
}

void vxMap::SetGridId(GridId id) {
  const auto guards = BeginSystemChange();
  header_.grid = id;
}

void vxMap::SetZone(Ref<vxString> zone) {
  const auto guards = BeginSystemChange();
  header_.zone = zone ? zone->View().substr(0, MapHeader::kZoneWidth - 1) : "";
  zone_ = std::move(zone);
}

std::array<Guard, 2> vxMap::BeginSystemChange() {
  ClearError();
  // The object lock comes before lock_, as in GetDatumGridTemplate, which calls GetHeader while
  // holding it; the opposite order could deadlock. The caller keeps both until its change is done,
  // so no template can be made from a half-changed header.
  Guard object_guard{ObjectLock()};
  template_ = nullptr;
  return {std::move(object_guard), Guard{lock_}};
}

Ref<vxPosition> vxMap::GetDatumGridTemplate() {
  const Guard guard{ObjectLock()};
  if (!template_) template_ = GetHeader().MakeTemplate();
  return template_;
}

vxPosition* vxMap::LendDatumGridTemplate() {
  const Guard guard{ObjectLock()};
  const Ref<vxPosition> system = GetDatumGridTemplate();
  // The caller gets a bare pointer, so this reference keeps the position alive after a change of
  // system drops template_. Comparing with the last entry is enough to keep repeated calls from
  // growing the list, since a replaced template does not come back.
  if (system && (lent_templates_.empty() || lent_templates_.back() != system)) lent_templates_.push_back(system);
  return system.get();
}

bool vxMap::IsScaled() {
  ClearError();
  return scaled_;
}

void vxMap::SetScaled(bool scaled) {
  ClearError();
  scaled_ = scaled;
}

}  // namespace pelorus
