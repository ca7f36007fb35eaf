/*
 * Reads and writes a Windows file through an optional block of cache, and takes paths apart. Read
 * serves small requests from the cache and passes the others to ReadRaw; the line readers,
 * ReadExact and CopyFrom build on Read. While the cache is valid the host's position is not the
 * caller's, so direct reads, writes and host seeks call SyncCache first. Read, Seek, Tell and Size
 * clear the object's earlier error on entry, so it has to be examined before the next such call.
 */
#include "core/files/file.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>

#include "core/byte_reader.h"
#include "pelorus/host.h"

namespace pelorus {
namespace {

constexpr Error kCannotOpen{ErrorCode::kFileAccess, "Error opening file"};
constexpr Error kCannotRead{ErrorCode::kFileAccess, "Error reading from file"};
constexpr Error kCannotSetEnd{ErrorCode::kFileAccess, "Could not set EOF"};
constexpr Error kCannotDelete{ErrorCode::kCannotDelete, "Error deleting file"};
constexpr Error kNullBuffer{ErrorCode::kInvalidArgument, "The argument buf can't be NULL"};
constexpr Error kUnalignedBuffer{ErrorCode::kInvalidArgument, "The argument buf is unaligned."};

struct OpenRequest {
  DWORD access, share, disposition;
};

std::optional<OpenRequest> RequestFor(FileOpenMode mode) {
  constexpr DWORD kBoth = GENERIC_READ | GENERIC_WRITE;
  switch (mode) {
    case FileOpenMode::kRead: return OpenRequest{GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING};
    case FileOpenMode::kCreate: return OpenRequest{GENERIC_WRITE, 0, CREATE_ALWAYS};
    // OPEN_ALWAYS keeps what the file holds and leaves the position at 0; Open then seeks to the
    // end for this mode.
    case FileOpenMode::kAppend: return OpenRequest{GENERIC_WRITE, 0, OPEN_ALWAYS};
    case FileOpenMode::kReadWriteShared: return OpenRequest{kBoth, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_ALWAYS};
    case FileOpenMode::kReadWriteExclusive: return OpenRequest{kBoth, 0, OPEN_ALWAYS};
  }
  // Reached only by a number outside the enumeration, such as one cast from an integer. Open turns
  // it into "Invalid parameter!".
  return std::nullopt;
}

// Null stays null, so the vxString overloads handle it in one place. Callers pass get() of the
// temporary, which lives until their full expression ends.
Ref<vxString> StringOrNull(const char* text) { return text ? MakeRef<vxString>(text) : nullptr; }

// The name in the directory; the name alone without one.
Ref<vxString> Locate(const vxString* directory, const vxString* name) {
  if (!name) return nullptr;
  return directory ? vxFile::Combine(directory, name) : vxString::Concat4(name);
}

// Where the extension's dot is. A dot in a folder's name is none.
size_t ExtensionStart(const vxString& name) {
  const size_t dot = name.WideView().rfind(u'.');
  // In "a.b\c" the dot is at 1 and the file name at 4, so there is no extension. Without any dot
  // rfind gives npos, the largest size_t, which passes the comparison and is returned as it is.
  return dot >= FileNameStart(name) ? dot : std::u16string_view::npos;
}

}  // namespace

size_t FileNameStart(const vxString& path) {
  const size_t separator = path.WideView().find_last_of(u"\\/");
  return separator == std::u16string_view::npos ? 0 : separator + 1;
}

bool ReadExact(vxFile& file, std::span<uint8_t> buffer, vxError& report) {
  // An empty span may have a null pointer, which Read would refuse.
  if (buffer.empty()) return true;
  const auto count = static_cast<size_t>(file.Read(buffer));
  // The file's own error goes first; otherwise a failed read, which also delivers too few bytes,
  // would be reported as an unknown format.
  if (report.m_copy_err(&file)) return false;
  if (count < buffer.size()) return report.Fail(errors::kUnknownFormat);
  return true;
}

bool vxFile::Open(const vxString* name, FileOpenMode mode) {
  ClearError();
  // Whatever was open is closed even if this call then fails. The qualified name bypasses an
  // override of Close in a subclass.
  vxFile::Close();
  if (!name) return Fail(errors::kInvalidFileName);
  const auto request = RequestFor(mode);
  if (!request) return Fail(errors::kInvalidParameter);

  HANDLE handle = CreateFileW(name->GetWide(), request->access, request->share, nullptr, request->disposition,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return FailWithLastError(kCannotOpen);
  handle_ = handle;
  // A failed seek must not leave the file open at its start, where writes would overwrite it.
  // Close leaves the error that Seek set.
  if (mode == FileOpenMode::kAppend && Seek(0, SeekOrigin::kEnd) < 0) vxFile::Close();
  return IsOpen();
}

bool vxFile::Open(const char* name, FileOpenMode mode) { return Open(StringOrNull(name).get(), mode); }

bool vxFile::Open(const vxString* directory, const vxString* name, FileOpenMode mode) {
  return Open(Locate(directory, name).get(), mode);
}

bool vxFile::Open(const vxString* directory, const char* name, FileOpenMode mode) {
  return Open(directory, StringOrNull(name).get(), mode);
}

void vxFile::Close() {
  // The handle is cleared as it is taken, so closing again, as the destructor does, has no effect.
  if (handle_) CloseHandle(std::exchange(handle_, nullptr));
  cache_valid_ = false;
}

void vxFile::SetCacheSize(int32_t size) {
  ClearError();
  const auto wanted = static_cast<size_t>(std::max(size, 0));
  if (wanted == cache_.size()) return;
  SyncCache();
  // Frees the old block before the new one is requested. If that allocation fails the vector stays
  // empty, and reads go on without a cache.
  cache_ = std::vector<uint8_t>{};
  try {
    cache_.resize(wanted);
  } catch (const std::bad_alloc&) {
    Fail(errors::kOutOfMemory);
  }
}

int32_t vxFile::Read(std::span<uint8_t> buffer) {
  ClearError();
  if (!buffer.data()) return Fail(kNullBuffer);
  if (!cache_.empty() && reinterpret_cast<uintptr_t>(buffer.data()) % 4 != 0) return Fail(kUnalignedBuffer);

  // With a cache of 1024 bytes, a read of 511 fills it and a read of 512 does not.
  if (!cache_valid_ && buffer.size() < cache_.size() / 2) FillCache();
  if (Failed()) return 0;
  const auto left = static_cast<size_t>(cache_fill_ - cache_position_);
  // If the cache has 24 bytes left and 100 are wanted, ReadRaw moves the host back and reads all
  // 100 from the file. Only when the cache holds the file's end are the 24 delivered as a short
  // read.
  if (!cache_valid_ || (buffer.size() > left && !CacheHoldsEnd())) return ReadRaw(buffer);

  const auto count = static_cast<int32_t>(std::min(buffer.size(), left));
  std::copy_n(cache_.begin() + cache_position_, count, buffer.begin());
  cache_position_ += count;
  return count;
}

void vxFile::FillCache() {
  // Taken before ReadRaw moves the host's position. The cache is invalid here, so the SyncCache
  // inside ReadRaw does nothing.
  cache_start_ = static_cast<int32_t>(SetFilePointer(handle_, 0, nullptr, FILE_CURRENT));
  cache_fill_ = ReadRaw(cache_);
  cache_position_ = 0;
  cache_valid_ = !Failed();
  if (Failed()) SetFilePointer(handle_, cache_start_, nullptr, FILE_BEGIN);
}

int32_t vxFile::ReadRaw(std::span<uint8_t> buffer) {
  SyncCache();
  DWORD count = 0;
  if (!ReadFile(handle_, buffer.data(), static_cast<DWORD>(buffer.size()), &count, nullptr)) {
    FailWithLastError(kCannotRead);
  }
  return static_cast<int32_t>(count);
}

int32_t vxFile::WriteRaw(std::span<const uint8_t> bytes) {
  ClearError();
  // Puts the bytes where the caller stands rather than behind the cached block, and drops cached
  // bytes that the write may make stale.
  SyncCache();
  DWORD count = 0;
  if (!WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr)) {
    FailWithLastError(errors::kFileAccess);
  } else if (count < bytes.size()) {
    Fail(errors::kFileAccess);
  }
  return static_cast<int32_t>(count);
}

int32_t vxFile::WriteString(const vxString* text) {
  ClearError();
  return text ? WriteRaw(AsBytes(text->View())) : 0;
}

int32_t vxFile::WriteString(const char* text) {
  ClearError();
  return text ? WriteRaw(AsBytes(text)) : 0;
}

int32_t vxFile::Seek(int32_t offset, SeekOrigin origin) {
  ClearError();
  if (cache_valid_) {
    // -1 stands for a target outside the cache. The sums are made in 64 bits because an offset
    // near the limits of int32_t would overflow.
    int64_t in_cache = -1;
    if (origin == SeekOrigin::kBegin) in_cache = int64_t{offset} - cache_start_;
    if (origin == SeekOrigin::kCurrent) in_cache = int64_t{offset} + cache_position_;
    // An empty cache may lie beyond the end, and so tells nothing of where that is.
    if (origin == SeekOrigin::kEnd && CacheHoldsEnd() && cache_fill_ > 0) in_cache = int64_t{offset} + cache_fill_;
    // With 1024 bytes cached from 2048, position 3000 is index 952 and stays in the cache, while
    // 3072 goes to the host. The index just behind the last byte counts only when the file ends
    // there.
    if (in_cache >= 0 && in_cache < cache_fill_ + (CacheHoldsEnd() ? 1 : 0)) {
      cache_position_ = static_cast<int32_t>(in_cache);
      return cache_start_ + cache_position_;
    }
  }
  // A seek from the current position counts from where the host stands, so the host must first
  // return to the caller's place.
  SyncCache();
  const DWORD position = SetFilePointer(handle_, offset, nullptr, static_cast<DWORD>(origin));
  if (position == INVALID_SET_FILE_POINTER) Fail(errors::kFileAccess);
  return static_cast<int32_t>(position);
}

int32_t vxFile::Tell() {
  ClearError();
  return cache_valid_ ? cache_start_ + cache_position_ : Seek(0, SeekOrigin::kCurrent);
}

int32_t vxFile::Size() {
  ClearError();
  const DWORD size = GetFileSize(handle_, nullptr);
  if (size == INVALID_FILE_SIZE) Fail(errors::kFileAccess);
  return static_cast<int32_t>(size);
}

std::optional<uint64_t> vxFile::LastWriteTime() {
  ClearError();
  FILETIME written{};
  if (!GetFileTime(handle_, nullptr, nullptr, &written)) {
    Fail(errors::kFileAccess);
    return std::nullopt;
  }
  return uint64_t{written.dwHighDateTime} << 32 | written.dwLowDateTime;
}

bool vxFile::IsEOF() {
  ClearError();
  if (cache_valid_ && cache_position_ < cache_fill_) return false;
  if (cache_valid_ && CacheHoldsEnd()) return true;
  SyncCache();
  const int32_t position = Tell();
  // A failed Tell counts as the end, so loops that read until the end stop. Size is then not
  // called, and so cannot clear the error.
  return position < 0 || position >= Size();
}

void vxFile::SyncCache() {
  // Clearing the flag here makes repeated calls harmless: without a valid cache the host's
  // position is already the caller's.
  if (!std::exchange(cache_valid_, false)) return;
  SetFilePointer(handle_, cache_start_ + cache_position_, nullptr, FILE_BEGIN);
}

void vxFile::SetEndOfFile(int32_t offset) {
  ClearError();
  SyncCache();
  // Windows sets the end at the current position, so the caller stands at `offset` afterwards.
  if (SetFilePointer(handle_, offset, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER || !::SetEndOfFile(handle_)) {
    FailWithLastError(kCannotSetEnd);
  }
}

bool vxFile::Flush() { return FlushFileBuffers(handle_); }

Ref<vxString> vxFile::ReadLine(bool strip) {
  if (IsEOF()) return nullptr;
  // Aligned because Read refuses other buffers while a cache is set.
  alignas(4) std::array<uint8_t, 1024> buffer;
  std::string_view line = AsText(std::span{buffer}.first(static_cast<size_t>(ReadLineInto(buffer))));
  if (strip && line.ends_with('\n')) line.remove_suffix(line.ends_with("\r\n") ? 2 : 1);
  return vxString::FromBytes(line);
}

int32_t vxFile::ReadLineInto(std::span<uint8_t> buffer) {
  const int32_t start = Tell();
  if (buffer.empty() || start < 0) return 0;
  const int32_t count = Read(buffer);
  if (Failed()) return 0;
  const size_t line_feed = AsText(buffer.first(static_cast<size_t>(count))).find('\n');
  const int32_t length = line_feed == std::string_view::npos ? count : static_cast<int32_t>(line_feed) + 1;
  // Read took as much as the buffer holds, so the position goes back to just behind the line feed.
  // From 100 with the line feed at index 41, the length is 42 and the new position 142.
  Seek(start + length);
  return length;
}

Ref<vxString> vxFile::ReadPreviousLine() {
  alignas(4) std::array<uint8_t, 128> buffer;
  const int32_t end = Tell();
  if (end <= 0) return nullptr;
  const int32_t looked_at = std::min(end, static_cast<int32_t>(buffer.size()));
  Seek(end - looked_at);
  const int32_t count = Read(std::span{buffer}.first(static_cast<size_t>(looked_at)));
  if (Failed()) return nullptr;

  std::string_view line = AsText(std::span{buffer}.first(static_cast<size_t>(count)));
  const size_t own_end = line.rfind('\n');
  // For "ab\ncd\n" the line's own line feed is at 5 and the one before at 2, so three bytes go and
  // "cd\n" remains. With no earlier line feed, npos + 1 wraps to 0 and nothing is removed.
  if (own_end != std::string_view::npos) line.remove_prefix(line.substr(0, own_end).rfind('\n') + 1);
  Seek(end - static_cast<int32_t>(line.size()));
  return own_end == std::string_view::npos ? nullptr : vxString::FromBytes(line);
}

int32_t vxFile::CopyFrom(vxFile& source, int32_t maximum) {
  ClearError();
  alignas(4) std::array<uint8_t, 4096> buffer;
  int32_t total = 0;
  while (total < maximum && !Failed()) {
    const size_t wanted = std::min(buffer.size(), static_cast<size_t>(maximum - total));
    const auto count = static_cast<size_t>(source.Read(std::span{buffer}.first(wanted)));
    // Stops on the source's error, now copied here, or at its end. A failed write sets this
    // object's error, which the loop condition catches.
    if (m_copy_err(&source) || count == 0) break;
    total += WriteRaw(std::span{buffer}.first(count));
  }
  return total;
}

void vxFile::DeleteFile(const vxString* name) {
  ClearError();
  if (name && !DeleteFileW(name->GetWide())) FailWithLastError(kCannotDelete);
}

void vxFile::DeleteFile(const char* name) { DeleteFile(StringOrNull(name).get()); }

void vxFile::DeleteFile(const vxString* directory, const vxString* name) { DeleteFile(Locate(directory, name).get()); }

void vxFile::DeleteFile(const vxString* directory, const char* name) {
  DeleteFile(directory, StringOrNull(name).get());
}

// True means that the file could be opened for reading; the temporary closes it again at once.
bool vxFile::Exists(const vxString* name) { return vxFile{name}.IsOpen(); }

bool vxFile::CreateShortcut(const vxString& shortcut, const vxString& target) {
  return SHCreateShortcut(shortcut.GetWide(), target.GetWide());
}

Ref<vxString> vxFile::GetDirectory(const vxString* path) {
  const size_t end = path ? FileNameStart(*path) : 0;
  return end == 0 ? nullptr : path->Substring(0, static_cast<int32_t>(end));
}

Ref<vxString> vxFile::GetFileName(const vxString* path) {
  const size_t start = path ? FileNameStart(*path) : 0;
  // A bare "b.txt" has no separator and gives null, not the name itself.
  return start == 0 ? nullptr : path->Substring(static_cast<int32_t>(start));
}

Ref<vxString> vxFile::Combine(const vxString* directory, const vxString* name) {
  if (!directory || !name) return nullptr;
  const vxString separator{"\\"};
  // The name starts at the path's length when the path ends in a separator. An empty directory
  // would also match, with 0 on both sides, so its length is tested; it gives "\name".
  const bool separated = directory->Length() > 0 && FileNameStart(*directory) == directory->View().size();
  return vxString::Concat4(directory, separated ? nullptr : &separator, name);
}

Ref<vxString> vxFile::GetExtension(const vxString* name, bool without_dot) {
  const size_t dot = name ? ExtensionStart(*name) : std::u16string_view::npos;
  return dot == std::u16string_view::npos ? nullptr : name->Substring(static_cast<int32_t>(dot) + without_dot);
}

Ref<vxString> vxFile::ChangeExtension(const vxString* name, const char* extension) {
  if (!name) return nullptr;
  const vxString ending{extension};
  // `extension` brings its own dot: "a.txt" with ".bak" becomes "a.bak". Without an old extension,
  // npos keeps the whole name.
  return vxString::Concat4(vxString::FromWideN(name->WideView().substr(0, ExtensionStart(*name))).get(), &ending);
}

}  // namespace pelorus
