#include "chunks/crypt_file.h"

#include <vector>

namespace pelorus {
namespace {

constexpr int32_t kLongestKey = 16;

constexpr Error kUnknownType{ErrorCode::kInvalidArgument, "Unknown encryption type"};
constexpr Error kKeyTooLong{ErrorCode::kInvalidArgument,
                            "Encryption key too long. Max length is 16 characters (128bit)"};

Ref<vxCipher> MakeCipher(EncryptionType type) {
  switch (type) {
    case EncryptionType::kNone: return MakeRef<vxPlainCipher>();
    case EncryptionType::kXor: return MakeRef<vxXorCipher>();
    case EncryptionType::kRotatedXor: return MakeRef<vxRotXorCipher>();
  }
  return nullptr;
}

}  // namespace

int32_t vxCryptFileBase::ReadRaw(std::span<uint8_t> buffer) {
  SyncCache();
  // A file that cannot tell its position cannot be read either, and that error is the one to report.
  const int32_t position = Tell();
  const int32_t count = vxFile::ReadRaw(buffer);
  if (!Failed()) Decrypt(static_cast<uint32_t>(position), buffer.first(static_cast<size_t>(count)));
  return Failed() ? 0 : count;
}

int32_t vxCryptFileBase::WriteRaw(std::span<const uint8_t> bytes) {
  SyncCache();
  const int32_t position = Tell();
  if (Failed() || bytes.empty()) return 0;
  std::vector<uint8_t> enciphered{bytes.begin(), bytes.end()};
  Encrypt(static_cast<uint32_t>(position), enciphered);
  if (Failed()) return 0;
  const int32_t count = vxFile::WriteRaw(enciphered);
  if (Failed()) Fail(errors::kFileAccess);
  return count;
}

void vxCryptFile::SetEncryptionType(EncryptionType type) {
  ClearError();
  auto cipher = MakeCipher(type);
  if (!cipher) return void(Fail(kUnknownType));
  SyncCache();  // What it holds has passed the old cipher.
  cipher->SetKey(key_);
  cipher_ = std::move(cipher);
  type_ = type;
}

void vxCryptFile::SetKey(Ref<vxString> key) {
  ClearError();
  if (key && key->Length() > kLongestKey) return void(Fail(kKeyTooLong));
  SyncCache();
  cipher_->SetKey(key);
  key_ = std::move(key);
}

void vxCryptFile::Encrypt(uint32_t position, std::span<uint8_t> bytes) {
  if (!key_) return;
  cipher_->Encrypt(position, bytes);
  m_copy_err(cipher_.get());
}

void vxCryptFile::Decrypt(uint32_t position, std::span<uint8_t> bytes) {
  if (!key_) return;
  cipher_->Decrypt(position, bytes);
  m_copy_err(cipher_.get());
}

}  // namespace pelorus
