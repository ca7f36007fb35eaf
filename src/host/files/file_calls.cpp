/*
 * Puts the Windows file calls on top of the host's own objects. CreateFileW opens a serial device
 * or a disk file and returns a handle to it; the other handle calls look the object up, let it do
 * the work and translate the outcome. Reading and writing accept any Stream, while positions,
 * sizes, times and flushing need a DiskFile.
 */
#include <unistd.h>

#include "host/files/disk_file.h"
#include "host/files/path.h"
#include "host/serial/serial_device.h"
#include "pelorus/host/files.h"

using namespace pelorus::host;

namespace {

BOOL Finish(Transfer transfer, DWORD* transferred) {
  // The count is stored on failure too, so that the caller learns of a partial transfer.
  if (transferred) *transferred = transfer.count;
  return transfer.error == ERROR_SUCCESS ? TRUE : Fail(transfer.error);
}

// Sizes and positions have one failure value, which is all bits set.
DWORD OffsetOrFailure(std::optional<int32_t> offset) { return static_cast<DWORD>(offset.value_or(-1)); }

}  // namespace

// The unnamed parameters, for security, attributes and a template, have no effect.
HANDLE CreateFileW(const WCHAR* name, DWORD access, DWORD share, void*, DWORD disposition, DWORD, HANDLE) {
  if (!name) return Fail(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
  std::shared_ptr<Stream> stream;
  // Device names are tried before paths. For a device, the access, sharing and disposition are not
  // passed on.
  if (const auto device = SerialDevice::NameIn(name)) {
    stream = SerialDevice::Open(*device);
  } else {
    stream = DiskFile::Open(ResolvePath(name), access, share, disposition);
  }
  return stream ? OpenHandle(std::move(stream)) : INVALID_HANDLE_VALUE;
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* transferred, void*) {
  const auto stream = FromHandle<Stream>(file);
  const std::span bytes{static_cast<uint8_t*>(buffer), count};
  // Reading at the end of a disk file succeeds with a count of 0. A bad handle also gives 0, but
  // fails.
  return Finish(stream ? stream->Read(bytes) : Transfer{0, ERROR_INVALID_HANDLE}, transferred);
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* transferred, void*) {
  const auto stream = FromHandle<Stream>(file);
  const std::span bytes{static_cast<const uint8_t*>(buffer), count};
  return Finish(stream ? stream->Write(bytes) : Transfer{0, ERROR_INVALID_HANDLE}, transferred);
}

DWORD SetFilePointer(HANDLE handle, LONG distance, LONG* distance_high, DWORD origin) {
  // A pointer to a high half is refused even if it points to zero, since offsets have 31 bits.
  if (distance_high) return Fail(ERROR_NOT_SUPPORTED, INVALID_SET_FILE_POINTER);
  const auto file = FromHandle<DiskFile>(handle);
  return OffsetOrFailure(file ? file->Seek(distance, origin) : std::nullopt);
}

DWORD GetFileSize(HANDLE handle, DWORD* size_high) {
  if (size_high) return Fail(ERROR_NOT_SUPPORTED, INVALID_FILE_SIZE);
  const auto file = FromHandle<DiskFile>(handle);
  return OffsetOrFailure(file ? file->Size() : std::nullopt);
}

BOOL GetFileTime(HANDLE handle, FILETIME* creation, FILETIME* last_access, FILETIME* last_write) {
  const auto file = FromHandle<DiskFile>(handle);
  const auto times = file ? file->Times() : std::nullopt;
  if (!times) return FALSE;
  // The order must match that of the array from Times.
  FILETIME* targets[] = {creation, last_access, last_write};
  for (size_t i = 0; i < times->size(); ++i) {
    // Null targets are skipped. The low half comes first: 0x01D0000012345678 is stored as
    // 0x12345678 and 0x01D00000.
    if (targets[i]) *targets[i] = {static_cast<DWORD>((*times)[i]), static_cast<DWORD>((*times)[i] >> 32)};
  }
  return TRUE;
}

BOOL SetEndOfFile(HANDLE handle) {
  const auto file = FromHandle<DiskFile>(handle);
  return file && file->EndHere();
}

BOOL FlushFileBuffers(HANDLE handle) {
  const auto file = FromHandle<DiskFile>(handle);
  return file && file->Flush();
}

BOOL DeleteFileW(const WCHAR* name) {
  return name ? DiskFile::Delete(ResolvePath(name)) : Fail(ERROR_INVALID_PARAMETER);
}

BOOL SHCreateShortcut(const WCHAR* shortcut, const WCHAR* target) {
  if (!shortcut || !target) return Fail(ERROR_INVALID_PARAMETER);
  const std::string link = ResolvePath(shortcut);
  // The shortcut is a symbolic link. An existing entry of that name is not replaced but makes the
  // call fail, and the target need not exist.
  return symlink(ResolvePath(target).c_str(), link.c_str()) == 0 ? TRUE : Fail(CodeForPath(link, errno));
}
