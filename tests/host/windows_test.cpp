/*
 * Checks windows and their messages within one thread, between threads and between processes.
 * Processes meet in the folder "windows" below PELORUS_HOME, where each has a socket named after
 * its process ID, so a test sets the home before it makes windows or starts children that are to
 * meet there. Some tests use real child processes that they stop, resume or kill. Others write
 * frames to a socket themselves, or answer on one, to fix an order of events that real processes
 * would leave to chance.
 */
#include "support/windows.h"

#include <gmock/gmock.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <future>
#include <numeric>

#include "support/child_process.h"
#include "support/eventually.h"
#include "support/scratch.h"

namespace pelorus::test {
namespace {

using ::testing::ElementsAre;

// Empties the queue without waiting: PeekMessageW returns false as soon as nothing matches. A null
// window takes the messages of all of the thread's windows, and the range 0 to 0 lets every number
// through.
std::vector<UINT> TakeMessages(HWND window, UINT first = 0, UINT last = 0) {
  std::vector<UINT> numbers;
  for (MSG message; PeekMessageW(&message, window, first, last, PM_REMOVE);) numbers.push_back(message.message);
  return numbers;
}

HWND MakeChild(HWND parent, const char16_t* title, int32_t x, int32_t y) {
  return CreateWindowExW(0, u"Static", title, WS_CHILD, x, y, 20, 10, parent, nullptr, nullptr, nullptr);
}

TEST(Windows, FormATreeThatCanBeWalkedAndHit) {
  EXPECT_EQ(HostWindow_Create(u"none", 0, 10), nullptr);
  HWND older = HostWindow_Create(u"older", 4, 3);
  HWND top = HostWindow_Create(u"top", 200, 100);
  HWND panel = MakeChild(top, u"panel", 30, 40);
  HWND map = MakeChild(top, u"map", 100, 0);
  HWND inner = MakeChild(panel, u"inner", 5, 5);
  EXPECT_EQ(GetForegroundWindow(), top);
  // A window of 4 by 3 has 12 pixels, all zero before anything is drawn.
  EXPECT_THAT(std::vector(HostWindow_GetPixels(older), HostWindow_GetPixels(older) + 12), testing::Each(0u));

  std::vector<HWND> listed;
  const auto note = [](HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
  };
  EnumWindows(note, reinterpret_cast<LPARAM>(&listed));
  // Top-level windows are listed from the top down, so the one made last comes first. Children,
  // below, keep the order in which they were made.
  EXPECT_THAT(listed, ElementsAre(top, older));
  EXPECT_EQ(GetWindow(top, GW_CHILD), panel);
  EXPECT_EQ(GetWindow(panel, GW_HWNDNEXT), map);
  EXPECT_EQ(GetWindow(map, GW_HWNDNEXT), nullptr);

  WCHAR text[4];
  // Room for four units means three characters and the closing null, so "panel" is cut to "pan"
  // and the result does not count the null.
  EXPECT_EQ(GetWindowTextW(panel, text, 4), 3);
  EXPECT_TRUE(text == std::u16string{u"pan"});
  RECT box{};
  ASSERT_TRUE(GetWindowRect(inner, &box));
  // Positions add up through the parents: 30 + 5 = 35 and 40 + 5 = 45. The child's size of 20 by
  // 10 then gives 55 and 55.
  EXPECT_THAT((std::array{box.left, box.top, box.right, box.bottom}), ElementsAre(35, 45, 55, 55));
  // The panel covers x from 30 to 49 and y from 40 to 49. Its right edge is outside it, so x = 50
  // hits the parent, and x = 200 is outside the parent too.
  EXPECT_EQ(ChildWindowFromPoint(top, {49, 49}), panel);
  EXPECT_EQ(ChildWindowFromPoint(top, {50, 49}), top);
  EXPECT_EQ(ChildWindowFromPoint(top, {200, 0}), nullptr);

  // Takes the whole tree along, down to the grandchild, and hands the foreground to the window
  // that is left.
  HostWindow_Destroy(top);
  EXPECT_FALSE(IsWindow(inner));
  EXPECT_FALSE(GetWindowRect(top, &box));
  EXPECT_EQ(HostWindow_GetPixels(top), nullptr);
  EXPECT_EQ(GetForegroundWindow(), older);
  HostWindow_Destroy(older);
}

TEST(Windows, WorkWithinTheProcessWithoutAHomeFolder) {
  // Nothing can be created below /dev/null, so classes, lookups and messages have to do without
  // the shared folder here.
  setenv("PELORUS_HOME", "/dev/null/nowhere", 1);
  WNDCLASSW description{};
  // Adding the parameters shows that both arrive and that the result comes back: 40 and 2 give 42.
  description.lpfnWndProc = [](HWND, UINT, WPARAM a, LPARAM b) { return static_cast<LRESULT>(a) + b; };
  description.lpszClassName = u"Adder";
  const ATOM atom = RegisterClassW(&description);
  // Class names are compared without regard to case, so this is the same class again. The lookups
  // below treat titles likewise.
  description.lpszClassName = u"ADDER";
  EXPECT_EQ(RegisterClassW(&description), 0);
  EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);

  HWND window = CreateWindowExW(0, MAKEINTATOM(atom), u"Sum", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(FindWindowW(u"adder", u"SUM"), window);
  EXPECT_EQ(FindWindowW(u"adder", u"other"), nullptr);
  EXPECT_EQ(SendMessageW(window, WM_USER, 40, 2), 42);
  // A class cannot go while a window of it lives; the same call succeeds once the window is
  // destroyed.
  EXPECT_FALSE(UnregisterClassW(u"Adder", nullptr));
  EXPECT_TRUE(DestroyWindow(window));
  EXPECT_TRUE(UnregisterClassW(u"Adder", nullptr));
}

TEST(Messages, KeepTheirOrderAndTimersComeLastWithoutPilingUp) {
  HWND window = HostWindow_Create(u"a", 1, 1);
  HWND other = HostWindow_Create(u"b", 1, 1);
  SetTimer(window, 7, 200, nullptr);
  const DWORD start = GetTickCount();
  // Lets more than a second pass without taking a message, so that the 200 ms timer comes due
  // about five times.
  ASSERT_TRUE(Eventually([&] { return GetTickCount() - start > 1000; }));
  for (const UINT number : {0x401, 0x402, 0x403}) PostMessageW(window, number, 0, 0);
  PostMessageW(other, 0x404, 0, 0);
  // The filter takes a message out of the middle of the queue and must leave the others in their
  // order.
  EXPECT_THAT(TakeMessages(nullptr, 0x402, 0x402), ElementsAre(0x402));
  const auto rest = TakeMessages(window);
  ASSERT_GE(rest.size(), 3u);
  // The timer was due before the posts were made, yet its message comes behind them.
  EXPECT_THAT(std::vector(rest.begin(), rest.begin() + 3), ElementsAre(0x401, 0x403, WM_TIMER));
  EXPECT_LT(rest.size(), 2u + 5);  // Five ticks were missed; a new one may have come since.

  DestroyWindow(other);
  EXPECT_FALSE(PostMessageW(other, 0x405, 0, 0));
  MSG message;
  // The post to the other window went when that window was destroyed, so this waits for the timer.
  // Its message carries the timer's ID, 7, in wParam.
  ASSERT_EQ(GetMessageW(&message, nullptr, 0, 0), 1);
  EXPECT_EQ(message.wParam, 7u);
  PostQuitMessage(3);
  // The quit message shows as a result of 0, where other messages give 1.
  EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), 0);
  DestroyWindow(window);
}

// The desktop keeps the window that it found last: a destroyed one must not be found through it.
TEST(Messages, NeitherReachNorOutliveADestroyedWindow) {
  HWND window = HostWindow_Create(u"gone", 1, 1);
  HWND other = HostWindow_Create(u"stays", 1, 1);
  for (const UINT number : {0x401u, 0x402u}) ASSERT_TRUE(PostMessageW(window, number, 0, 0));
  ASSERT_TRUE(PostMessageW(other, 0x403, 0, 0));
  MSG message;
  ASSERT_EQ(GetMessageW(&message, window, 0, 0), 1);
  EXPECT_EQ(message.message, 0x401u);

  // 0x402 is still queued at this point and must vanish with its window, while 0x403 for the other
  // window stays.
  ASSERT_TRUE(DestroyWindow(window));
  // Cleared so that the error read below can only come from the refused post.
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(PostMessageW(window, 0x404, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  // Waiting for a window that is gone has to fail with -1, since no message could ever end the
  // wait.
  EXPECT_EQ(GetMessageW(&message, window, 0, 0), -1);
  EXPECT_THAT(TakeMessages(nullptr), ElementsAre(0x403));
  HWND next = HostWindow_Create(u"next", 1, 1);
  ASSERT_TRUE(PostMessageW(next, 0x405, 0, 0));
  EXPECT_THAT(TakeMessages(nullptr), ElementsAre(0x405));
  DestroyWindow(next);
  DestroyWindow(other);
}

TEST(Messages, SentOnesAreHandledWhileTheReceiverItselfSends) {
  // Each window sends the count, less one, back to the window that it came from.
  const WNDPROC rally = [](HWND window, UINT message, WPARAM from, LPARAM count) -> LRESULT {
    if (message != WM_USER || count == 0) return 0;
    // Adds one for each hop. A count of 9 makes nine nested sends until 0 ends the rally, so the
    // first sender gets 9. Each thread must handle the other's message while its own send is still
    // waiting, or both would wait for ever.
    return 1 + SendMessageW(reinterpret_cast<HWND>(from), message, reinterpret_cast<WPARAM>(window), count - 1);
  };
  HWND near = MakeWindow(u"rally", nullptr, rally);
  std::promise<HWND> made;
  std::thread partner{[&] {
    HWND window = MakeWindow(u"rally", nullptr);
    made.set_value(window);
    MSG message;
    // Sent messages are handled inside this wait and do not end it. It returns -1 when the main
    // thread destroys the window, which is also what lets the join below finish.
    EXPECT_EQ(GetMessageW(&message, window, 0, 0), -1);
  }};
  HWND far = made.get_future().get();
  EXPECT_EQ(SendMessageW(far, WM_USER, reinterpret_cast<WPARAM>(near), 9), 9);
  EXPECT_TRUE(DestroyWindow(far));
  partner.join();
  DestroyWindow(near);
}

TEST(Messages, NobodyWaitsForAWindowWhoseThreadHasEnded) {
  std::promise<HWND> made;
  std::promise<void> leave;
  std::thread creator{[&] {
    made.set_value(HostWindow_Create(u"orphan", 1, 1));
    leave.get_future().wait();
  }};
  HWND window = made.get_future().get();
  // The creating thread is alive but waits on a future and not for messages, so the send can only
  // time out.
  EXPECT_FALSE(SendMessageTimeoutW(window, WM_USER, 0, 0, SMTO_NORMAL, 10, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
  leave.set_value();
  // With no time-out, only the end of the creating thread can end this call, whether that comes
  // before or during the wait.
  EXPECT_FALSE(SendMessageTimeoutW(window, WM_USER, 0, 0, SMTO_NORMAL, INFINITE, nullptr));
  creator.join();
  EXPECT_FALSE(PostMessageW(window, WM_USER, 0, 0));
  // The window outlives its thread: it refuses posts but can still be destroyed, here from another
  // thread.
  EXPECT_TRUE(DestroyWindow(window));
}

// The bytes of the last block that KeepEcho took. It needs no lock, since the procedure runs on
// the test's own thread while that waits in SendMessageW.
std::string echoed;

// Copies the bytes, because the block is only valid while its message is being handled. The 77 is
// the mark that the test puts on its own block, so a block with another mark is ignored.
LRESULT KeepEcho(HWND, UINT message, WPARAM, LPARAM lparam) {
  const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
  if (message == WM_COPYDATA && block->dwData == 77) echoed.assign(static_cast<char*>(block->lpData), block->cbData);
  return 0;
}

TEST(OtherProcesses, AreFoundAndReachedUntilTheyDie) {
  const ScratchFolder scratch;
  const auto home = scratch / std::string(120, 'x');  // Longer than a socket's address can be.
  setenv("PELORUS_HOME", home.c_str(), 1);
  ChildProcess child{"echo_peer", {"listen", "far"}};
  // The child says this when it can be found; a lookup made earlier could miss it.
  ASSERT_EQ(child.ReadLine(), "ready");
  EXPECT_EQ(status(home / "windows").permissions(), std::filesystem::perms::owner_all);
  // The title alone is not enough when a class is given as well. The next lookup shows that case
  // does not matter across processes either.
  EXPECT_EQ(FindWindowW(u"static", u"vxInterProcess far"), nullptr);
  HWND far = FindWindowW(u"VXInterProcess class", u"vxInterProcess FAR");
  ASSERT_TRUE(IsWindow(far));

  // A window without a title becomes reachable when its handle travels.
  HWND near = MakeWindow(u"near", nullptr, KeepEcho);
  std::string bytes(3'000'000, 0);
  // A period of 251 does not divide the usual block sizes, so a lost or swapped block of, say,
  // 4096 bytes changes the pattern. A period of 256 would hide it.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i % 251);
  COPYDATASTRUCT block{77, static_cast<DWORD>(bytes.size()), bytes.data()};
  // The peer's echo must reach KeepEcho before this returns, as the next check reads it at once.
  // This window therefore handles a message from the peer while its own send is waiting.
  EXPECT_EQ(SendMessageW(far, WM_COPYDATA, reinterpret_cast<WPARAM>(near), reinterpret_cast<LPARAM>(&block)),
            3'000'000);
  EXPECT_TRUE(echoed == bytes);
  // This message carries a pointer, which is good only while a sender waits, so it can be sent but
  // not posted.
  EXPECT_FALSE(PostMessageW(far, WM_COPYDATA, 0, 0));

  ASSERT_TRUE(PostMessageW(far, WM_USER, reinterpret_cast<WPARAM>(near), 0));
  MSG answer;
  ASSERT_EQ(GetMessageW(&answer, near, WM_USER, WM_USER), 1);
  // The handle that the peer sends in wParam must equal the one that a lookup gives, so that
  // handles can be compared however they were obtained. A null class matches any class.
  EXPECT_EQ(reinterpret_cast<HWND>(answer.wParam), FindWindowW(nullptr, u"vxInterProcess ClientWin"));

  // A stopped process still exists, so a send to it times out. Only after the kill does the handle
  // count as invalid.
  child.Suspend();
  EXPECT_FALSE(SendMessageTimeoutW(far, WM_NULL, 0, 0, SMTO_NORMAL, 20, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
  child.Kill();
  EXPECT_FALSE(PostMessageW(far, WM_NULL, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_EQ(SendMessageW(far, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block)), 0);
  EXPECT_EQ(FindWindowW(nullptr, u"vxInterProcess far"), nullptr);
  DestroyWindow(near);
  // The killed child could not remove its own socket, yet it must be gone, as must this process's
  // own now that its window is destroyed.
  EXPECT_TRUE(is_empty(home / "windows"));
}

constexpr const char16_t* kChannelClass = u"vxInterProcess class";

// How long a lookup may wait for processes that do not answer.
constexpr std::chrono::milliseconds kLookUpDeadline{2000};

// Runs the call once on this thread and gives the time by a clock that never goes back.
std::chrono::steady_clock::duration TimeOf(const auto& call) {
  const auto start = std::chrono::steady_clock::now();
  call();
  return std::chrono::steady_clock::now() - start;
}

TEST(OtherProcesses, AreAllAskedAtOnceAndThoseStoppedAreNotWaitedFor) {
  const ScratchHome home;
  std::array<std::optional<ChildProcess>, 4> stopped;
  for (size_t i = 0; i < stopped.size(); ++i) {
    stopped[i].emplace("echo_peer", std::vector<std::string>{"listen", "stopped" + std::to_string(i)});
    ASSERT_EQ(stopped[i]->ReadLine(), "ready");
    // Stopped only after "ready", so that its socket is in the folder and the lookups have to deal
    // with a process that cannot answer.
    stopped[i]->Suspend();
  }
  ChildProcess living{"echo_peer", {"listen", "living"}};
  ASSERT_EQ(living.ReadLine(), "ready");

  HWND found = nullptr;
  // The missing title is the harder case, as no answer can end that lookup early. Both lookups
  // together must stay below the deadline for one, so not even one of them may wait it out for the
  // stopped processes.
  const auto took = TimeOf([&] {
    EXPECT_EQ(FindWindowW(kChannelClass, u"vxInterProcess missing"), nullptr);
    found = FindWindowW(kChannelClass, u"vxInterProcess living");
  });
  EXPECT_LT(took, kLookUpDeadline);
  EXPECT_TRUE(IsWindow(found));

  for (auto& child : stopped) child->Resume();
  // Being passed over while stopped must not last: a resumed process is found again.
  EXPECT_NE(FindWindowW(kChannelClass, u"vxInterProcess stopped0"), nullptr);
  EXPECT_NE(FindWindowW(kChannelClass, u"vxInterProcess stopped3"), nullptr);
}

// Of two processes that have the window, the first in the folder's order gives it, unless it does not answer.
TEST(OtherProcesses, GiveTheWindowOfTheFirstInTheirFolderThatAnswers) {
  const ScratchHome home;
  std::optional<ChildProcess> twins[2];
  for (auto& twin : twins) {
    twin.emplace("echo_peer", std::vector<std::string>{"listen", "twin"});
    ASSERT_EQ(twin->ReadLine(), "ready");
  }
  // The order in which a folder lists its entries is unspecified, so the test reads it to learn
  // which twin comes first. The sockets' names are process IDs, which tell the twins apart.
  const std::filesystem::directory_iterator sockets{home / "windows"};
  ChildProcess& first = *twins[sockets->path().filename() == std::to_string(twins[0]->Id()) ? 0 : 1];

  HWND of_first = FindWindowW(kChannelClass, u"vxInterProcess twin");
  ASSERT_NE(of_first, nullptr);
  first.Suspend();
  HWND of_second = nullptr;
  EXPECT_LT(TimeOf([&] { of_second = FindWindowW(kChannelClass, u"vxInterProcess twin"); }), kLookUpDeadline);
  EXPECT_NE(of_second, nullptr);
  EXPECT_NE(of_second, of_first);
  first.Resume();
  // The first twin takes precedence again once it can answer, so the result of the lookup before
  // must not stick.
  EXPECT_EQ(FindWindowW(kChannelClass, u"vxInterProcess twin"), of_first);
}

// A stand-in for a process that answers a lookup only when told. Its socket bears a process ID that no process has,
// so that the lookup cannot find it stopped and must wait for its answer.
class StandIn {
 public:
  StandIn(const std::filesystem::path& folder, int process) : name_{std::to_string(process)} {
    // The braces fill the path with zeros and the copy leaves the last byte alone, so the path
    // ends in a null even if it had to be cut.
    sockaddr_un address{AF_UNIX, {}};
    (folder / name_).string().copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // From here on an asker can connect and write its request, even before TakeRequest accepts it.
    EXPECT_EQ(listen(listener_, 1), 0);
  }
  // The object owns its descriptors; a copy would close them a second time.
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;
  ~StandIn() {
    close(caller_);
    close(listener_);
  }

  const std::string& Name() const { return name_; }

  // Takes a request whole, so that what comes after it is the asker's hang-up.
  void TakeRequest() {
    // Bounds the wait for an asker, so that a missing request fails the test and does not hang it
    // in accept4.
    pollfd waiting{listener_, POLLIN, 0};
    ASSERT_EQ(poll(&waiting, 1, kPatienceMs), 1);
    caller_ = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    // Limits the reads on this connection too, including the one in AskerHungUp.
    const timeval patience{kPatienceMs / 1000, 0};
    setsockopt(caller_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    uint32_t size = 0;
    ASSERT_EQ(recv(caller_, &size, sizeof size, MSG_WAITALL), 4);
    // The size at the head counts its own four bytes: a request of 40 bytes leaves 36 to read.
    std::vector<char> rest(size - sizeof size);
    ASSERT_EQ(recv(caller_, rest.data(), rest.size(), MSG_WAITALL), static_cast<ssize_t>(rest.size()));
  }

  void Answer(HWND window) const {
    const auto handle = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(window));
    // The error comes first, and the window's handle fills the last two words, low half before
    // high half.
    const uint32_t answer[4] = {ERROR_SUCCESS, 0, static_cast<uint32_t>(handle), static_cast<uint32_t>(handle >> 32)};
    // Without the flag, an asker that has already gone would end the whole test program with
    // SIGPIPE.
    send(caller_, answer, sizeof answer, MSG_NOSIGNAL);
  }

  // A read gives 0 only when the other end has closed. A time-out gives -1 and a further byte
  // gives 1, so neither passes for a hang-up.
  bool AskerHungUp() const {
    char rest = 0;
    return recv(caller_, &rest, 1, 0) == 0;
  }

 private:
  std::string name_;
  int listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int caller_ = -1;
};

// A later process that answers first does not give the window while the first in the folder's order may still.
TEST(OtherProcesses, WaitForTheFirstInTheirFolderThoughALaterOneAnswersFirst) {
  const ScratchHome home;
  const auto folder = home / "windows";
  create_directory(folder);
  // A new folder's rights depend on the process's umask, so they are set to those that the host
  // gives this folder.
  permissions(folder, std::filesystem::perms::owner_all);
  std::optional<StandIn> stand_ins[2];
  // Linux hands out process IDs only up to 4,194,304, far below these, and both still fit into an
  // int.
  for (int i = 0; i < 2; ++i) stand_ins[i].emplace(folder, 2'000'000'000 + i);
  const std::filesystem::directory_iterator sockets{folder};
  const bool in_order = sockets->path().filename() == stand_ins[0]->Name();
  StandIn& first = *stand_ins[in_order ? 0 : 1];
  StandIn& second = *stand_ins[in_order ? 1 : 0];

  auto found = std::async(std::launch::async, [] { return FindWindowW(kChannelClass, u"vxInterProcess twin"); });
  // Both requests are taken before either is answered, which works only if the lookup asks every
  // process at once.
  first.TakeRequest();
  second.TakeRequest();
  // Made-up handles: the test only compares them and never uses them as windows.
  HWND of_first = reinterpret_cast<HWND>(uintptr_t{0x7654'0001});
  HWND of_second = reinterpret_cast<HWND>(uintptr_t{0x7654'0002});
  second.Answer(of_second);
  // The hang-up proves that the asker is done with the second answer before the first is given.
  // Without this check the answers might be read in the folder's order, and the test would show
  // nothing.
  ASSERT_TRUE(second.AskerHungUp());
  first.Answer(of_first);
  EXPECT_EQ(found.get(), of_first);
}

// A post that waits in the socket of a stopped process is reported as sent. That process takes it when it goes on,
// even into a full queue, whose limit can refuse only a post whose sender is still there to be told.
TEST(OtherProcesses, TakeEveryPostReportedAsSentWhileTheyWereStopped) {
  const ScratchHome home;
  ChildProcess process{"message_sink"};
  ASSERT_EQ(process.ReadLine(), "ready");
  HWND sink = FindWindowW(u"sink", u"sink");
  HWND tap = FindWindowW(u"tap", u"tap");
  ASSERT_TRUE(sink && tap);
  // Numbers the posts from 0. A refused post does not advance it, so the numbers taken have no
  // gaps.
  WPARAM sent = 0;
  while (PostMessageW(sink, WM_USER, sent, 0)) ++sent;
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_QUOTA);

  process.Suspend();
  const WPARAM before_stop = sent;
  // A post reported as sent returns 1, which both counts it and gives the next one its number.
  for (int i = 0; i < 5; ++i) sent += PostMessageW(sink, WM_USER, sent, 0);
  EXPECT_EQ(sent, before_stop + 5);
  process.Resume();
  ASSERT_TRUE(PostMessageW(tap, WM_USER, 0, 0));
  // Tried again until the full queue has room, since a refusal here is expected at first.
  EXPECT_TRUE(Eventually([&] { return PostMessageW(sink, WM_USER + 1, 0, 0); }));
  EXPECT_EQ(process.ReadLine(), "took " + std::to_string(sent) + " in order");
}

TEST(OtherProcesses, FindNewWindowsUnderAHomeThatHasChanged) {
  const ScratchHome first_home;
  // Made under the first home, so that this process is already reachable there when the home
  // changes.
  HWND older = MakeWindow(u"older", u"older");
  const ScratchHome second_home;
  HWND listener = MakeWindow(u"vxInterProcess class", u"vxInterProcess moved");
  // The child looks under the second home, so the window made after the change must be reachable
  // there.
  EXPECT_EQ(ChildProcess("echo_peer", {"connect", "moved"}).ReadLine(), "ready");
  DestroyWindow(listener);
  DestroyWindow(older);
}

// A connection to this process's own socket, as another process would make it, with those bytes written.
int ConnectAndWrite(const ScratchHome& home, const void* bytes, size_t size) {
  sockaddr_un address{AF_UNIX, {}};
  (home / "windows" / std::to_string(getpid())).string().copy(address.sun_path, sizeof address.sun_path - 1);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  EXPECT_EQ(connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(write(socket, bytes, size), static_cast<ssize_t>(size));
  return socket;
}

// The error that the answer on the socket gives.
uint32_t AnswerOn(int socket) {
  // Starts at 1 so that a failed read cannot pass for ERROR_SUCCESS, which is 0. An answer is four
  // words, hence the 16 bytes.
  uint32_t answer[4] = {1};
  EXPECT_EQ(read(socket, answer, sizeof answer), 16);
  return answer[0];
}

TEST(OtherProcesses, CannotUpsetThisOneWithBadFrames) {
  const ScratchHome home;
  HWND window = MakeWindow(u"target", u"target");
  const auto connect_and_write = [&](const void* bytes, size_t size) { return ConnectAndWrite(home, bytes, size); };
  // Eleven bytes are less than a header. The connection stays open through all the cases, which
  // must be answered although this one never completes.
  const int stalled = connect_and_write("half a head", 11);

  // The first four fields go into the frame and the last is the error expected back. The valid
  // frame comes at the end, to show that the window still takes posts after the bad ones.
  const struct {
    uint32_t size, kind, message, detail;
    DWORD error;
  } cases[] = {
      {0xFFFFFFFF, 3, WM_USER, 0, ERROR_INVALID_PARAMETER},  // Too large.
      {39, 3, WM_USER, 0, ERROR_INVALID_PARAMETER},          // Smaller than its header.
      {40, 9, WM_USER, 0, ERROR_INVALID_PARAMETER},          // Of no known kind.
      {40, 1, 3, 2, ERROR_INVALID_PARAMETER},                // A class name beyond the end.
      {40, 3, WM_COPYDATA, 0, ERROR_INVALID_PARAMETER},      // Posted, so that lParam would pass for an address.
      {40, 4, WM_CREATE, 0, ERROR_INVALID_PARAMETER},
      {40, 3, WM_USER + 5, 0, ERROR_SUCCESS},
  };
  for (const auto& c : cases) {
    const auto handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window));
    // Ten words make the 40 bytes of a header. All of them are written whatever size the frame
    // claims, so 39 and 0xFFFFFFFF are false only in what they state.
    const uint32_t frame[10] = {c.size, c.kind, handle, 0, c.message, c.detail, 0, 0, 0xBAD, 0};
    const int socket = connect_and_write(frame, sizeof frame);
    EXPECT_EQ(AnswerOn(socket), c.error) << "case " << &c - cases;
    close(socket);
  }
  // Of all the frames, only the last may have left a message.
  EXPECT_THAT(TakeMessages(window), ElementsAre(WM_USER + 5));
  close(stalled);
  DestroyWindow(window);
}

// A full queue refuses a post only to a sender that hears the refusal. One that hangs up first, with the answer unread
// or before it came, has given up waiting and reported the post as sent, so it is taken.
TEST(OtherProcesses, RefuseAPostToAFullQueueOnlyToASenderThatHearsIt) {
  const ScratchHome home;
  HWND window = MakeWindow(u"target", u"target");
  const auto post = [&](uint64_t wparam) {
    // A post in the form that the test above found valid: size 40 and kind 3. The 64-bit handle
    // and wParam each fill two words and are copied in as bytes.
    uint32_t frame[10] = {40, 3, 0, 0, WM_USER, 0, 0, 0, 0, 0};
    const auto handle = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(window));
    std::memcpy(&frame[2], &handle, sizeof handle);
    std::memcpy(&frame[6], &wparam, sizeof wparam);
    return ConnectAndWrite(home, frame, sizeof frame);
  };
  const auto answer_to_post = [&](uint64_t wparam) {
    const int socket = post(wparam);
    const uint32_t error = AnswerOn(socket);
    close(socket);
    return error;
  };
  // Numbers the accepted posts from 0 and stops at the first refusal, so it ends as the number
  // that the queue holds. Nothing is taken from the queue meanwhile.
  uint64_t taken = 0;
  while (answer_to_post(taken) == ERROR_SUCCESS) ++taken;

  // A number far off the running count would stand out in the final list if this refused post were
  // kept.
  EXPECT_EQ(answer_to_post(1001), ERROR_NOT_ENOUGH_QUOTA);
  const int unread = post(taken);
  pollfd answered{unread, POLLIN, 0};
  // Waits until the answer has arrived, so that the hang-up below leaves it unread.
  ASSERT_EQ(poll(&answered, 1, -1), 1);
  close(unread);
  // Hangs up at once, most likely before the answer is made.
  close(post(taken + 1));
  // Served after the hang-ups, since it came after them.
  EXPECT_EQ(answer_to_post(1002), ERROR_NOT_ENOUGH_QUOTA);

  std::vector<WPARAM> parameters;
  for (MSG message; PeekMessageW(&message, window, 0, 0, PM_REMOVE);) parameters.push_back(message.wParam);
  // The accepted posts and the two whose senders hung up. With room for three, that would be 0 to
  // 4, without 1001 and 1002.
  std::vector<WPARAM> expected(taken + 2);
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(parameters, expected) << parameters.size() << " taken";
  DestroyWindow(window);
}

}  // namespace
}  // namespace pelorus::test
