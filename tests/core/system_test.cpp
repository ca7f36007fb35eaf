#include <gmock/gmock.h>
#include <sys/wait.h>

#include <ctime>

#include "core/system/guid.h"
#include "core/system/launcher.h"
#include "core/system/reg_key.h"
#include "core/system/system_info.h"
#include "core/time/date_time.h"
#include "pelorus/host.h"
#include "support/error_of.h"
#include "support/eventually.h"
#include "support/scratch.h"

namespace pelorus::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::string TextOf(const Ref<vxString>& string) { return string ? std::string{string->View()} : "(null)"; }

std::vector<std::string> Texts(const Ref<vxList>& list) {
  std::vector<std::string> texts;
  for (auto item = list->First(); item; item = list->Next()) texts.push_back(TextOf(item->ToString()));
  return texts;
}

class Registry : public testing::Test {
 protected:
  const ScratchHome home;
  const Ref<vxRegKey> machine = vxRegKey::LocalMachine();
};

TEST_F(Registry, KeepsEachTypeOfValueAndIgnoresCase) {
  EXPECT_EQ(machine->OpenSubKey("Software\\Test"), nullptr);
  EXPECT_EQ(ErrorOf(*machine), "2 Error opening subkey");
  EXPECT_EQ(machine->CreateSubKey(nullptr), nullptr);
  EXPECT_EQ(ErrorOf(*machine), "10003 Invalid parameter!");

  const auto awkward = vxString::FromWide(u" C:\\new \"\u0141\U0001F30D\"\r\n\\");
  const auto key = machine->CreateSubKey("Software\\Test");
  key->SetValue(awkward.get(), awkward.get());
  key->SetValue("Number", 1);
  key->SetValue("NUMBER", -2);
  key->SetValue("Bytes", MakeRef<vxDataBlock>(std::vector<uint8_t>{0, 255}).get());
  key->SetValue("Nothing", MakeRef<vxVariant>(2.5).get());

  const auto again = machine->OpenSubKey("SOFTWARE")->OpenSubKey("test");
  EXPECT_THAT(Texts(again->GetValueNames()), ElementsAre(testing::_, "Number", "Bytes", "Nothing"));
  EXPECT_TRUE(again->GetValueString(awkward.get())->WideView() == awkward->WideView());
  EXPECT_EQ(again->GetValueInt("number", 9), -2);
  EXPECT_EQ(again->GetValueInt("Bytes", 9), 0);
  EXPECT_EQ(again->GetValue("Bytes")->GetDataBlock()->ByteAt(1), 255);
  EXPECT_EQ(again->GetValue("Nothing"), nullptr);
  EXPECT_EQ(ErrorOf(*again), "");
  EXPECT_EQ(again->GetValueInt("Missing", 9), 9);
  EXPECT_EQ(ErrorOf(*again), "2 Error reading registry value");

  key->SetValue(std::string(256, 'n').c_str(), 1);
  EXPECT_EQ(key->GetValueNames(), nullptr);
  EXPECT_EQ(ErrorOf(*key), "234 Error reading value names");
}

TEST_F(Registry, ReadsAFileEditedByHandAndKeepsWhatItCannotRead) {
  WriteWholeFile(home / "registry.txt",
                 "[hkey_local_machine\\Mine]\r\n; a remark\n  \"Path\" = \"C:\\maps\"\n\"Broken\"=dword:xyz\n"
                 "\"Unended\"=hex(1):41,00,42,00,43\n\"Short\"=hex(4):01,02\n\"Expand\"=hex(2):41,00,00,00");
  const auto key = machine->OpenSubKey("Mine");
  ASSERT_NE(key, nullptr);
  key->SetValue("Added", 42);
  EXPECT_EQ(TextOf(key->GetValueString("Path")), "C:\\maps");
  EXPECT_EQ(TextOf(key->GetValueString("Unended")), "AB");
  EXPECT_EQ(key->GetValue("Short")->GetType(), VariantType::kEmpty);
  EXPECT_EQ(key->GetValue("Expand")->GetType(), VariantType::kEmpty);
  const std::string text = ReadWholeFile(home / "registry.txt");
  for (const char* line : {"; a remark\n", "\"Broken\"=dword:xyz\n", "\"Added\"=dword:0000002a\n"}) {
    EXPECT_THAT(text, HasSubstr(line));
  }
}

// A heading that names no key it can have starts lines of their own: none of them goes into the key above.
TEST_F(Registry, KeepsTheLinesUnderAnUnusableHeadingApart) {
  std::string too_deep = "[HKEY_LOCAL_MACHINE";
  for (int i = 0; i < 600; ++i) too_deep += "\\k";
  const std::string apart = "[]\n\"Empty\"=dword:00000002\n; under nothing\n[\\\\]\n\"Slashes\"=dword:00000003\n" +
                            too_deep + "]\n\"Deep\"=dword:00000004\n";
  WriteWholeFile(home / "registry.txt", "[HKEY_LOCAL_MACHINE\\Mine]\n\"Kept\"=dword:00000001\n" + apart +
                                            "[HKEY_LOCAL_MACHINE\\Other]\n\"Other\"=dword:00000005\n");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "as written by hand" : "as the library rewrote it");
    const auto mine = machine->OpenSubKey("Mine");
    ASSERT_NE(mine, nullptr);
    EXPECT_THAT(Texts(mine->GetValueNames()), ElementsAre("Kept"));
    EXPECT_THAT(Texts(machine->OpenSubKey("Other")->GetValueNames()), ElementsAre("Other"));
    EXPECT_THAT(Texts(machine->GetSubKeyNames()), ElementsAre("Mine", "Other"));
    mine->SetValue("Kept", 7);
    const std::string text = ReadWholeFile(home / "registry.txt");
    EXPECT_THAT(text, HasSubstr(apart));
    EXPECT_EQ(mine->GetValueInt("Kept", 0), 7);
  }
}

TEST_F(Registry, CopiesAndDeletesTrees) {
  const auto source = machine->CreateSubKey("Source");
  source->CreateSubKey("A\\B")->SetValue("Deep", 3);
  source->SetValue("Top", "text");
  const auto copy = vxRegKey::CurrentUser()->CreateSubKey("Copy");
  copy->CopyFrom(source.get(), true);
  EXPECT_EQ(ErrorOf(*copy), "");
  EXPECT_EQ(copy->OpenSubKey("A\\B")->GetValueInt("Deep", 0), 3);

  source->SetValue("Unreadable", MakeRef<vxVariant>().get());
  source->SetValue("Later", 4);
  copy->CopyFrom(source.get(), false);
  EXPECT_EQ(ErrorOf(*copy), "10003 Invalid parameter!");
  EXPECT_EQ(copy->QueryInfo(), 0);
  EXPECT_EQ(copy->GetValueCount(), 2u);

  machine->DeleteSubKey("Source");
  EXPECT_EQ(ErrorOf(*machine), "5 Error deleting register subkey");
  machine->DeleteSubKeyTree("Source");
  EXPECT_TRUE(Texts(machine->GetSubKeyNames()).empty());
  source->SetValue("Late", 1);
  EXPECT_EQ(ErrorOf(*source), "1018 Error setting value");
  machine->DeleteSubKeyTree("Source");
  EXPECT_EQ(ErrorOf(*machine), "2 Error deleting register subkey");
}

TEST_F(Registry, LosesNoChangeOfWritersThatOverlap) {
  const auto write = [](std::string prefix) {
    const auto key = vxRegKey::Users()->CreateSubKey("Shared");
    for (int i = 0; i < 10; ++i) key->SetValue((prefix + std::to_string(i)).c_str(), i);
  };
  { const std::jthread writers[] = {std::jthread{write, "a"}, std::jthread{write, "b"}, std::jthread{write, "c"}}; }
  EXPECT_EQ(vxRegKey::Users()->OpenSubKey("Shared")->GetValueNames()->Count(), 30);
}

TEST_F(Registry, ShowsTheDevicesThatTheEnvironmentNames) {
  const char* const variables[] = {"PELORUS_COM4", "PELORUS_COM12", "PELORUS_SER1", "PELORUS_GPD7"};
  const char* const multiplexer = R"(System\CurrentControlSet\GPS Intermediate Driver\Multiplexer)";
  const auto interface = [&] { return TextOf(machine->OpenSubKey(multiplexer)->GetValueString("DriverInterface")); };
  for (const char* variable : variables) setenv(variable, "/dev/null", 1);
  const auto active = machine->OpenSubKey("Drivers\\Active");
  std::vector<std::string> devices;
  for (const std::string& name : Texts(active->GetSubKeyNames())) {
    const auto driver = active->OpenSubKey(name.c_str());
    devices.push_back(TextOf(driver->GetValueString("Name")));
    EXPECT_NE(machine->OpenSubKey(driver->GetValueString("Key").get()), nullptr);
  }
  EXPECT_THAT(devices, ElementsAre("COM4:", "GPD7:", "SER1:"));
  EXPECT_EQ(interface(), "GPD7:");
  unsetenv("PELORUS_GPD7");
  EXPECT_EQ(interface(), "SER1:");
  EXPECT_TRUE(is_empty(home.Path()));

  machine->OpenSubKey(multiplexer)->SetValue("DriverInterface", "GPD0:");
  EXPECT_EQ(interface(), "GPD0:");
  for (const char* variable : variables) unsetenv(variable);
  EXPECT_EQ(machine->OpenSubKey("Drivers\\Active"), nullptr);
}

TEST_F(Registry, CountsSharedFilesOfTheSystemFolder) {
  EXPECT_EQ(GetSharedFileCount("a.dll"), 0);
  WCHAR module[MAX_PATH];
  ASSERT_NE(GetModuleFileNameW(GetModuleHandleW(u"Coredll.dll"), module, MAX_PATH), 0u);
  std::u16string name = module;
  name.replace(name.rfind(u"\\libPelorusHost"), name.npos, u"\\a.dll");
  machine->CreateSubKey("Software\\Apps\\Shared")->SetValue(vxString::FromWideN(name).get(), 3);
  EXPECT_EQ(GetSharedFileCount("a.dll"), 3);
}

TEST(SystemInfo, DescribesTheDevice) {
  EXPECT_EQ(GetPlatformId(), 3);
  EXPECT_EQ(GetOsMajorVersion(), 5);
  EXPECT_GT(GetFreeMemoryKB(), 0u);
  const ScratchFolder user;
  setenv("HOME", user.Path().c_str(), 1);
  EXPECT_EQ(TextOf(GetSpecialFolder()), user / "Documents");
  EXPECT_TRUE(is_directory(user / "Documents"));
}

TEST(Launcher, PassesWordsWithoutAShellAndLeavesNoChild) {
  const ScratchFolder folder;
  const auto program = folder / "Program.exe";
  WriteWholeFile(program, "#!/bin/sh\nprintf '<%s>' \"$@\" >\"$0.part\" && mv \"$0.part\" \"$0.out\"\n");
  const vxString file{folder.Path().c_str(), "\\program.EXE"};
  vxLauncher launcher;
  launcher.Launch(&file);
  EXPECT_EQ(ErrorOf(launcher), "5 Failed to launch application");
  launcher.Launch(MakeRef<vxString>(folder.Path().c_str(), "/missing").get());
  EXPECT_EQ(ErrorOf(launcher), "2 Failed to launch application");

  permissions(program, std::filesystem::perms::owner_all);
  launcher.Launch(&file, MakeRef<vxString>(R"( one  "two words" "" $HOME;* )").get());
  EXPECT_EQ(ErrorOf(launcher), "");
  ASSERT_TRUE(Eventually([&] { return exists(folder / "Program.exe.out"); }));
  EXPECT_EQ(ReadWholeFile(folder / "Program.exe.out"), "<one><two words><><$HOME;*>");
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

TEST(Guid, GoesToTextAndBack) {
  const vxGuid guid{0x12345678, 0x1DEF9ABC, 0x33221100, 0x77665544};
  EXPECT_EQ(TextOf(guid.GetText()), "12345678-9abc-1def-0011223344556677");
  vxGuid parsed{MakeRef<vxString>("12345678+9ABC+1DEF+zz11223344556677")};
  parsed.Parse(MakeRef<vxString>("too short"));
  EXPECT_EQ(parsed.GetBytes(), guid.GetBytes());

  vxGuid other;
  parsed.Generate();
  other.Generate();
  EXPECT_NE(parsed.GetBytes(), other.GetBytes());
  EXPECT_EQ(parsed.GetText()->CharAt(14), '1');
}

TEST(DateTime, ReadsAndWritesNmeaFields) {
  const struct {
    const char *date, *time, *readable, *nmea_time;
  } cases[] = {
      {"311279", "235959.999", "2079-12-31 23:59:59", "235959.999"},
      {"010180", "123519.123", "1980-01-01 12:35:19", "123519.123"},
      {"230308", "000000.007", "2008-03-23 00:00:00", "000000.007"},
      {"", "253000", "2000-00-00 25:30:00", "253000"},
      {nullptr, "-10203", "0000-00-00 -1:-2:-3", "-1-2-3"},
      {"x", "1e300", "2000-00-00 00:00:00", "000000"},
      {"010100", "nan", "2000-01-01 00:00:00", "000000"},
  };
  for (const auto& c : cases) {
    vxDateTime value{c.date ? MakeRef<vxString>(c.date).get() : nullptr, MakeRef<vxString>(c.time).get()};
    EXPECT_EQ(TextOf(value.ToString()), c.readable);
    EXPECT_EQ(TextOf(value.Format(DateTimeFormat::kNmeaTime)), c.nmea_time);
  }
  const vxDateTime value{2008, 3, 4, 5, 6, 7, 0};
  EXPECT_EQ(TextOf(value.Format(DateTimeFormat::kNmeaDate)), "040308");
  EXPECT_EQ(TextOf(value.Format(DateTimeFormat::kClock)), "05:06.07");
  EXPECT_EQ(TextOf(value.Format(DateTimeFormat::kCompact)), "20080304050607");
  EXPECT_EQ(TextOf(value.Format(DateTimeFormat{5})), "");
}

TEST(DateTime, MeasuresTowardZeroAndRollsOver) {
  const struct {
    DateTimeParts first, second;
    int32_t seconds;
  } cases[] = {
      {{0, 0, 0, 12, 0, 0, 900}, {0, 0, 0, 12, 0, 2, 0}, 1},
      {{0, 0, 0, 0, 0, 0, 0}, {1970, 1, 2, 0, 0, 0, 0}, 86400},
      {{2016, 12, 31, 23, 59, 60, 0}, {2017, 1, 1, 0, 0, 1, 0}, 1},
      {{2099, 14, 28, 24, 0, 0, 0}, {2100, 3, 1, 0, 0, 5, 0}, 5},
  };
  for (const auto& c : cases) {
    const vxDateTime first{c.first};
    const vxDateTime second{c.second};
    EXPECT_EQ(vxDateTime::DiffSeconds(&first, &second), c.seconds);
    EXPECT_EQ(vxDateTime::DiffSeconds(&second, &first), -c.seconds);
    EXPECT_EQ(vxDateTime::DiffSeconds(&first, nullptr), 0);
  }
}

TEST(DateTime, KeepsTheSameCalendarAsTheCLibrary) {
  const vxTimeSpan step{10, 90, 90, 1, 0};
  auto value = MakeRef<vxDateTime>(1970, 1, 1, 0, 0, 0, 5);
  for (time_t seconds = 0; seconds < 2'100'000'000; seconds += step.TotalSeconds()) {
    tm expected{};
    gmtime_r(&seconds, &expected);
    const vxDateTime same{expected.tm_year + 1900,
                          expected.tm_mon + 1,
                          expected.tm_mday,
                          expected.tm_hour,
                          expected.tm_min,
                          expected.tm_sec,
                          5};
    ASSERT_TRUE(value->Equals(&same)) << seconds;
    ASSERT_EQ(value->DayOfYear(), expected.tm_yday + 1);
    ASSERT_EQ(value->DayOfWeek(), expected.tm_wday + 1);
    value = value->Add(&step);
    ASSERT_TRUE(value->Subtract(&step)->Equals(&same));
  }
  EXPECT_FALSE(vxDateTime(2100, 1, 1, 0, 0, 0, 0).IsLeapYear());

  const time_t before = time(nullptr);
  const int64_t now = vxDateTime::NowUtc()->Parts().ToMilliseconds() / 1000;
  EXPECT_TRUE(now >= before && now <= time(nullptr) + 1);
}

}  // namespace
}  // namespace pelorus::test
