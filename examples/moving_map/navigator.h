// Reads a receiver, and shows its fixes on the chart.
#pragma once

#include <string>

#include "chart.h"

class Navigator {
 public:
  // From now on the parser posts its events to the chart's window.
  Navigator(Chart& chart, const std::string& device, int baud);

  // Takes one of the window's messages.
  void Handle(const MSG& message);

  int FixCount() const { return fix_count_; }
  // Whether the receiver has fallen silent or gone, or the simulator has finished.
  bool HasEnded() const { return ended_; }

 private:
  void OnFix(PelorusGpsFix* fix);
  void OnSentence(PelorusNmeaSentence* sentence);

  Chart& chart_;
  const Owned<PelorusNmeaParser> parser_{NmeaParser_New(), NmeaParser_Delete};
  int fix_count_ = 0;
  bool ended_ = false;
};
