// The registry's file as people edit it, read and written through the host's calls.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "pelorus/host.h"
#include "support/scratch.h"

namespace pelorus::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::string Narrowed(const std::u16string& units) { return {units.begin(), units.end()}; }

// The names of the values of a key below HKEY_CURRENT_USER, or of its sub-keys; "missing" when it cannot be opened.
std::vector<std::string> NamesIn(const char16_t* path, bool sub_keys = false) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, 0, &key) != ERROR_SUCCESS) return {"missing"};
  std::vector<std::string> names;
  for (DWORD index = 0;; ++index) {
    WCHAR name[256];
    DWORD length = 256;
    const LONG result = sub_keys ? RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr)
                                 : RegEnumValueW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (result != ERROR_SUCCESS) break;
    names.push_back(Narrowed({name, length}));
  }
  RegCloseKey(key);
  return names;
}

LONG SetNumber(const char16_t* path, const char16_t* name, DWORD number) {
  HKEY key = nullptr;
  if (const LONG error = RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, 0, nullptr, &key, nullptr)) {
    return error;
  }
  const LONG result = RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
  RegCloseKey(key);
  return result;
}

// Every line that begins with "[" is a heading, which its first "]" with nothing or a remark behind it closes. One that
// does not close makes the lines under it join no key. So that each key reads back as itself, a name in which a remark
// could follow a "]" is refused.
TEST(Registry, TakesEveryLineThatBeginsWithABracketForAHeading) {
  const ScratchHome home;
  const std::string apart =
      "[HKEY_CURRENT_USER\\Software\\Unclosed\n\"Lost\"=dword:00000003\n"
      "[HKEY_CURRENT_USER\\Software\\Said] roads\n\"Lost\"=dword:00000004\n; under nothing\n";
  WriteWholeFile(home / "registry.txt",
                 "[HKEY_CURRENT_USER\\Software\\A]\n\"InA\"=dword:00000001\n"
                 "[HKEY_CURRENT_USER\\Software\\B] ; roads\n\"InB\"=dword:00000002\n" +
                     apart + "[HKEY_CURRENT_USER\\Software\\C];no blank, and [brackets]\n\"InC\"=dword:00000005\n");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "as written by hand" : "as the host rewrote it");
    std::vector<std::string> keys{"A", "B", "C"};
    if (round > 0) keys.emplace_back("Named] so]");
    EXPECT_EQ(NamesIn(u"Software", true), keys);
    EXPECT_THAT(NamesIn(u"Software\\A"), ElementsAre("InA"));
    EXPECT_THAT(NamesIn(u"Software\\B"), ElementsAre("InB"));
    EXPECT_THAT(NamesIn(u"Software\\C"), ElementsAre("InC"));
    for (const char16_t* path : {u"Software\\Unclosed", u"Software\\Said", u"Software\\Said] roads"}) {
      EXPECT_THAT(NamesIn(path), ElementsAre("missing"));
    }
    ASSERT_EQ(SetNumber(u"Software\\A", u"InA", 7), ERROR_SUCCESS);
    ASSERT_EQ(SetNumber(u"Software\\Named] so]", u"InNamed", 8), ERROR_SUCCESS);
    EXPECT_THAT(NamesIn(u"Software\\Named] so]"), ElementsAre("InNamed"));
    EXPECT_EQ(SetNumber(u"Software\\Named]\t;so", u"InNamed", 8), ERROR_INVALID_PARAMETER);
    const std::string text = ReadWholeFile(home / "registry.txt");
    EXPECT_THAT(text, HasSubstr("[HKEY_CURRENT_USER\\Software\\B] ; roads\n\"InB\"=dword:00000002\n"));
    EXPECT_THAT(text, HasSubstr("[HKEY_CURRENT_USER\\Software\\C];no blank, and [brackets]\n"));
    EXPECT_THAT(text, HasSubstr(apart));
  }
}

}  // namespace
}  // namespace pelorus::test
