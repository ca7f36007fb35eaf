// Takes records out of a .shp.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/files/file.h"
#include "shapes/shapefile/shape_format.h"

namespace pelorus {

struct ShapeRecord {
  int64_t End() const { return offset + kRecordHeaderSize + length; }
  ShapeType Type() const { return static_cast<ShapeType>(ByteReader{content}.I32Le()); }

  int64_t offset = 0;  // Of its header in the file.
  int32_t number = 0;
  int64_t length = 0;                // Of the whole content, in bytes.
  std::span<const uint8_t> content;  // As much as was asked for; valid until the reader is used again.
};

// Reads through a window that holds many small records, or grows to hold a large one whole. It trusts no length that
// the file's size does not bear out.
class RecordReader {
 public:
  enum class Purpose {
    kInOrder,  // The whole content, and the next records are wanted too.
    kPicked,   // The whole content.
    kSurvey,   // The type and the box, and the next records are wanted too.
  };

  // Failures go to `report`.
  RecordReader(vxFile& file, vxError& report) : file_{file}, report_{report}, file_size_{file.Size()} {}

  std::optional<ShapeRecord> ReadRecord(int64_t offset, Purpose purpose);

  // Fewer bytes at the end of the file, or when it cannot be read.
  std::span<const uint8_t> GetRecordData(int64_t offset, size_t count, size_t read_ahead = 0);

  int64_t FileSize() const { return file_size_; }
  void NoteFileChanged();

 private:
  vxFile& file_;
  vxError& report_;
  int64_t file_size_;

  std::vector<uint8_t> window_;
  int64_t window_start_ = 0;
  int64_t window_end_ = 0;
};

}  // namespace pelorus
