// A file whose bytes pass through a cipher.
#pragma once

#include <cstdint>
#include <span>

#include "chunks/cipher.h"
#include "core/files/file.h"

namespace pelorus {

// Deciphers what is read and enciphers what is written. A transfer whose cipher fails delivers no bytes.
class vxCryptFileBase : public vxFile {
 public:
  int32_t ReadRaw(std::span<uint8_t> buffer) override;
  int32_t WriteRaw(std::span<const uint8_t> bytes) override;

  virtual void SetKey(Ref<vxString> key) = 0;
  virtual Ref<vxString> GetKey() const = 0;
  virtual void Encrypt(uint32_t position, std::span<uint8_t> bytes) = 0;
  virtual void Decrypt(uint32_t position, std::span<uint8_t> bytes) = 0;
};

// The file of a map library. Type and key may change while it is open; without a key, bytes pass unchanged.
class vxCryptFile final : public vxCryptFileBase {
 public:
  explicit vxCryptFile(EncryptionType type = EncryptionType::kNone) { SetEncryptionType(type); }

  void SetEncryptionType(EncryptionType type);
  EncryptionType GetEncryptionType() const { return type_; }

  // At most 16 characters; null for none.
  void SetKey(Ref<vxString> key) override;
  Ref<vxString> GetKey() const override { return key_; }
  void Encrypt(uint32_t position, std::span<uint8_t> bytes) override;
  void Decrypt(uint32_t position, std::span<uint8_t> bytes) override;

 private:
  Ref<vxString> key_;
  EncryptionType type_ = EncryptionType::kNone;
  Ref<vxCipher> cipher_ = MakeRef<vxPlainCipher>();
};

}  // namespace pelorus
