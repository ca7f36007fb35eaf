/*
 * Moves a coordinate system between a projection file and a position template, with a tree of
 * elements as the middle stage. Read fills the tree from the file, and the template and its grid
 * are derived from the tree when a caller asks for them. In the other direction SetPosition builds
 * the tree, and Write puts it out from the start of the open file. Each new tree discards the
 * template and the grid made from the one before.
 */
#include "geo/prj/prj_file.h"

#include "geo/errors.h"
#include "geo/prj/prj_reader.h"
#include "geo/prj/prj_writer.h"

namespace pelorus {
namespace {

std::optional<FileOpenMode> FileModeOf(PrjOpenMode mode) {
  switch (mode) {
    case PrjOpenMode::kRead: return FileOpenMode::kRead;
    case PrjOpenMode::kCreate: return FileOpenMode::kCreate;
    case PrjOpenMode::kReadWrite: return FileOpenMode::kReadWriteShared;
    default: return std::nullopt;
  }
}

}  // namespace

void vxPrjFile::Open(Ref<vxString> name, PrjOpenMode mode) {
  const std::optional<FileOpenMode> file_mode = FileModeOf(mode);
  if (!name || name->Length() == 0) {
    Fail(errors::kInvalidFileName);
  } else if (!CheckExtension(name, "prj")) {
    Fail(errors::kFileAccess);
  } else if (!file_mode) {
    Fail(errors::kIllegalFileOperation);
  } else {
    // Closing leaves the tree alone, so one that SetPosition made before Open is still there for
    // Write.
    Close();
    const vxString extension{".prj"};
    file_ = MakeRef<vxFile>(vxString::Concat4(name.get(), &extension).get(), *file_mode);
    if (!file_->IsOpen()) CloseAndFail();
  }
}

void vxPrjFile::Close() {
  ClearError();
  file_ = nullptr;
}

// Close clears the error, so the failure has to be recorded after it.
void vxPrjFile::CloseAndFail() {
  Close();
  Fail(errors::kFileAccess);
}

void vxPrjFile::SetRoot(Ref<vxWktElement> root) {
  root_ = std::move(root);
  zone_missing_ = !root_;
  position_ = nullptr;
  custom_grid_ = nullptr;
}

void vxPrjFile::Read() {
  ClearError();
  if (!file_) return;
  SetRoot(MakeRef<vxWktElement>());
  int32_t remaining = file_->Size();
  if (remaining < 0 || file_->Seek(0) < 0) return CloseAndFail();
  root_->Parse(*file_, remaining);
  if (root_->Failed()) CloseAndFail();
}

void vxPrjFile::Write() {
  ClearError();
  if (zone_missing_) {
    Fail(errors::kZoneMissing);
  } else if (!file_ || file_->Seek(0) < 0) {
    Fail(errors::kFileAccess);
  } else if (root_) {
    root_->Write(*this);
  }
}

Ref<vxPosition> vxPrjFile::GetPosition() {
  ClearError();
  if (!root_) return nullptr;
  const prj::System system = prj::ReadSystem(*root_);
  // Kept even if the tree describes no system, and it replaces a grid given to SetCustomGrid.
  custom_grid_ = system.grid;
  if (!system.has_datum && !system.has_grid) return nullptr;

  // Until the tree is replaced, repeated calls refill and return the same template.
  if (!position_) position_ = MakeRef<vxPosition>();
  if (system.has_grid) position_->SetCustomGrid(system.grid);
  position_->SetCustomDatum(system.grid->GetCustomDatum());
  return position_;
}

void vxPrjFile::SetPosition(vxPosition* position) {
  ClearError();
  if (!position) return;
  SetRoot(prj::DescribeSystem(*position));
  if (zone_missing_) Fail(errors::kZoneMissing);
}

Ref<vxCustomGrid> vxPrjFile::GetCustomGrid() {
  ClearError();
  if (!custom_grid_) GetPosition();
  return custom_grid_;
}

void vxPrjFile::SetCustomGrid(Ref<vxCustomGrid> grid) {
  ClearError();
  custom_grid_ = std::move(grid);
}

}  // namespace pelorus
