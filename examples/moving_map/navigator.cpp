#include "navigator.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "simulator.h"

namespace {

constexpr uintptr_t kSilenceTimer = 1;
constexpr UINT kLongestSilence = 20'000;  // Milliseconds.

// Such as "52.09000 N  5.12000 E   UTM 31U 645239 5773168".
std::string Describe(Place place) {
  const auto utm = PositionOf(place);
  Position_SetGrid(utm, place.latitude < 0 ? PELORUS_GRID_UTM_SOUTH : PELORUS_GRID_UTM_NORTH);
  double easting = 0, northing = 0;
  BSTR zone = nullptr;
  Position_GetEasting(utm, &easting);
  Position_GetNorthing(utm, &northing);
  Position_GetZone(utm, &zone);

  char text[100];
  std::snprintf(text, sizeof text, "%.5f %c  %.5f %c   UTM %s %.0f %.0f", std::abs(place.latitude),
                place.latitude < 0 ? 'S' : 'N', std::abs(place.longitude), place.longitude < 0 ? 'W' : 'E',
                TakeText(zone).c_str(), easting, northing);
  return text;
}

}  // namespace

Navigator::Navigator(Chart& chart, const std::string& device, int baud) : chart_{chart} {
  setenv("PELORUS_COM1", device.c_str(), 1);
  NmeaParser_SetCallbackHWND(parser_, chart.Window());
  NmeaParser_SetComPort(parser_, 1);
  NmeaParser_SetBaudRate(parser_, baud);
  NmeaParser_SetPortEnabled(parser_, 1);
  Check(parser_, device);
  SetTimer(chart.Window(), kSilenceTimer, kLongestSilence, nullptr);
}

// Events that wait in the window when it is destroyed would never be freed, so the last ones are taken first.
Navigator::~Navigator() {
  NmeaParser_Close(parser_);  // It posts no more.
  for (MSG message; PeekMessageW(&message, chart_.Window(), PELORUS_WM_CALLBACK, PELORUS_WM_CALLBACK, PM_REMOVE);)
    Drop(message);
}

void Navigator::Handle(const MSG& message) {
  if (message.message == WM_TIMER) ended_ = true;
  if (message.message != PELORUS_WM_CALLBACK) return;

  auto* data = reinterpret_cast<PelorusObject*>(message.lParam);
  switch (message.wParam) {
    case PELORUS_EVENT_FIX: OnFix(static_cast<PelorusGpsFix*>(data)); break;
    case PELORUS_EVENT_SENTENCE: OnSentence(static_cast<PelorusNmeaSentence*>(data)); break;
    case PELORUS_EVENT_COM_STATUS:
      if (!ComStatus_GetValidNmea(static_cast<PelorusComStatus*>(data))) ended_ = true;
      break;
  }
  Drop(message);
}

// Every event brings an object, which is ours to delete with its family's Delete.
void Navigator::Drop(const MSG& message) {
  auto* data = reinterpret_cast<PelorusObject*>(message.lParam);
  switch (message.wParam) {
    case PELORUS_EVENT_FIX: GpsFix_Delete(static_cast<PelorusGpsFix*>(data)); break;
    case PELORUS_EVENT_SENTENCE: NmeaSentence_Delete(static_cast<PelorusNmeaSentence*>(data)); break;
    case PELORUS_EVENT_SATELLITES: Satellites_Delete(static_cast<PelorusSatellites*>(data)); break;
    case PELORUS_EVENT_MOVEMENT: Movement_Delete(static_cast<PelorusMovement*>(data)); break;
    case PELORUS_EVENT_QUALITY: Quality_Delete(static_cast<PelorusQuality*>(data)); break;
    case PELORUS_EVENT_COM_STATUS: ComStatus_Delete(static_cast<PelorusComStatus*>(data)); break;
  }
}

void Navigator::OnFix(PelorusGpsFix* fix) {
  // RMC, GGA and GLL each bring a fix: those of one time are one position. A receiver that gives no time gives
  // midnight, whose fixes then count one by one, or the marker would stop at the first of them.
  const int32_t time = ((GpsFix_GetHour(fix) * 60 + GpsFix_GetMinute(fix)) * 60 + GpsFix_GetSecond(fix)) * 1000 +
                       GpsFix_GetMilliSecond(fix);
  if (time != 0 && time == last_time_) return;
  last_time_ = time;

  const Place place = PlaceOf(Owned{GpsFix_GetPosition(fix), Position_Delete});
  const std::string text = Describe(place);
  std::printf("%02d:%02d:%02d.%02d  %s\n", GpsFix_GetHour(fix), GpsFix_GetMinute(fix), GpsFix_GetSecond(fix),
              GpsFix_GetMilliSecond(fix) / 10, text.c_str());
  chart_.ShowFix(place, text);
  ++position_count_;
}

void Navigator::OnSentence(PelorusNmeaSentence* sentence) {
  SetTimer(chart_.Window(), kSilenceTimer, kLongestSilence, nullptr);  // Starts it afresh.
  BSTR text = nullptr;
  NmeaSentence_GetSentence(sentence, &text);
  if (TakeText(text) == Simulator::kLastSentence) ended_ = true;
}
