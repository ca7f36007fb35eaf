// vxShapeFile: reading the records of an area, or those around a position, through the cache.
#include <array>
#include <bit>

#include "shapes/coordinate_system.h"
#include "shapes/errors.h"
#include "shapes/shapefile/shape_file.h"

namespace pelorus {
namespace {

constexpr Error kNullPosition{ErrorCode::kInvalidArgument, "The Position object was not valid."};
constexpr Error kNoTemplate{ErrorCode::kInvalidArgument,
                            "DatumGridTemplate must be set before SelectByIsInside can be used."};

constexpr int32_t kEntriesPerBlock = 200;
constexpr const char* kCacheExtension = ".ShapeCache";

}  // namespace

void vxShapeFile::SelectAll() {
  ClearError();
  if (!IsOpen()) return void(Fail(errors::kNoShapeFile));
  stop_.store(false, std::memory_order_relaxed);
  selection_ = Selection::kAll;
  cache_ = nullptr;
}

void vxShapeFile::SelectByBoundingBoxAndResolution(double x_min, double x_max, double y_min, double y_max,
                                                   double resolution) {
  ClearError();
  if (!IsOpen()) return void(Fail(errors::kNoShapeFile));
  const double key = resolution == ShapeQuery::kNoReduction ? resolution : resolution * resolution;
  Select(Selection::kArea, {{{x_min, x_max}, {y_min, y_max}}, key}, key != query_.key);
}

void vxShapeFile::SelectByIsInside(vxPosition* position) {
  ClearError();
  if (!IsOpen()) return void(Fail(errors::kNoShapeFile));
  // Even a selection that is refused ends an Abort.
  stop_.store(false, std::memory_order_relaxed);
  if (!position) return void(Fail(kNullPosition));
  if (!template_) return void(Fail(kNoTemplate));
  if (const auto point = ShapePointIn(*template_, *position, *this)) {
    Select(Selection::kInside, {ShapeRect::At(*point)}, true);
  }
}

void vxShapeFile::Select(Selection selection, const ShapeQuery& query, bool purge_all) {
  stop_.store(false, std::memory_order_relaxed);
  selection_ = selection;
  query_ = query;
  search_ = Search::kNew;
  served_before_scan_.clear();
  if (IsCacheInitialized()) return cache_->Purge(purge_all, query.area);
  InitCache();
}

void vxShapeFile::InitCache() {
  search_ = Search::kNew;
  served_before_scan_.clear();
  cache_state_ = CacheState::kIncomplete;
  cache_ = MakeRef<vxShapeCache>(kEntriesPerBlock);
  const Ref<vxString> name = NameWith(kCacheExtension);
  // A cache file from before the last change of the .shp describes records that may be gone. A copy may keep the old
  // dates of a newer .shp, whose new records the cache would lack.
  if (cache_->ReadFile(*name) && !cache_->Failed() && IsNewerThanShapes(*name) && CoversRecords()) {
    cache_state_ = CacheState::kSaved;
    return;
  }
  ScanIntoCache();
}

bool vxShapeFile::ScanIntoCache() {
  cache_->Close();
  cache_state_ = CacheState::kIncomplete;
  if (!SurveyRecords([this](const ShapeRecord& record) { return AddToCache(record); })) return false;
  cache_state_ = CacheState::kScanned;
  return true;
}

bool vxShapeFile::IsNewerThanShapes(const vxString& cache_file) {
  vxFile cache{&cache_file};
  const std::optional<uint64_t> cache_written = cache.IsOpen() ? cache.LastWriteTime() : std::nullopt;
  const std::optional<uint64_t> shapes_written = file_->LastWriteTime();
  return cache_written && shapes_written && *cache_written >= *shapes_written;
}

bool vxShapeFile::CoversRecords() {
  const std::optional<vxShapeCache::Records> cached = cache_->RecordsInFileOf(reader_->FileSize());
  if (!cached) return false;
  // The index is made first, since making it may read the .shp, of which the record's content is a view.
  const RecordIndex* index = Index();
  const std::optional<ShapeRecord> last = reader_->ReadRecord(cached->last_offset, RecordReader::Purpose::kSurvey);
  ClearError();
  if (!last) return false;
  // A consistent index tells how many records should have an entry, and where the last of them ends.
  if (index && index->IsConsistent() && index->IndexedEnd() == header_.length) {
    return cached->count == index->RecordsWithContent() && last->End() == index->ContentEnd();
  }
  // Otherwise only null records, which have none, may follow the last entry.
  bool only_null = true;
  const bool whole = SurveyRecords(
      [&only_null](const ShapeRecord& record) {
        only_null = record.Type() == ShapeType::kNull;
        return only_null;
      },
      last->End());
  ClearError();
  return whole && only_null;
}

std::optional<vxShapeCacheNode> vxShapeFile::CacheEntryOf(const ShapeRecord& record) {
  const ShapeGroup group = GroupOf(header_.type);
  if (group == ShapeGroup::kUnknown) return Fail(errors::kUnknownShapeType);
  if (group == ShapeGroup::kNull && record.length != kNullContentSize) return Fail(errors::kNullRecordWithData);
  ByteReader in{record.content};
  if (group == ShapeGroup::kNull || static_cast<ShapeType>(in.I32Le()) == ShapeType::kNull) return std::nullopt;

  const bool is_point = group == ShapeGroup::kPoint;
  const ShapeRect rect = is_point ? ShapeRect::At(ReadShapePoint(in)) : ReadShapeRect(in);
  if (in.Overrun()) return Fail(errors::kBadShapeRecord);
  return vxShapeCacheNode{rect, is_point ? 0 : rect.SquaredDiagonal(), static_cast<uint32_t>(record.offset)};
}

bool vxShapeFile::AddToCache(const ShapeRecord& record) {
  const std::optional<vxShapeCacheNode> entry = CacheEntryOf(record);
  if (entry) cache_->AddEntry(entry->rect, entry->squared_extent, entry->offset);
  return entry || !Failed();
}

bool vxShapeFile::Describes(const vxShapeCacheNode& entry, const std::optional<ShapeRecord>& record,
                            const RecordIndex* index) {
  const std::optional<vxShapeCacheNode> own = record ? CacheEntryOf(*record) : std::nullopt;
  if (!own || (index && index->LeavesBehind(own->offset))) return false;
  // Bit for bit, as the file keeps them: a box of NaN describes its record too.
  const auto values = [](const vxShapeCacheNode& node) {
    return std::array{std::bit_cast<uint64_t>(node.rect.x.min), std::bit_cast<uint64_t>(node.rect.x.max),
                      std::bit_cast<uint64_t>(node.rect.y.min), std::bit_cast<uint64_t>(node.rect.y.max),
                      std::bit_cast<uint64_t>(node.squared_extent)};
  };
  return values(*own) == values(entry);
}

bool vxShapeFile::IsCacheInitialized() {
  ClearError();
  return cache_ && cache_state_ != CacheState::kIncomplete;
}

void vxShapeFile::WriteCache() {
  if (!IsCacheInitialized() || cache_state_ == CacheState::kSaved) return;
  cache_state_ = CacheState::kSaved;
  cache_file_written_ = true;
  cache_->WriteFile(*NameWith(kCacheExtension));
}

void vxShapeFile::DeleteCacheFile() {
  vxFile{}.DeleteFile(NameWith(kCacheExtension).get());
  cache_file_written_ = false;
}

Ref<vxShape> vxShapeFile::ReadSelected() {
  ShapeQuery query = query_;
  if (GroupOf(header_.type) == ShapeGroup::kPoint) query.key = ShapeQuery::kNoReduction;
  for (;;) {
    if (search_ == Search::kEnded) return nullptr;
    if (search_ == Search::kNew) served_.clear();
    const Ref<vxShapeCacheBlock> block =
        search_ == Search::kNew ? cache_->FindFirstShape(query.area, query.key) : cache_->FindNextShape();
    search_ = block ? Search::kRunning : Search::kEnded;
    if (!block) return nullptr;

    const vxShapeCacheNode* entry = block->GetLastFound();
    if (std::ranges::binary_search(served_before_scan_, entry->offset)) continue;
    Ref<vxShape> shape = block->GetLoadedShape(entry);
    if (!shape) {
      // What a cache file says is checked against what is read anyway. The index is made first, since making it may
      // read the .shp, of which the record's content is a view.
      const RecordIndex* index = cache_state_ == CacheState::kSaved ? Index() : nullptr;
      const std::optional<ShapeRecord> record = reader_->ReadRecord(entry->offset, RecordReader::Purpose::kPicked);
      if (cache_state_ == CacheState::kSaved && !Describes(*entry, record, index)) {
        ClearError();
        served_before_scan_.insert(served_before_scan_.end(), served_.begin(), served_.end());
        std::ranges::sort(served_before_scan_);
        search_ = Search::kNew;
        if (!ScanIntoCache()) return nullptr;
        continue;
      }
      shape = record ? Decode(*record, {header_, query, &stop_}, false) : nullptr;
      block->SetLoadedShape(shape, entry);
    }
    if (cache_state_ == CacheState::kSaved) served_.push_back(entry->offset);
    return shape;
  }
}

Ref<vxShape> vxShapeFile::ReadInside() {
  for (;;) {
    Ref<vxShape> shape = ReadSelected();
    if (!shape || shape->IsInside(query_.area.x.min, query_.area.y.min)) return shape;
  }
}

}  // namespace pelorus
