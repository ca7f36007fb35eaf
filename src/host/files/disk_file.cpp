/*
 * Gives files the sharing rules and 32-bit positions of the Windows calls on top of POSIX
 * descriptors. Open creates the object, then enters it in a process-wide list through Claim, and
 * touches existing content only after that. Claim, Delete and the destructor share the list under
 * one mutex. Transfers start at the object's own position and advance it by what was moved.
 */
#include "host/files/disk_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "host/files/path.h"
#include "host/process_wide.h"
#include "pelorus/host/files.h"

namespace pelorus::host {
namespace {

// Keeping offsets within 31 bits leaves all bits set free to mean failure.
constexpr int64_t kLastPosition = INT32_MAX;

struct OpenFiles {
  std::mutex mutex;
  // These pointers own nothing; the destructor takes a file out of the list.
  std::vector<const DiskFile*> files;
};

std::optional<int> OpenFlags(DWORD access, DWORD disposition) {
  // Without O_NONBLOCK, opening a pipe would wait for its other end. It means nothing to a regular file.
  int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  // With neither access right the file is opened for reading, but Read still refuses, as it checks
  // the access that was asked for.
  if (access & GENERIC_WRITE) flags |= access & GENERIC_READ ? O_RDWR : O_WRONLY;
  switch (disposition) {
    case CREATE_NEW: return flags | O_CREAT | O_EXCL;
    // No O_TRUNC here: the content must survive if the file turns out to be in use.
    case CREATE_ALWAYS:
    case OPEN_ALWAYS: return flags | O_CREAT;
    case OPEN_EXISTING: return flags;
    default: return std::nullopt;
  }
}

// Calls `step(done)` until `size` bytes have moved, the file ends or it fails.
template <class Step>
Transfer TransferAll(size_t size, Step step) {
  Transfer transfer;
  while (transfer.count < size) {
    const ssize_t moved = Uninterrupted([&] { return step(transfer.count); });
    if (moved < 0) transfer.error = CodeFromErrno(errno);
    // Zero means the end and is no error. What moved before a failure stays counted: 60 bytes and
    // then an error give a count of 60 with that error.
    if (moved <= 0) break;
    transfer.count += static_cast<DWORD>(moved);
  }
  return transfer;
}

}  // namespace

std::shared_ptr<DiskFile> DiskFile::Open(const std::string& path, DWORD access, DWORD share, DWORD disposition) {
  const auto flags = OpenFlags(access, disposition);
  if (!flags) return Fail(ERROR_INVALID_PARAMETER, nullptr);
  Descriptor descriptor{Uninterrupted([&] { return open(path.c_str(), *flags, 0666); })};
  struct stat status;
  if (!descriptor || fstat(descriptor.get(), &status) != 0) return Fail(CodeForPath(path, errno), nullptr);
  // POSIX lets a folder be opened for reading, so it has to be refused here.
  if (S_ISDIR(status.st_mode)) return Fail(ERROR_ACCESS_DENIED, nullptr);

  // The identity comes from the open descriptor, not from the path, which could meanwhile name
  // something else.
  auto file = std::make_shared<DiskFile>(std::move(descriptor), Identity{status.st_dev, status.st_ino}, access, share);
  // On a conflict the object is destroyed without having been listed, and its destructor finds
  // nothing to erase.
  if (!file->Claim()) return Fail(ERROR_SHARING_VIOLATION, nullptr);
  // Only now is it certain that nobody else is using what this destroys.
  if (disposition == CREATE_ALWAYS && status.st_size > 0 && !file->EndHere()) return nullptr;
  return file;
}

bool DiskFile::Delete(const std::string& path) {
  auto& open_files = ProcessWide<OpenFiles>();
  // Held until the file is gone, so that none can be claimed between the check and the removal.
  const std::lock_guard guard{open_files.mutex};
  struct stat status;
  // Looks at a link itself, as unlink does, so a link can be deleted while its target is open.
  if (lstat(path.c_str(), &status) != 0) return Fail(CodeForPath(path, errno));
  const auto is_this_file = [&](const DiskFile* file) {
    return file->identity_ == Identity{status.st_dev, status.st_ino};
  };
  if (std::ranges::any_of(open_files.files, is_this_file)) return Fail(ERROR_SHARING_VIOLATION);
  return unlink(path.c_str()) == 0 || Fail(CodeFromErrno(errno));
}

DiskFile::~DiskFile() {
  auto& open_files = ProcessWide<OpenFiles>();
  const std::lock_guard guard{open_files.mutex};
  // The descriptor is a member and closes after this, when the file has already left the list.
  std::erase(open_files.files, this);
}

bool DiskFile::Claim() {
  auto& open_files = ProcessWide<OpenFiles>();
  const std::lock_guard guard{open_files.mutex};
  for (const DiskFile* other : open_files.files) {
    // Each must accept the other. If the first handle reads and shares reading alone, a second
    // that wants to write is turned away, whatever it shares itself.
    if (other->identity_ == identity_ && !(Tolerates(*other) && other->Tolerates(*this))) return false;
  }
  open_files.files.push_back(this);
  return true;
}

// Compares what this handle shares with what the other may do. One with neither right is tolerated
// in any mode.
bool DiskFile::Tolerates(const DiskFile& other) const {
  return (!(other.access_ & GENERIC_READ) || share_ & FILE_SHARE_READ) &&
         (!(other.access_ & GENERIC_WRITE) || share_ & FILE_SHARE_WRITE);
}

Transfer DiskFile::Read(std::span<uint8_t> buffer) {
  if (!(access_ & GENERIC_READ)) return {0, ERROR_ACCESS_DENIED};
  const off_t start = position_;
  // Stops at the last position: 10 bytes before it, a buffer of 100 gets at most 10. At the limit
  // itself the read returns nothing, like the end of a file.
  const auto size = static_cast<size_t>(std::min(static_cast<int64_t>(buffer.size()), kLastPosition - start));
  const Transfer transfer =
      TransferAll(size, [&](DWORD done) { return pread(descriptor_.get(), &buffer[done], size - done, start + done); });
  position_ += static_cast<int32_t>(transfer.count);
  return transfer;
}

Transfer DiskFile::Write(std::span<const uint8_t> bytes) {
  if (!(access_ & GENERIC_WRITE)) return {0, ERROR_ACCESS_DENIED};
  const off_t start = position_;
  const size_t size = bytes.size();
  // Unlike a read, a write that would pass the limit is refused whole, before a byte is written.
  if (static_cast<int64_t>(size) > kLastPosition - start) return {0, ERROR_DISK_FULL};
  const Transfer transfer =
      TransferAll(size, [&](DWORD done) { return pwrite(descriptor_.get(), &bytes[done], size - done, start + done); });
  position_ += static_cast<int32_t>(transfer.count);
  return transfer;
}

std::optional<int32_t> DiskFile::Seek(int32_t distance, DWORD origin) {
  std::optional<int32_t> base;
  switch (origin) {
    case FILE_BEGIN: base = 0; break;
    case FILE_CURRENT: base = position_; break;
    // If the size cannot be had, the base stays empty and Size has set the error.
    case FILE_END: base = Size(); break;
    default: SetLastError(ERROR_INVALID_PARAMETER);
  }
  if (!base) return std::nullopt;
  // The sum is made in 64 bits, so going 1 past the last position is reported as too far and does
  // not wrap to a negative one.
  const int64_t target = int64_t{*base} + distance;
  if (target < 0) return Fail(ERROR_NEGATIVE_SEEK, std::nullopt);
  if (target > kLastPosition) return Fail(ERROR_INVALID_PARAMETER, std::nullopt);
  // This may lie beyond the end; the file does not grow until something is written or EndHere is
  // called.
  return position_ = static_cast<int32_t>(target);
}

std::optional<int32_t> DiskFile::Size() const {
  struct stat status;
  if (fstat(descriptor_.get(), &status) != 0) return Fail(CodeFromErrno(errno), std::nullopt);
  if (status.st_size > kLastPosition) return Fail(ERROR_NOT_SUPPORTED, std::nullopt);
  return static_cast<int32_t>(status.st_size);
}

std::optional<std::array<uint64_t, 3>> DiskFile::Times() const {
  struct stat status;
  if (fstat(descriptor_.get(), &status) != 0) return Fail(CodeFromErrno(errno), std::nullopt);
  // From 1601 to 1970.
  constexpr uint64_t kEpochOffset = 116444736000000000;
  const auto ticks = [](const timespec& time) {
    // One second after the start of 1970 adds 10000000. For earlier times the unsigned product
    // wraps, and the sum still comes out right.
    return kEpochOffset + static_cast<uint64_t>(time.tv_sec) * 10000000 + static_cast<uint64_t>(time.tv_nsec) / 100;
  };
  return std::array{ticks(status.st_ctim), ticks(status.st_atim), ticks(status.st_mtim)};
}

bool DiskFile::EndHere() {
  if (!(access_ & GENERIC_WRITE)) return Fail(ERROR_ACCESS_DENIED);
  // Cuts the file at the position, or extends it with zeros up to there. For CREATE_ALWAYS the
  // position is still 0, so this empties it.
  return Uninterrupted([&] { return ftruncate(descriptor_.get(), position_); }) == 0 || Fail(CodeFromErrno(errno));
}

bool DiskFile::Flush() { return fsync(descriptor_.get()) == 0 || Fail(CodeFromErrno(errno)); }

}  // namespace pelorus::host
