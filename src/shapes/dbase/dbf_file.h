// The dBase III table that holds the attributes of a shapefile.
#pragma once

#include <cstdint>
#include <vector>

#include "core/files/file_format.h"
#include "shapes/dbase/data_record.h"
#include "shapes/dbase/dbf_header.h"

namespace pelorus {

enum class DbfOpenMode : int32_t { kRead = 1, kCreate = 2, kReadWrite = 3 };

// Tables are only read. Shapes fetch their records from any thread, so every method takes the object lock.
class vxDbfFile final : public vxFileFormat {
 public:
  // The name has the extension ".dbf", or none.
  bool Open(Ref<vxString> name, DbfOpenMode mode);
  void Close() override;

  // From 1. Records marked as deleted are read like any other.
  Ref<vxDataRecord> ReadRecord(int32_t number);

 private:
  bool ReadHeader();
  bool ReadColumns(vxDbfHeader& header);

  Ref<vxDbfHeader> header_;
  std::vector<Ref<vxDbfColumn>> columns_;  // Those of the file; the header may be given more.
  std::vector<uint8_t> fields_;            // Room for the fields of one record.
};

}  // namespace pelorus
