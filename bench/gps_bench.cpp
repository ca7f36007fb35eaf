// From NMEA text to events, beside gpsd's gpsdecode; and what a port costs.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "bench/ratio.h"
#include "support/fake_receiver.h"
#include "support/gps.h"
#include "support/peers/gpsdecode.h"

namespace {

using namespace pelorus;

constexpr int kLogSeconds = 10'000;
constexpr int kLogSentences = kLogSeconds * test::kSentencesPerSecond;

// The log in texts of a few seconds each, as an application that replays it would hand them over.
struct Text {
  std::u16string units;
  // The line ends in this text, and so the sentences that it completes rather than those that it
  // begins.
  int sentences;
};

std::vector<Text> Cut(std::string_view log) {
  constexpr size_t kLength = 4096;
  std::vector<Text> texts;
  for (size_t at = 0; at < log.size(); at += kLength) {
    // The cut ignores sentence bounds. A sentence of 60 bytes that begins at byte 4080 ends in the
    // second text and is counted there, so the parser has to carry its start over. The last text
    // is simply shorter.
    const std::string_view text = log.substr(at, kLength);
    texts.push_back({test::Widen(text), static_cast<int>(std::ranges::count(text, '\n'))});
  }
  return texts;
}

// One overload for each kind of handle, so that the generic lambda in Replay releases an event by
// its type. A further kind of event needs its own overload here.
void Drop(PelorusNmeaSentence* handle) { NmeaSentence_Delete(handle); }
void Drop(PelorusGpsFix* handle) { GpsFix_Delete(handle); }
void Drop(PelorusSatellites* handle) { Satellites_Delete(handle); }
void Drop(PelorusMovement* handle) { Movement_Delete(handle); }
void Drop(PelorusQuality* handle) { Quality_Delete(handle); }
void Drop(PelorusComStatus* handle) { ComStatus_Delete(handle); }

// Takes and drops every event: from the window if there is one, and otherwise from the queue.
void Replay(PelorusNmeaParser* parser, const std::vector<Text>& texts, HWND window) {
  for (const Text& text : texts) {
    NmeaParser_Parse(parser, text.units.c_str());
    // Waits for as many sentence events as the text has line ends, dropping the other kinds on the
    // way. The two counts must agree, or the loop would not end. Events that follow the last
    // sentence stay pending until the next text.
    for (int sentences = 0; sentences < text.sentences;) {
      int32_t code = 0;
      PelorusObject* object = nullptr;
      // GetMessageW blocks until a message arrives. A null window skips it, which sends the same
      // loop to the parser's queue.
      if (MSG message; window && GetMessageW(&message, window, 0, 0) > 0) {
        code = static_cast<int32_t>(message.wParam);
        object = reinterpret_cast<PelorusObject*>(message.lParam);
      } else {
        object = NmeaParser_GetEventData(parser, &code);
      }
      test::VisitEvent(code, object, [](auto* handle) { Drop(handle); });
      sentences += code == PELORUS_EVENT_SENTENCE;
    }
  }
}

// A step is the whole log, and one parser serves all steps of a run. The texts come by pointer
// because RegisterBenchmark stores copies of its arguments.
void Ours(benchmark::State& state, const std::vector<Text>* texts, HWND window) {
  const test::Owned parser = test::NewParser();
  NmeaParser_SetCallbackHWND(parser, window);
  for (auto _ : state) Replay(parser, *texts, window);
}

double ResidentKilobytes() {
  double size = 0, resident = 0;
  // The first two fields count pages, not bytes: 1000 resident pages of 4096 bytes are 4000 kB.
  std::ifstream{"/proc/self/statm"} >> size >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024;
}

double GrowthOverTenMillionSentences(const std::vector<Text>& texts) {
  const test::Owned parser = test::NewParser();
  // A first pass lets the parser and the heap reach their working size, so that only lasting
  // growth is counted afterwards.
  Replay(parser, texts, nullptr);
  const double before = ResidentKilobytes();
  for (int done = 0; done < 10'000'000; done += kLogSentences) Replay(parser, texts, nullptr);
  return ResidentKilobytes() - before;
}

double PercentOfCoreOnSilentPort() {
  constexpr int kSeconds = 2;
  const test::Owned parser = test::NewParser(1);
  NmeaParser_SetPortEnabled(parser, true);
  if (Error_ErrNum(parser) != 0) return NAN;
  // std::clock adds up the processor time of all threads in the process, and the sleep uses next
  // to none. What remains is the port's cost: 20 ms over the 2 seconds are 1 %.
  const std::clock_t start = std::clock();
  std::this_thread::sleep_for(std::chrono::seconds{kSeconds});
  return 100.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / kSeconds;
}

double SlowestOpeningOrClosingMs() {
  const test::Owned parser = test::NewParser(1);
  std::chrono::duration<double, std::milli> slowest{0};
  for (int step = 0; step < 100; ++step) {
    const auto start = std::chrono::steady_clock::now();
    // Even steps open the port and odd ones close it, so the 100 steps make 50 pairs and leave it
    // closed.
    NmeaParser_SetPortEnabled(parser, step % 2 == 0);
    // The clock's difference has another duration type, so std::max must be told which one to
    // compare in.
    slowest = std::max<decltype(slowest)>(slowest, std::chrono::steady_clock::now() - start);
    if (Error_ErrNum(parser) != 0) return NAN;
    std::this_thread::sleep_for(std::chrono::milliseconds{2});  // Lets the port's threads reach their waits.
  }
  return slowest.count();
}

}  // namespace

int main(int argc, char** argv) {
  const test::ScratchHome home;
  const test::FakeReceiver receiver{"COM1"};
  const std::string log = test::VoyageLog(kLogSeconds);
  const std::vector<Text> texts = Cut(log);
  test::WriteWholeFile(home / "log", log);

  benchmark::RegisterBenchmark("queued", Ours, &texts, nullptr);
  // A window's messages go to the thread that made it. That works here because a benchmark of one
  // thread runs on the thread that calls RunBenchmarks.
  benchmark::RegisterBenchmark("posted", Ours, &texts, HostWindow_Create(u"events", 1, 1));
  benchmark::RegisterBenchmark("gpsdecode", [&](benchmark::State& state) {
    for (auto _ : state) test::RunGpsdecode(home / "log", "/dev/null");
  })->Iterations(1);
  // A whole log's rate varies with the machine's load more than a short step does, and each round runs the log once on
  // each side: more rounds give each side a quiet one.
  bench::RunBenchmarks(argc, argv, 21);

  for (const std::string way : {"queued", "posted"}) {
    // A ratio of rates is the inverse ratio of times, so gpsdecode's time stands on top: 6 means
    // that it takes six times as long over the same log.
    bench::Report("NMEA text to " + way + " events: rate against gpsdecode",
                  bench::Seconds("gpsdecode") / bench::Seconds(way), "x", bench::AtLeast(6));
  }
  bench::Report("NMEA text to queued events: sentences a second", kLogSentences / bench::Seconds("queued") / 1e6,
                "million");
  bench::Report("NMEA parser: memory gained over ten million sentences", GrowthOverTenMillionSentences(texts), "kB",
                bench::AtMost(256));
  bench::Report("NMEA parser: share of a core on a silent port", PercentOfCoreOnSilentPort(), "%", bench::AtMost(1));
  bench::Report("NMEA parser: slowest of 100 openings and closings of a port", SlowestOpeningOrClosingMs(), "ms",
                bench::AtMost(250));
}
