/*
 * Runs named channels between objects, threads and processes, and then the window messages beneath
 * them and the queue of calls that a form's thread works off. In the fixture a server listens as
 * "here"; a client connects, the server accepts a second object for that connection, and blocks
 * then go both ways between the two. Errors are read from the object on which the call was made,
 * so a check has to come before that object's next call. Waiting goes through events or polling,
 * bounded by a patience limit.
 */
#include <gmock/gmock.h>

#include "core/byte_reader.h"
#include "core/channel/channel_protocol.h"
#include "core/channel/form_sync.h"
#include "core/channel/inter_process.h"
#include "support/child_process.h"
#include "support/error_of.h"
#include "support/eventually.h"
#include "support/scratch.h"
#include "support/windows.h"

namespace pelorus::test {
namespace {

using ::testing::ElementsAre;

void SendText(vxInterProcess& channel, std::string_view text) { channel.Send(MakeRef<vxDataBlock>(AsBytes(text))); }

std::string ReceiveText(vxInterProcess& channel) {
  const auto arrived = channel.GetDataEvent();
  // Reset comes before Receive: a block that arrives after an empty Receive sets the event again,
  // and the wait returns at once. Resetting after Receive could wipe out that signal. An empty
  // block gives "", which differs from "(nothing)".
  do {
    arrived->Reset();
    if (const auto block = channel.Receive()) return std::string{AsText(block->Bytes())};
  } while (arrived->WaitTimeout(kPatienceMs));
  return "(nothing)";
}

Ref<vxInterProcess> AwaitConnection(vxInterProcess& server) {
  Ref<vxInterProcess> connection;
  // Polls until Accept yields a connection; when it gives up, the result is null, which callers
  // must check.
  Eventually([&] { return (connection = server.Accept()) != nullptr; });
  return connection;
}

class Channel : public testing::Test {
 protected:
  Channel() {
    server->Bind("here");
    server->Listen();
  }
  // Runs before the members are destroyed, and also after a test that accepted nothing or stopped
  // at a failed ASSERT.
  ~Channel() override {
    client->Close();
    if (accepted) accepted->Close();
    server->Close();
  }

  const ScratchHome home;
  const Ref<vxInterProcess> server = MakeRef<vxInterProcess>();
  const Ref<vxInterProcess> client = MakeRef<vxInterProcess>();
  Ref<vxInterProcess> accepted;
};

TEST_F(Channel, RefusesWhatItsStateDoesNotAllow) {
  EXPECT_FALSE(client->Connect());
  EXPECT_EQ(ErrorOf(*client), "10003 Invalid parameter!");
  EXPECT_FALSE(client->Connect("nobody"));
  EXPECT_EQ(ErrorOf(*client), "10022 Could not find remote service");
  SendText(*client, "x");
  EXPECT_EQ(ErrorOf(*client), "10027 Connection not opened");
  client->Bind("here");
  EXPECT_EQ(ErrorOf(*client), "10018 Name of interprocess socket in use");

  client->Bind("there");
  EXPECT_FALSE(client->Connect("here"));
  EXPECT_EQ(ErrorOf(*client), "10006 Already bound");
  // The refused Connect has also given up the name "there": Listen finds nothing bound, and the
  // next Connect succeeds without a Close between.
  client->Listen();
  EXPECT_EQ(ErrorOf(*client), "10006 Not bound");

  ASSERT_TRUE(client->Connect("here"));
  client->Bind("there");
  EXPECT_EQ(ErrorOf(*client), "10006 Already connected");
  EXPECT_FALSE(client->Connect("here"));
  EXPECT_EQ(ErrorOf(*client), "10024 Already connected");
  EXPECT_TRUE(client->IsActive());
}

TEST_F(Channel, DeliversEarlyBlocksEvenIfClosedBeforeTheServerAccepts) {
  ASSERT_TRUE(client->Connect("here"));
  for (const char* text : {"one", "", "three"}) SendText(*client, text);
  // Close gets its own thread, so that the test goes on to accept whether or not Close has
  // returned.
  std::jthread closer{[&] { client->Close(); }};
  ASSERT_TRUE(server->GetAcceptEvent()->WaitTimeout(kPatienceMs));
  accepted = server->Accept();
  ASSERT_TRUE(accepted->GetClosedEvent()->WaitTimeout(kPatienceMs));
  for (const char* text : {"one", "", "three"}) EXPECT_EQ(ReceiveText(*accepted), text);

  EXPECT_EQ(ErrorOf(*accepted), "10026 Remote peer closed connection");
  SendText(*accepted, "late");
  EXPECT_EQ(ErrorOf(*accepted), "10027 Connection not opened");
  EXPECT_EQ(accepted->Receive(), nullptr);
  EXPECT_EQ(ErrorOf(*accepted), "10026 Remote peer closed connection");
  // Closing this side too clears both the error and the closed event, which the peer's close had
  // set.
  accepted->Close();
  EXPECT_EQ(ErrorOf(*accepted), "");
  EXPECT_FALSE(accepted->GetClosedEvent()->WaitTimeout(0));
}

TEST_F(Channel, ServesAClientInAnotherProcessAndTellsItOfTheClose) {
  ChildProcess child{"echo_peer", {"connect", "here"}};
  accepted = AwaitConnection(*server);
  ASSERT_NE(accepted, nullptr);
  // Sends everything before reading any echo, so blocks pile up. Sizes run from 0 to 199 * 50 =
  // 9950 bytes, and each block is filled with its number, which shows a swap or a cut.
  for (int i = 0; i < 200; ++i) SendText(*accepted, std::string(i * 50, static_cast<char>(i)));
  for (int i = 0; i < 200; ++i) ASSERT_EQ(ReceiveText(*accepted), std::string(i * 50, static_cast<char>(i)));
  accepted->Close();
  EXPECT_EQ(child.Wait(), 0);
}

// The three share their seven seconds.
TEST_F(Channel, LosesAKilledOrFrozenServerButKeepsAQuietOne) {
  ChildProcess quiet{"echo_peer", {"listen", "quiet"}};
  ChildProcess killed{"echo_peer", {"listen", "killed"}};
  ChildProcess frozen{"echo_peer", {"listen", "frozen"}};
  for (ChildProcess* child : {&quiet, &killed, &frozen}) ASSERT_EQ(child->ReadLine(), "ready");
  const auto to_killed = MakeRef<vxInterProcess>();
  const auto to_frozen = MakeRef<vxInterProcess>();
  for (const auto& [channel, name] : {std::pair{client, "quiet"}, {to_killed, "killed"}, {to_frozen, "frozen"}}) {
    ASSERT_TRUE(channel->Connect(name));
    SendText(*channel, name);
    EXPECT_EQ(ReceiveText(*channel), name);
  }

  // The killed peer is gone, while the frozen one still exists but cannot answer. Both must end as
  // lost, and the quiet one, left without traffic meanwhile, must still echo afterwards.
  killed.Kill();
  frozen.Suspend();
  for (const auto& channel : {to_killed, to_frozen}) SendText(*channel, "anybody there?");
  for (const auto& channel : {to_killed, to_frozen}) {
    EXPECT_TRUE(channel->GetClosedEvent()->WaitTimeout(kPatienceMs));
    EXPECT_EQ(ErrorOf(*channel), "10026 Connection lost");
    channel->Close();
  }
  SendText(*client, "still");
  EXPECT_EQ(ReceiveText(*client), "still");
}

TEST_F(Channel, LosesNoBlockWhileThreadsConnectSendAndClose) {
  constexpr int kClients = 4;
  constexpr int kRounds = 10;
  std::vector<std::jthread> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.emplace_back([] {
      const auto channel = MakeRef<vxInterProcess>();
      for (int round = 0; round < kRounds; ++round) {
        EXPECT_TRUE(channel->Connect("here"));
        const auto send = [&] {
          for (int block = 0; block < 10; ++block) SendText(*channel, "data");
        };
        std::jthread other_sender{send};
        send();
        // Both senders must be done before Close, or a refused Send would leave the server short
        // of its 20 blocks.
        other_sender.join();
        channel->Close();
      }
    });
  }
  // Four clients with ten rounds each make 40 connections. A client may have closed before its
  // turn comes, so whether an "answer" arrives is not checked.
  for (int i = 0; i < kClients * kRounds; ++i) {
    const auto connection = AwaitConnection(*server);
    ASSERT_NE(connection, nullptr);
    for (int block = 0; block < 20; ++block) {
      SendText(*connection, "answer");
      EXPECT_EQ(ReceiveText(*connection), "data");
    }
    connection->Close();
  }
}

// A Send either fails or has its block delivered, however it meets Close. The sender is alone, so that the channel's
// error is the answer to its own Send.
TEST_F(Channel, DeliversEveryBlockThatSendTookWhileCloseRuns) {
  for (int round = 0; round < 100; ++round) {
    const auto sending = MakeRef<vxInterProcess>();
    ASSERT_TRUE(sending->Connect("here"));
    const auto receiving = AwaitConnection(*server);
    ASSERT_NE(receiving, nullptr);
    // Once each knows the other, a Close is heard at once.
    SendText(*receiving, "hello");
    ASSERT_EQ(ReceiveText(*sending), "hello");
    std::atomic<int> taken{0};
    std::jthread sender{[&] {
      while (SendText(*sending, "block"), !sending->Failed()) ++taken;
    }};
    // Without a pause, in which the queue would grow long.
    while (taken < round % 8) std::this_thread::yield();
    sending->Close();
    sender.join();
    ASSERT_EQ(ErrorOf(*sending), "10027 Connection not opened") << "round " << round;

    // Once the close is known, the blocks sent before it are all queued, so the first null from
    // Receive means the end and not a pause.
    ASSERT_TRUE(receiving->GetClosedEvent()->WaitTimeout(kPatienceMs));
    int delivered = 0;
    while (receiving->Receive()) ++delivered;
    ASSERT_EQ(delivered, taken) << "round " << round;
    receiving->Close();
  }
}

int forwarded = 0;

// A window procedure gets no context pointer, so the count has to be a global.
LRESULT CountForwarded(HWND, UINT, WPARAM, LPARAM) { return ++forwarded; }

TEST_F(Channel, ForwardsForAnotherModuleOnlyWhenCalledDirectly) {
  HWND window = MakeWindow(kChannelClass, nullptr);
  WNDCLASSW description{};
  ASSERT_TRUE(GetClassInfoW(nullptr, kChannelClass, &description));
  const auto address = reinterpret_cast<LPARAM>(&CountForwarded);
  const auto is_forwarded = [&] {
    COPYDATASTRUCT data{kChannelData, 0, nullptr};
    SendMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    return std::exchange(forwarded, 0) == 1;
  };

  // The message carries the address of a procedure, which has meaning only inside this process.
  // Sent or posted, it must therefore be ignored; only the direct call of the class's procedure
  // below takes effect. Removal follows the same rule.
  SendMessageW(window, VX_WM_ADDFORWARD, 0, address);
  PostMessageW(window, VX_WM_ADDFORWARD, 0, address);
  DispatchWaitingMessages();
  EXPECT_FALSE(is_forwarded());
  description.lpfnWndProc(window, VX_WM_ADDFORWARD, 0, address);
  SendMessageW(window, VX_WM_REMOVEFORWARD, 0, 0);
  EXPECT_TRUE(is_forwarded());
  description.lpfnWndProc(window, VX_WM_REMOVEFORWARD, 0, 0);
  EXPECT_FALSE(is_forwarded());
  DestroyWindow(window);
}

std::atomic<WNDPROC> forward_to{nullptr};

LRESULT ForeignProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == VX_WM_ADDFORWARD) forward_to = reinterpret_cast<WNDPROC>(lparam);
  if (message == VX_WM_REMOVEFORWARD) forward_to = nullptr;
  return message == WM_COPYDATA ? forward_to.load()(window, message, wparam, lparam) : 0;
}

TEST(ChannelClass, RegisteredByAnotherModuleStillBringsOurData) {
  // The class must first be registered with ForeignProcedure, which is impossible once another
  // test in this process has registered it.
  if (WNDCLASSW taken; GetClassInfoW(nullptr, kChannelClass, &taken)) GTEST_SKIP() << "needs a process of its own";
  const ScratchHome home;
  HWND listener = MakeWindow(kChannelClass, u"vxInterProcess foreign", ForeignProcedure);
  const auto client = MakeRef<vxInterProcess>();
  ASSERT_TRUE(client->Connect("foreign"));
  char text[] = "data";
  // The length equals the kind, so the text tells them apart: kind 2 would bring "da", kind 1
  // brings "d". Receiving "d" first shows that kind 2 was dropped.
  for (const uintptr_t kind : {2, 1}) {
    COPYDATASTRUCT data{kind, static_cast<DWORD>(kind), text};
    SendMessageW(client->GetWindow(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
  }
  EXPECT_EQ(ReceiveText(*client), "d");
  client->Close();
  EXPECT_EQ(forward_to, nullptr);
  DestroyWindow(listener);
}

struct Recorder final : vxObject {
  void OnCallback(vxObject* first, vxObject* second) override {
    EXPECT_EQ(GetCurrentThreadId(), thread);
    calls.emplace_back(first, second);
  }

  const DWORD thread = GetCurrentThreadId();
  // Plain pointers, so that recording a call does not keep its arguments alive and upset the
  // IsShared checks.
  std::vector<std::pair<vxObject*, vxObject*>> calls;
};

TEST(FormSync, RunsCallsInOrderOnItsOwnThreadAndDropsThemOnClose) {
  const ScratchHome home;
  const auto sync = MakeRef<vxFormSync>();
  const auto recorder = MakeRef<Recorder>();
  const auto value = MakeRef<vxObject>();
  sync->Post(recorder);
  sync->Create();
  EXPECT_TRUE(is_empty(home.Path()));
  // The unnamed thread is joined at the end of this statement, so both calls are posted by the
  // next line, yet none may have run.
  std::jthread{[&] {
    sync->Post(recorder, value);
    sync->Post(recorder, nullptr, value);
  }};
  EXPECT_TRUE(recorder->calls.empty());
  DispatchWaitingMessages();
  EXPECT_THAT(recorder->calls, ElementsAre(testing::Pair(value.get(), nullptr), testing::Pair(nullptr, value.get())));

  sync->Post(recorder, value);
  // Kept for the check after Close. A window can be destroyed only by the thread that made it, so
  // messages are dispatched here once more before IsWindow is asked.
  HWND window = sync->GetWindow();
  std::jthread{[&] { sync->Close(); }};
  DispatchWaitingMessages();
  EXPECT_EQ(recorder->calls.size(), 2u);
  EXPECT_FALSE(IsWindow(window) || value->IsShared() || sync->IsShared());
}

}  // namespace
}  // namespace pelorus::test
