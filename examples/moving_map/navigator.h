// Reads a receiver, and shows its positions on the chart.
#pragma once

#include <string>

#include "chart.h"

class Navigator {
 public:
  // From now on the parser posts its events to the chart's window.
  Navigator(Chart& chart, const std::string& device, int baud);
  ~Navigator();
  Navigator(const Navigator&) = delete;
  Navigator& operator=(const Navigator&) = delete;

  // Takes one of the window's messages.
  void Handle(const MSG& message);

  // How many positions have been shown. A receiver reports each in several sentences, which count once.
  int PositionCount() const { return position_count_; }
  // Whether the receiver has fallen silent or gone, or the simulator has finished.
  bool HasEnded() const { return ended_; }

 private:
  static void Drop(const MSG& message);
  void OnFix(PelorusGpsFix* fix);
  void OnSentence(PelorusNmeaSentence* sentence);

  Chart& chart_;
  const Owned<PelorusNmeaParser> parser_{NmeaParser_New(), NmeaParser_Delete};
  int position_count_ = 0;
  int32_t last_time_ = -1;  // Milliseconds into the day of the position shown last.
  bool ended_ = false;
};
