// The index through which a shapefile finds the records of an area.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/string.h"
#include "shapes/cache/shape_cache_block.h"

namespace pelorus {

// The box and size of every record, in blocks, with the shapes already read. It has no lock.
//
// Its file is little-endian: the tag 101 and the file's size (u32 each), then for each record Xmin, Ymin, Xmax, Ymax
// and the squared extent (f64 each) and its offset in the .shp (u32).
class vxShapeCache final : public vxObject {
 public:
  explicit vxShapeCache(int32_t block_capacity) : block_capacity_{block_capacity} {}

  void AddEntry(const ShapeRect& rect, double squared_extent, uint32_t offset);
  void AddBlock(Ref<vxShapeCacheBlock> block) { blocks_.push_back(std::move(block)); }

  // Searches for the entries that overlap the area and have a squared extent above the key. The result is the block
  // whose GetLastFound is the next of them, or null at the end.
  Ref<vxShapeCacheBlock> FindFirstShape(const ShapeRect& area, double key);
  Ref<vxShapeCacheBlock> FindNextShape();

  // Lets go of all loaded shapes, or of those that are of no use for the area.
  void Purge(bool all, const ShapeRect& area);

  // Neither reports a file that cannot be used, but by its result. ReadFile is true if it added an entry, even when it
  // leaves the error that the file is corrupt.
  bool WriteFile(const vxString& name);
  bool ReadFile(const vxString& name);

  struct Records {
    int64_t count = 0;
    uint32_t last_offset = 0;
  };
  // The number of entries and the offset of the last, where their offsets can be those of records, in order, of a
  // .shp of this many bytes.
  std::optional<Records> RecordsInFileOf(int64_t size);

  // The same entries, without the shapes.
  Ref<vxShapeCache> Clone() const;
  void Close() override;

 private:
  Ref<vxShapeCacheBlock> SearchFrom(size_t block);

  const int32_t block_capacity_;
  std::vector<Ref<vxShapeCacheBlock>> blocks_;

  ShapeRect area_;
  double key_ = 0;
  std::optional<size_t> search_block_;  // Nothing while no search is running.
};

}  // namespace pelorus
