// A plain serial port, read and written on the caller's thread.
#pragma once

#include <cstdint>
#include <span>

#include "core/object.h"
#include "pelorus/host/types.h"

namespace pelorus {

class vxComPort final : public vxObject {
 public:
  // True also when it is open already.
  bool Open(int16_t number);
  bool IsOpen() const { return device_ != nullptr; }
  void Close() override;

  // Also sets eight data bits, no parity, one stop bit and no handshake, and makes Read return what has arrived.
  bool SetBaudRate(int32_t rate);

  // Each returns the number of bytes that it moved. A read that fails closes the port.
  int32_t Read(std::span<uint8_t> buffer);
  int32_t Write(std::span<const uint8_t> bytes);

 private:
  HANDLE device_ = nullptr;
};

}  // namespace pelorus
