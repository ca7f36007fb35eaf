// vxShapeFile: reading the records of an area, or those around a position, through the cache.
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
  if (IsCacheInitialized()) return cache_->Purge(purge_all, query.area);
  InitCache();
}

void vxShapeFile::InitCache() {
  search_ = Search::kNew;
  cache_state_ = CacheState::kIncomplete;
  cache_ = MakeRef<vxShapeCache>(kEntriesPerBlock);
  if (cache_->ReadFile(*NameWith(kCacheExtension)) && !cache_->Failed() && cache_->FitsFileOf(reader_->FileSize())) {
    cache_state_ = CacheState::kSaved;
    return;
  }
  cache_->Close();
  if (SurveyRecords([this](const ShapeRecord& record) { return AddToCache(record); })) {
    cache_state_ = CacheState::kScanned;
  }
}

bool vxShapeFile::AddToCache(const ShapeRecord& record) {
  const ShapeGroup group = GroupOf(header_.type);
  if (group == ShapeGroup::kUnknown) return Fail(errors::kUnknownShapeType);
  if (group == ShapeGroup::kNull && record.length != kNullContentSize) return Fail(errors::kNullRecordWithData);
  ByteReader in{record.content};
  if (group == ShapeGroup::kNull || static_cast<ShapeType>(in.I32Le()) == ShapeType::kNull) return true;

  const bool is_point = group == ShapeGroup::kPoint;
  const ShapeRect rect = is_point ? ShapeRect::At(ReadShapePoint(in)) : ReadShapeRect(in);
  if (in.Overrun()) return Fail(errors::kBadShapeRecord);
  cache_->AddEntry(rect, is_point ? 0 : rect.SquaredDiagonal(), static_cast<uint32_t>(record.offset));
  return true;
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
  if (search_ == Search::kEnded) return nullptr;
  const Ref<vxShapeCacheBlock> block =
      search_ == Search::kNew ? cache_->FindFirstShape(query.area, query.key) : cache_->FindNextShape();
  search_ = block ? Search::kRunning : Search::kEnded;
  if (!block) return nullptr;

  const vxShapeCacheNode* entry = block->GetLastFound();
  Ref<vxShape> shape = block->GetLoadedShape(entry);
  if (!shape) {
    shape = ReadCurrent(entry->offset, query);
    block->SetLoadedShape(shape, entry);
  }
  return shape;
}

Ref<vxShape> vxShapeFile::ReadCurrent(int64_t offset, const ShapeQuery& query) {
  const std::optional<ShapeRecord> record = reader_->ReadRecord(offset, RecordReader::Purpose::kPicked);
  return record ? Decode(*record, {header_, query, &stop_}, false) : nullptr;
}

Ref<vxShape> vxShapeFile::ReadInside() {
  for (;;) {
    Ref<vxShape> shape = ReadSelected();
    if (!shape || shape->IsInside(query_.area.x.min, query_.area.y.min)) return shape;
  }
}

}  // namespace pelorus
