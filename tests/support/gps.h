// Parsers through the exported functions, with their events as texts.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "support/eventually.h"
#include "support/nmea_log.h"
#include "support/positions.h"

namespace pelorus::test {

using Texts = std::vector<std::string>;

// It queues its events.
inline Owned<PelorusNmeaParser> NewParser(int port = PELORUS_PORT_AUTOMATIC, int baud_rate = 4800) {
  Owned parser{NmeaParser_New(), NmeaParser_Delete};
  NmeaParser_SetCallbackHWND(parser, nullptr);
  NmeaParser_SetComPort(parser, port);
  NmeaParser_SetBaudRate(parser, baud_rate);
  return parser;
}

inline void Parse(PelorusNmeaParser* parser, std::string_view text) { NmeaParser_Parse(parser, Widen(text).c_str()); }

inline double Altitude(PelorusPosition* position, int reference) {
  double metres = 0;
  Position_GetAltitude(position, reference, &metres);
  return metres;
}

inline double Speed(PelorusMovement* movement, int unit = PELORUS_SPEED_KNOTS) {
  double speed = -1;
  Movement_GetSpeed(movement, unit, &speed);
  return speed;
}

template <class... Parts>
std::string Words(const Parts&... parts) {
  std::ostringstream text;
  (text << ... << parts);
  return text.str();
}

// Each of these drops the caller's reference, and gives "none" for null.
inline std::string Describe(PelorusNmeaSentence* handle) {
  const Owned sentence{handle, NmeaSentence_Delete};
  return sentence ? Get(NmeaSentence_GetSentence, sentence) : "none";
}

// "fix 3D 1994-3-23 12:35:19.0 48.1173 11.5167 545.4 592.3": the heights are above the sea and above the ellipsoid.
inline std::string Describe(PelorusGpsFix* handle) {
  if (!handle) return "none";
  const Owned fix{handle, GpsFix_Delete};
  const Owned at{GpsFix_GetPosition(fix), Position_Delete};
  return Words("fix ", GpsFix_GetFixType(fix), "D ", GpsFix_GetYear(fix), '-', GpsFix_GetMonth(fix), '-',
               GpsFix_GetDay(fix), ' ', GpsFix_GetHour(fix), ':', GpsFix_GetMinute(fix), ':', GpsFix_GetSecond(fix),
               '.', GpsFix_GetMilliSecond(fix), ' ', Latitude(at), ' ', Longitude(at), ' ',
               Altitude(at, PELORUS_ALTITUDE_MEAN_SEA_LEVEL), ' ', Altitude(at, PELORUS_ALTITUDE_ELLIPSOID));
}

// "sky 4/40/83/46* 5/17/308/41": PRN, elevation, azimuth, signal, and a star for one in use.
inline std::string Describe(PelorusSatellites* handle) {
  if (!handle) return "none";
  const Owned sky{handle, Satellites_Delete};
  std::string text = "sky";
  for (int i = 1; i <= Satellites_GetCount(sky); ++i) {
    const Owned one{Satellites_Item(sky, i), Satellite_Delete};
    text += Words(' ', Satellite_GetID(one), '/', Satellite_GetElevation(one), '/', Satellite_GetAzimuth(one), '/',
                  Satellite_GetSNR(one), Satellite_GetUsedForFix(one) ? "*" : "");
  }
  return text;
}

// "movement 22.4 84.4 -3.1": knots, heading and variation.
inline std::string Describe(PelorusMovement* handle) {
  if (!handle) return "none";
  const Owned movement{handle, Movement_Delete};
  return Words("movement ", Speed(movement), ' ', Get(Movement_GetHeading, movement), ' ',
               Get(Movement_GetMagneticVariation, movement));
}

inline std::string Describe(PelorusQuality* handle) {
  if (!handle) return "none";
  const Owned quality{handle, Quality_Delete};
  return Words("quality P", Get(Quality_GetPDOP, quality), " H", Get(Quality_GetHDOP, quality), " V",
               Get(Quality_GetVDOP, quality));
}

// "port 1 4800 nmea fix"
inline std::string Describe(PelorusComStatus* handle) {
  if (!handle) return "none";
  const Owned status{handle, ComStatus_Delete};
  return Words("port ", ComStatus_GetComPort(status), ' ', ComStatus_GetBaudRate(status),
               ComStatus_GetValidNmea(status) ? " nmea" : "", ComStatus_GetValidFix(status) ? " fix" : "");
}

// Calls `visit` with an event's object as a handle of its own family.
template <class Visit>
auto VisitEvent(uintptr_t code, PelorusObject* object, Visit visit) {
  switch (code) {
    case PELORUS_EVENT_FIX: return visit(static_cast<PelorusGpsFix*>(object));
    case PELORUS_EVENT_SATELLITES: return visit(static_cast<PelorusSatellites*>(object));
    case PELORUS_EVENT_MOVEMENT: return visit(static_cast<PelorusMovement*>(object));
    case PELORUS_EVENT_QUALITY: return visit(static_cast<PelorusQuality*>(object));
    case PELORUS_EVENT_COM_STATUS: return visit(static_cast<PelorusComStatus*>(object));
    default: return visit(static_cast<PelorusNmeaSentence*>(object));
  }
}

inline std::string DescribeEvent(uintptr_t code, PelorusObject* object) {
  return VisitEvent(code, object, [](auto* handle) { return Describe(handle); });
}

// Waits for a queued event.
inline std::string NextEvent(PelorusNmeaParser* parser) {
  int32_t code = -1;
  PelorusObject* object = NmeaParser_GetEventData(parser, &code);
  return DescribeEvent(code, object);
}

// Passes over the queued events that do not begin so.
inline std::string NextEvent(PelorusNmeaParser* parser, std::string_view start) {
  std::string event = NextEvent(parser);
  while (!event.starts_with(start) && event != "none") event = NextEvent(parser);
  return event;
}

// Parses a text, and takes all the events that are then queued.
inline Texts EventsOf(PelorusNmeaParser* parser, std::string_view text) {
  const std::string end = NmeaSentence("GPEND");
  Parse(parser, text);
  Parse(parser, end + "\r\n");
  Texts events;
  for (auto event = NextEvent(parser); event != end && event != "none"; event = NextEvent(parser))
    events.push_back(event);
  return events;
}

inline bool IsSentence(const std::string& event) { return event.starts_with('$') || event.starts_with('!'); }

inline std::string StatusOf(PelorusNmeaParser* parser) { return Describe(NmeaParser_GetComStatus(parser)); }

// The status once it is the one expected, or when patience has run out.
inline std::string AwaitStatus(PelorusNmeaParser* parser, const std::string& expected) {
  return Eventually([&] { return StatusOf(parser) == expected; }) ? expected : StatusOf(parser);
}

}  // namespace pelorus::test
