// What the readers and writers of fixed file formats share.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/files/file.h"
#include "core/files/overlap.h"

namespace pelorus {

enum class ByteOrder : int32_t { kLittleEndian = 1, kBigEndian = 2 };

// The base of the shapefile, the dBase table and the projection file.
class vxFileFormat : public vxObject {
 public:
  // Accepts a name without an extension, and one with the given three letters, which it cuts off.
  bool CheckExtension(Ref<vxString>& name, std::string_view extension);

  // Fails with "Unknown file format" when the file has fewer bytes.
  bool ReadExact(std::span<uint8_t> buffer);
  bool WriteString(const vxString* text);

  // Single fields at `address`; each call advances the caller's `position` by the field's size. Doubles are
  // little-endian whatever the order. Whole records go through ByteReader and ByteWriter.
  static int32_t PutInt32(int32_t value, uint8_t* address, ByteOrder order, int32_t& position);
  static int32_t GetInt32(const uint8_t* address, ByteOrder order, int32_t& position);
  static void PutDouble(double value, uint8_t* address, ByteOrder order, int32_t& position);
  static double GetDouble(const uint8_t* address, ByteOrder order, int32_t& position);

  // The number written in the bytes from `start` up to `end`, as far as there are any; 0 for a blank field. Writers
  // put "nan", "inf" and "-inf" where a number is unknown or too large, and ParseDouble reads them too.
  static int32_t ParseInt(std::span<const uint8_t> bytes, size_t start, size_t end);
  static double ParseDouble(std::span<const uint8_t> bytes, size_t start, size_t end);

 protected:
  Ref<vxFile> file_;  // Made, opened and closed by the derived class.
};

}  // namespace pelorus
