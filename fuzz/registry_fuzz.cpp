// The registry's file, which people edit. The input is its text.
#include "fuzz/support/target.h"
#include "host/registry/registry_text.h"

namespace pelorus::test {

bool TryInput(std::string_view input) {
  const host::RegistryKey top = host::ParseRegistry(input);
  const std::string text = host::FormatRegistry(top);
  // Behind a blank line, since a first remark that looks like a byte-order mark is taken for one.
  Require(host::FormatRegistry(host::ParseRegistry('\n' + text)) == text, "what was written reads back the same");
  return !top.sub_keys.empty();
}

std::vector<std::string> MakeSeeds() {
  return {R"(; A remark
[HKEY_LOCAL_MACHINE\Drivers\Active\01]
"Name"="COM1:"
""="A \"quote\", a \\ and a\nline in Århus"
"Index"=dword:0000002a

[HKEY_CURRENT_USER\Software]
"Bytes"=hex(3):01,fe,00
"Text"=hex(1):41,00,3d,d8,00,de,00,00
)",
          R"([HKEY_LOCAL_MACHINE\Mine]
"Kept"=dword:00000001
[]
"Apart"="under no key"
[\\]
; a remark
[HKEY_LOCAL_MACHINE\Mine\Deeper]
"Deep"=dword:00000002
)",
          R"([HKEY_CURRENT_USER\Software\B] ; roads
"InB"=dword:00000001
[HKEY_CURRENT_USER\Software\Unclosed
"Apart"=dword:00000002
[HKEY_CURRENT_USER\Software\Said] roads
[HKEY_CURRENT_USER\Software\C]]\];x] ;[y]
[HKEY_CURRENT_USER\Software\B];again
"Later"=dword:00000003
)"};
}

}  // namespace pelorus::test
