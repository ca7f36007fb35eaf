// A shapefile: the .shp with its index, attribute table and projection file.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "core/files/file_format.h"
#include "geo/position.h"
#include "shapes/cache/shape_cache.h"
#include "shapes/dbase/dbf_file.h"
#include "shapes/shape.h"
#include "shapes/shapefile/record_decoder.h"
#include "shapes/shapefile/record_index.h"
#include "shapes/shapefile/record_reader.h"
#include "shapes/shapefile/shape_format.h"

namespace pelorus {

enum class ShapeFileMode : int32_t { kRead = 1, kCreate = 2, kAppend = 3 };

// For one thread at a time, but for Abort and the read claim. Every method clears the error, unless it is const or says
// otherwise.
class vxShapeFile final : public vxFileFormat {
 public:
  // The name has the extension ".shp", or none. A missing .shx, .dbf or .prj is no error.
  void Open(Ref<vxString> name, ShapeFileMode mode);
  void Open(const char* name, ShapeFileMode mode) { Open(MakeRef<vxString>(name), mode); }
  // The template, the type, the read-only setting and the selection stay.
  void Close() override;
  bool IsOpen() const { return reader_.has_value(); }
  // The same files, opened again for reading, with this object's template and index.
  Ref<vxShapeFile> Copy();

  // Without the extension.
  Ref<vxString> GetFileName();
  ShapeBox GetBoundingBox();
  ShapeType GetShapeFileType();
  void SetShapeFileType(ShapeType type);
  // Whether shapes read in file order are fixed-size.
  bool GetReadOnly();
  void SetReadOnly(bool read_only);
  // The system of the shapes' X and Y. A .prj replaces it, and the first Read fixes it.
  Ref<vxPosition> GetDatumGridTemplate();
  void SetDatumGridTemplate(Ref<vxPosition> datum_grid_template);

  // What the getters above return, for callers that do not hold the read claim, such as a map shape file on the
  // application's thread: they leave the error, which belongs to the drawing that may be reading the file meanwhile.
  // Reading changes none of the three.
  ShapeBox BoundingBox() const { return header_.box; }
  ShapeType ShapeFileType() const { return header_.type; }
  Ref<vxPosition> DatumGridTemplate() const { return template_; }

  // The next shape of the selection; null at its end, on failure, and when Abort cut it short.
  Ref<vxShape> Read();
  // The next shape in file order, whatever is selected.
  Ref<vxShape> ReadNext();
  // Makes reading in file order go on at the first record of that number.
  void Seek(int32_t record_number);
  // Null, without an error, where there is none.
  Ref<vxDataRecord> GetAttributeByID(int32_t id);

  void SelectAll();
  // Selects the records that overlap the rectangle and are larger than the resolution, thinned to it and cut to the
  // rectangle. Resolution -1 takes them all, whole. The shapes are dynamic, and are shared with the cache.
  void SelectByBoundingBoxAndResolution(double x_min, double x_max, double y_min, double y_max, double resolution);
  void SelectByIsInside(vxPosition* position);
  // Cuts short the selected reads of lines, polygons and multipoints until the next selection. It may be called from
  // any thread, takes no lock, and leaves the error.
  void Abort() { stop_.store(true, std::memory_order_relaxed); }
  // Whoever draws the file on a thread of its own holds this from the selection to the last read, so that several
  // drawings of one file take turns. It is taken after a viewer's run lock and before the object lock.
  vxCriticalSection& GetReadClaim() { return read_claim_; }
  bool IsCacheInitialized();
  // Saves an index that was made by scanning. It reports nothing.
  void WriteCache();

  // Appends a record. After a failure the files are as they were.
  void Write(vxShape* shape);
  void WriteProjection();

 private:
  enum class Selection { kAll, kArea, kInside };
  enum class Search { kNew, kRunning, kEnded };
  enum class CacheState { kIncomplete, kScanned, kSaved };

  Ref<vxString> NameWith(const char* extension) const;
  void OpenCompanions();
  // Whether the .shx is missing, or may be written without being changed yet.
  bool MayWriteIndex() const;
  bool ReadShpHeader();
  bool ReadShxHeader();

  // The .shx's account of the records, made on first use; null without a .shx.
  const RecordIndex* Index();
  // The record at the offset, or the next one that the .shx knows of.
  std::optional<ShapeRecord> RecordFrom(int64_t offset, RecordReader::Purpose purpose);
  Ref<vxShape> Decode(const ShapeRecord& record, const RecordDecoder::Request& request, bool fixed_size);
  // Calls `visit(record)`, with the start of the content, for the records from `from` on until it returns false.
  // False when the file is damaged.
  template <class Visit>
  bool SurveyRecords(const Visit& visit, int64_t from = kShapeHeaderSize) {
    for (int64_t offset = from; offset < header_.length;) {
      const std::optional<ShapeRecord> record = RecordFrom(offset, RecordReader::Purpose::kSurvey);
      if (!record || !visit(*record)) break;
      offset = record->End();
    }
    return !Failed();
  }
  std::optional<int64_t> ScanForRecord(int32_t record_number);

  void Select(Selection selection, const ShapeQuery& query, bool purge_all);
  void InitCache();
  bool ScanIntoCache();
  // Whether the cache file was written after the .shp.
  bool IsNewerThanShapes(const vxString& cache_file);
  // Whether the cache read from its file has an entry for every record of the .shp that is more than a null one. It
  // leaves no error.
  bool CoversRecords();
  // What the cache keeps of a record. Nothing for a null record, and for one that can have no entry, with the error.
  std::optional<vxShapeCacheNode> CacheEntryOf(const ShapeRecord& record);
  bool AddToCache(const ShapeRecord& record);
  // Whether the record that a selection read at an entry's offset is the one that the entry describes, and one that
  // the index, if there is one, still has.
  bool Describes(const vxShapeCacheNode& entry, const std::optional<ShapeRecord>& record, const RecordIndex* index);
  void DeleteCacheFile();
  Ref<vxShape> ReadSelected();

  Ref<vxShape> ReadInside();

  bool PrepareToAppend();
  bool ReplaceIndex(std::span<const uint8_t> entries);
  bool Append(std::span<const uint8_t> record, const ShapeHeader& after);
  bool WriteHeaders(const ShapeHeader& header, int64_t index_length);
  void UndoAppend();

  // The base's file is the .shp.
  Ref<vxString> name_;
  ShapeFileMode mode_ = ShapeFileMode::kRead;
  ShapeHeader header_;
  ShapeType stored_type_ = ShapeType::kNull;  // What the file says, which SetShapeFileType does not change.
  Ref<vxFile> index_;                         // Null without a usable .shx.
  int64_t index_length_ = 0;                  // As its header gives it; -1 where that is not its size.
  Ref<vxDbfFile> table_;                      // Shapes share it, and find it closed once this object is.
  Ref<vxPosition> template_;

  std::optional<RecordReader> reader_;
  std::optional<RecordIndex> record_index_;
  RecordDecoder decoder_{*this};
  int64_t read_offset_ = 0;
  bool read_only_ = true;
  bool read_done_ = false;

  Selection selection_ = Selection::kAll;
  ShapeQuery query_;
  Search search_ = Search::kNew;
  std::atomic<bool> stop_{false};
  vxCriticalSection read_claim_;
  Ref<vxShapeCache> cache_;
  CacheState cache_state_ = CacheState::kIncomplete;
  // While a cache read from its file serves a search: the offsets of the records handed out. Once the file proves
  // foreign and the cache is scanned anew, the search starts again without them.
  std::vector<uint32_t> served_;
  std::vector<uint32_t> served_before_scan_;  // In order.
  bool cache_file_written_ = false;

  bool ready_to_append_ = false;
  std::vector<uint8_t> unindexed_;  // The .shx entries of the records behind those that it has, for the next Write.
  bool has_box_ = false;            // A record with nodes is in the file.
};

}  // namespace pelorus
