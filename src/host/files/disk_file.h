// An open file.
#pragma once

#include <sys/types.h>

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "host/descriptor.h"
#include "host/files/stream.h"

namespace pelorus::host {

// The position is kept here and given with each transfer, so that seeking and telling need no system call.
// Methods that fail leave their reason for GetLastError.
class DiskFile final : public Stream {
 public:
  // What tells one file from another, by whatever names they were opened.
  using Identity = std::pair<dev_t, ino_t>;

  // The arguments are those of CreateFileW. Null on failure.
  static std::shared_ptr<DiskFile> Open(const std::string& path, DWORD access, DWORD share, DWORD disposition);
  static bool Delete(const std::string& path);

  DiskFile(Descriptor descriptor, Identity identity, DWORD access, DWORD share)
      : descriptor_{std::move(descriptor)}, identity_{std::move(identity)}, access_{access}, share_{share} {}
  ~DiskFile() override;

  Transfer Read(std::span<uint8_t> buffer) override;
  Transfer Write(std::span<const uint8_t> bytes) override;

  std::optional<int32_t> Seek(int32_t distance, DWORD origin);
  std::optional<int32_t> Size() const;
  // When it was made (or last changed), last read and last written, in 100-nanosecond intervals since 1601.
  std::optional<std::array<uint64_t, 3>> Times() const;
  bool EndHere();
  bool Flush();

 private:
  // Enters this file among the open ones, unless its mode and that of another handle to it exclude each other.
  bool Claim();
  bool Tolerates(const DiskFile& other) const;

  const Descriptor descriptor_;
  const Identity identity_;
  const DWORD access_;
  const DWORD share_;
  std::atomic<int32_t> position_{0};
};

}  // namespace pelorus::host
