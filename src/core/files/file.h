// The file through which the library reads and writes everything.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/object.h"
#include "core/string.h"
#include "pelorus/host/types.h"

namespace pelorus {

enum class FileOpenMode : int16_t {
  kRead = 1,                // The file must exist; others may read it too.
  kCreate = 2,              // Write only; an existing file is emptied.
  kAppend = 3,              // Write only, from the end; a missing file is made.
  kReadWriteShared = 4,     // A missing file is made.
  kReadWriteExclusive = 5,  // A missing file is made.
};

enum class SeekOrigin : int16_t { kBegin = 0, kCurrent = 1, kEnd = 2 };

// A file of up to 2^31 - 1 bytes with an optional read cache, for one thread at a time.
//
// Every byte passes through ReadRaw or WriteRaw, so a subclass that transforms the bytes overrides just those two.
// The host keeps the position of an open file in memory: Tell, and Seek but from the end, make no system call.
class vxFile : public vxObject {
 public:
  vxFile() = default;
  // These open the file at once, and keep a failure as the object's error.
  explicit vxFile(const vxString* name, FileOpenMode mode = FileOpenMode::kRead) { Open(name, mode); }
  explicit vxFile(const char* name, FileOpenMode mode = FileOpenMode::kRead) { Open(name, mode); }
  ~vxFile() override { vxFile::Close(); }

  bool Open(const vxString* name, FileOpenMode mode);
  bool Open(const char* name, FileOpenMode mode);
  bool Open(const vxString* directory, const vxString* name, FileOpenMode mode);
  bool Open(const vxString* directory, const char* name, FileOpenMode mode);
  void Close() override;
  bool IsOpen() const { return handle_ != nullptr; }

  // 0 for no cache. A read of half the size or more goes past the cache.
  void SetCacheSize(int32_t size);

  // The number of bytes delivered. Fewer than asked for means the end of the file, which is no error.
  // While a cache size is set, the buffer must lie at a multiple of 4.
  int32_t Read(std::span<uint8_t> buffer);
  // Keeps an earlier error when it succeeds.
  virtual int32_t ReadRaw(std::span<uint8_t> buffer);
  // The number of bytes written. Fewer than all is an error.
  virtual int32_t WriteRaw(std::span<const uint8_t> bytes);
  int32_t WriteString(const vxString* text);
  int32_t WriteString(const char* text);

  // The new position, which may lie beyond the end; -1 on failure.
  int32_t Seek(int32_t offset, SeekOrigin origin = SeekOrigin::kBegin);
  // -1 on failure.
  int32_t Tell();
  int32_t Size();
  // When the file was last written, in 100-nanosecond intervals since 1601; nothing on failure.
  std::optional<uint64_t> LastWriteTime();
  bool IsEOF();
  bool IsAtStart() { return Tell() <= 0; }

  // Drops the cache, and moves the host's position back to where the caller stands.
  void SyncCache();
  void SetEndOfFile(int32_t offset);
  bool Flush();

  // The next line with its line end, or without if `strip`; a long one comes in pieces of 1024 bytes. Null at the end.
  Ref<vxString> ReadLine(bool strip = false);
  // The number of bytes of the next line that were put into the buffer. No NUL is added.
  int32_t ReadLineInto(std::span<uint8_t> buffer);
  // Moves back over the line before the position, 128 bytes at most, and returns it. Null if there is no line feed.
  Ref<vxString> ReadPreviousLine();

  // Copies from the source's position on, and returns the number of bytes.
  int32_t CopyFrom(vxFile& source, int32_t maximum = INT32_MAX);

  // These use the object only for its error. A null name does nothing.
  void DeleteFile(const vxString* name);
  void DeleteFile(const char* name);
  void DeleteFile(const vxString* directory, const vxString* name);
  void DeleteFile(const vxString* directory, const char* name);

  static bool Exists(const vxString* name);
  static bool CreateShortcut(const vxString& shortcut, const vxString& target);

  // Paths. "/" separates like "\". Null comes back for a null argument, and where the path has no such part.
  static Ref<vxString> GetDirectory(const vxString* path);
  static Ref<vxString> GetFileName(const vxString* path);
  static Ref<vxString> Combine(const vxString* directory, const vxString* name);
  static Ref<vxString> GetExtension(const vxString* name, bool without_dot = false);
  static Ref<vxString> ChangeExtension(const vxString* name, const char* extension);

 private:
  void FillCache();
  bool CacheHoldsEnd() const { return cache_fill_ < static_cast<int32_t>(cache_.size()); }

  HANDLE handle_ = nullptr;

  // While the cache is valid the caller stands at cache_start_ + cache_position_, and the host at the cache's end.
  std::vector<uint8_t> cache_;
  bool cache_valid_ = false;
  int32_t cache_start_ = 0;
  int32_t cache_fill_ = 0;
  int32_t cache_position_ = 0;
};

// Where the last part of a path begins: behind its last separator, or at 0.
size_t FileNameStart(const vxString& path);

// Fills the whole buffer from the file's position. A failure goes to `report`: the file's error, or "Unknown file
// format" when the file has fewer bytes.
bool ReadExact(vxFile& file, std::span<uint8_t> buffer, vxError& report);

}  // namespace pelorus
