/*
 * Spreads index entries over blocks of limited size and searches them block by block, passing over
 * blocks whose box misses the wanted area. FindFirstShape stores the area and the key, and
 * FindNextShape resumes at the stored block, whose tree keeps the place inside it, so a cache runs
 * one search at a time. The file functions and RecordsInFileOf walk the entries in the order in
 * which they were added.
 */
#include "shapes/cache/shape_cache.h"

#include <array>

#include "core/byte_reader.h"
#include "core/byte_writer.h"
#include "core/files/file.h"
#include "shapes/shapefile/shape_format.h"

namespace pelorus {
namespace {

constexpr Error kNoSearch{ErrorCode::kWrongState,
                          "A call to FindNextShape must be preceeded by a call to FindFirstShape."};
constexpr Error kCorrupt{ErrorCode::kUnknownFormat, "The cache file is corrupt."};

constexpr int32_t kVersionTag = 101;
constexpr int32_t kHeaderSize = 8;
// Five f64 values and one u32: 5 * 8 + 4 = 44.
constexpr int32_t kEntrySize = 44;
// A whole number of entries per read, 186 * 44 = 8184 bytes, so that no entry is split between two
// pieces.
constexpr int32_t kEntriesPerRead = 186;

bool WriteAll(vxFile& file, const ByteWriter& out) {
  file.WriteRaw(out.Bytes());
  return !file.Failed();
}

}  // namespace

void vxShapeCache::AddEntry(const ShapeRect& rect, double squared_extent, uint32_t offset) {
  // Only the last block is looked at. With a capacity of 100, the 101st entry opens the second
  // block.
  if (blocks_.empty() || blocks_.back()->GetEntryCount() >= block_capacity_) {
    AddBlock(MakeRef<vxShapeCacheBlock>(block_capacity_));
  }
  blocks_.back()->AddEntry(rect, squared_extent, offset);
}

Ref<vxShapeCacheBlock> vxShapeCache::FindFirstShape(const ShapeRect& area, double key) {
  ClearError();
  area_ = area;
  key_ = key;
  Ref<vxShapeCacheBlock> found = SearchFrom(0);
  // After a search without a hit, FindNextShape fails with kNoSearch. In a cache without blocks
  // the search stays open, and FindNextShape gives null without an error.
  if (!found && !blocks_.empty()) search_block_.reset();
  return found;
}

Ref<vxShapeCacheBlock> vxShapeCache::FindNextShape() {
  ClearError();
  if (!search_block_) return Fail(kNoSearch);
  const size_t block = *search_block_;
  if (block >= blocks_.size()) return nullptr;
  // Once the last block is done, SearchFrom stores a block number past the end, so further calls
  // give null and no error.
  return blocks_[block]->FindNext() ? blocks_[block] : SearchFrom(block + 1);
}

Ref<vxShapeCacheBlock> vxShapeCache::SearchFrom(size_t block) {
  for (; block < blocks_.size(); ++block) {
    // The box is tested first, which spares a walk through the tree of a block that cannot have a
    // hit.
    if (area_.Overlaps(blocks_[block]->GetBoundingBox()) && blocks_[block]->FindFirst(key_, &area_)) break;
  }
  search_block_ = block;
  return block < blocks_.size() ? blocks_[block] : nullptr;
}

void vxShapeCache::Purge(bool all, const ShapeRect& area) {
  ClearError();
  // A block whose box misses the area loses all its shapes at once; in the others each loaded
  // shape is tested.
  for (const auto& block : blocks_) block->EvictShapes(all || !area.Overlaps(block->GetBoundingBox()), area);
}

bool vxShapeCache::WriteFile(const vxString& name) {
  ClearError();
  // The header comes first and holds the final size, so it is worked out before any entry is
  // written: 3 entries give 8 + 3 * 44 = 140.
  int64_t size = kHeaderSize;
  for (const auto& block : blocks_) size += int64_t{block->GetEntryCount()} * kEntrySize;
  ByteWriter header;
  header.I32Le(kVersionTag);
  header.I32Le(static_cast<int32_t>(size));
  vxFile file{&name, FileOpenMode::kCreate};
  if (!file.IsOpen() || !WriteAll(file, header)) return false;

  for (const auto& block : blocks_) {
    ByteWriter out;
    for (const auto* entry = block->GetFirstEntry(); entry; entry = block->GetNextEntry()) {
      WriteShapeRect(out, entry->rect);
      out.F64Le(entry->squared_extent);
      out.I32Le(static_cast<int32_t>(entry->offset));
    }
    if (!WriteAll(file, out)) return false;
  }
  return true;
}

bool vxShapeCache::ReadFile(const vxString& name) {
  ClearError();
  vxFile file{&name};
  std::array<uint8_t, kEntriesPerRead * kEntrySize> buffer;
  if (!file.IsOpen() || file.Read(std::span{buffer}.first(kHeaderSize)) != kHeaderSize) return false;
  ByteReader header{buffer};
  const int32_t tag = header.I32Le();
  const int32_t size = header.I32Le();
  // Comparing the stored size with the real one catches a file that was cut short. A file with a
  // header and no entries is refused too.
  if (tag != kVersionTag || size <= kHeaderSize || size != file.Size()) return false;
  if ((size - kHeaderSize) % kEntrySize != 0) return false;

  // For 400 entries, 17600 bytes, the pieces are 8184, 8184 and 1232 bytes.
  for (auto left = static_cast<size_t>(size - kHeaderSize); left > 0;) {
    const auto piece = std::span{buffer}.first(std::min(left, buffer.size()));
    if (file.Read(piece) != std::ssize(piece)) return false;
    left -= piece.size();
    for (ByteReader in{piece}; in.Remaining() > 0;) {
      const ShapeRect rect = ReadShapeRect(in);
      const double squared_extent = in.F64Le();
      const uint32_t offset = in.U32Le();
      if (offset < kShapeHeaderSize) return Fail(kCorrupt);
      AddEntry(rect, squared_extent, offset);
    }
  }
  return true;
}

std::optional<vxShapeCache::Records> vxShapeCache::RecordsInFileOf(int64_t size) {
  Records records;
  int64_t earliest = kShapeHeaderSize;
  for (const auto& block : blocks_) {
    for (const auto* entry = block->GetFirstEntry(); entry; entry = block->GetNextEntry()) {
      // `earliest` is the end of the previous record if it held only a null shape. With the
      // format's 8-byte record header and 4-byte null shape, a record at 100 allows the next at
      // 112 or later.
      if (entry->offset < earliest) return std::nullopt;
      earliest = int64_t{entry->offset} + kRecordHeaderSize + kNullContentSize;
      records = {records.count + 1, entry->offset};
    }
  }
  return earliest <= size ? std::optional{records} : std::nullopt;
}

Ref<vxShapeCache> vxShapeCache::Clone() const {
  auto clone = MakeRef<vxShapeCache>(block_capacity_);
  // The blocks are cloned too, because each holds the state of a search; one in the clone leaves
  // this cache's alone.
  for (const auto& block : blocks_) clone->AddBlock(block->Clone());
  return clone;
}

void vxShapeCache::Close() {
  ClearError();
  blocks_.clear();
}

}  // namespace pelorus
