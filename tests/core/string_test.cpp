#include "core/string.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "core/number_text.h"
#include "core/numeric.h"

namespace pelorus {
namespace {

TEST(String, KeepsTheUnitsOfWideTextThroughCopiesJoinsAndCuts) {
  const auto name = vxString::FromWide(u"\u0141\u00F3d\u017A");
  EXPECT_EQ(name->View(), "A\xF3\x64z");
  for (int read = 0; read < 2; ++read) {
    BSTR copy = name->NewBSTR();
    EXPECT_TRUE(copy == std::u16string_view{u"\u0141\u00F3d\u017A"});
    SysFreeString(copy);
  }

  const vxString ending{".", nullptr, "\xF6"};
  const auto joined = vxString::Concat4(name.get(), nullptr, &ending);
  EXPECT_TRUE(joined->WideView() == u"\u0141\u00F3d\u017A.\u00F6");
  EXPECT_TRUE(joined->Substring(3, 2)->WideView() == u"\u017A.");

  BSTR detached = name->GetBSTR();
  name->DetachBSTR();
  SysFreeString(detached);
  EXPECT_EQ(name->GetBSTR()[0], u'A');
}

TEST(String, TellsNoTextFromEmptyText) {
  EXPECT_STREQ(vxString{}.GetText(), "");
  EXPECT_STREQ(vxString::FromWide(u"")->GetText(), "");
  EXPECT_EQ(vxString::FromWide(nullptr)->GetText(), nullptr);
  EXPECT_EQ(vxString::FromBytes({})->GetText(), nullptr);
  EXPECT_NE(vxString::FromBytes({})->GetBSTR(), nullptr);
  EXPECT_TRUE(vxString::FromBytes({})->EqualsAt(""));
}

TEST(String, SearchesAndComparesWithoutCase) {
  const vxString text{"ABAB"};
  EXPECT_TRUE(text.EqualsAt("abab"));
  EXPECT_FALSE(text.EqualsAt("aba"));
  EXPECT_TRUE(text.EqualsAt("baX", 2, 1));
  EXPECT_FALSE(text.EqualsAt("", 0, 4));
  EXPECT_EQ(text.IndexOf("b"), 1);
  EXPECT_EQ(text.IndexOf("ba", 2), -1);
  EXPECT_EQ(text.LastIndexOf("b"), 3);
  EXPECT_EQ(text.LastIndexOf("b", 2), 1);
  EXPECT_EQ(text.LastIndexOf("b", 5), -1);
  EXPECT_LT(text.Compare("abac"), 0);
  EXPECT_LT(text.Compare("\xE9"), 0);
  EXPECT_EQ(text.Substring(1)->View(), "BAB");
  EXPECT_EQ(text.Substring(3, 2)->View(), "");
}

TEST(String, DegreeTextsNeverShowSixty) {
  using enum DegreeForm;
  const struct {
    int degrees, minutes;
    double seconds;
    DegreeForm form;
    const char* text;
  } cases[] = {
      {10, 5, 30, kDegreesMinutesSeconds, "10 5'30.00 N"},
      {7, 59, 59.9996, kDegreesMinutesSeconds, "8 0'0.00 N"},
      {7, 58, 59.996, kDegreesMinutesSeconds, "7 59'0.00 N"},
      {10, 5, 30, kNmeaLatitude, "1005.50001"},
      {48, 9, 59.9994, kNmeaLatitude, "4810.00000"},
      {48, 59, 59.9994, kNmeaLongitude, "04900.00000"},
      {48, 59, 59.996, kNmeaLongitude, "04859.99994"},
      {1234567, 0, 0, kDegreesMinutesSeconds, "1234567 0'0.00 N"},
      {1000000, 59, 59.9996, kNmeaLongitude, "100000100.00000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vxString::FromDegrees(c.degrees, c.minutes, c.seconds, 'N', c.form)->View(), c.text);
  }
}

TEST(NumberText, ReadsTheNumberAtTheStartAndNothingElse) {
  const std::pair<const char*, double> reals[] = {
      {" \t+1.5e3x", 1500}, {"-.25", -0.25}, {"7e", 7},           {"", 0},          {"nan", 0}, {"-inf", 0},
      {"+-1", 0},           {"0x10", 0},     {"1e999", HUGE_VAL}, {"0.01e-999", 0}, {".", 0},
  };
  for (const auto& [text, value] : reals) EXPECT_EQ(ParseReal(text), value) << text;

  const std::pair<const char*, int32_t> integers[] = {
      {" -7.9", -7}, {"x1", 0}, {"-2147483648", kInt32Min}, {"99999999999999999999999", kInt32Max}};
  for (const auto& [text, value] : integers) EXPECT_EQ(ParseDecimal(text), value) << text;

  EXPECT_EQ(vxString{"fFg"}.ToInt(16), 255);
  EXPECT_EQ(vxString{"12"}.ToInt(2), 1);
  EXPECT_EQ(vxString{" 7"}.ToInt(16), 0);
}

// Plain decimals are read without the general parser; they must round exactly as it does, to the last bit. Those of
// more digits than a double holds exactly take the general parser after all.
TEST(NumberText, ReadsPlainDecimalsAsTheGeneralParserDoes) {
  std::minstd_rand random{16};
  for (int i = 0; i < 20000; ++i) {
    std::string text = std::to_string(random() % 100000);
    text += '.';
    for (auto decimals = random() % 24; decimals > 0; --decimals) text += static_cast<char>('0' + random() % 10);
    double expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    ASSERT_EQ(std::bit_cast<uint64_t>(ParseReal(text)), std::bit_cast<uint64_t>(expected)) << text;
  }
}

TEST(NumberText, WritesAnyValueWhole) {
  EXPECT_EQ(FormatFixed(1.5, -1), "1.500000");
  EXPECT_EQ(ParseReal(FormatFixed(-1.7e308, 20)), -1.7e308);
  EXPECT_EQ(FormatInteger(kInt32Min), "-2147483648");
  EXPECT_EQ(FormatInteger(255, 4, 16), "00FF");
  EXPECT_EQ(FormatInteger(-5, 3), "-005");
}

}  // namespace
}  // namespace pelorus
