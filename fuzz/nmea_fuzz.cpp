// NMEA streams, through to the getters of every event. The input has the choices, and then the stream.
#include <algorithm>
#include <cmath>

#include "fuzz/support/input.h"
#include "fuzz/support/target.h"
#include "support/gps.h"
#include "support/windows.h"

namespace pelorus::test {
namespace {

// These call the getters that Describe leaves out.
void Examine(PelorusObject* /*other*/) {}

void Examine(PelorusNmeaSentence* sentence) {
  Get(NmeaSentence_GetCommand, sentence);
  Get(NmeaSentence_GetFullCommand, sentence);
  // For three fields the numbers are 4, 3, 2, 1 and 0, so the getter also meets numbers outside 1
  // to 3.
  for (int32_t number = NmeaSentence_GetFieldCount(sentence) + 1; number >= 0; --number) {
    BSTR field = nullptr;
    NmeaSentence_Fields(sentence, number, &field);
    SysFreeString(field);
  }
  // The changes go to a second sentence, because TakeEvents still describes the received one
  // afterwards. Field 2 is set even if the sentence is shorter than that.
  const Owned changed{NmeaSentence_New(), NmeaSentence_Delete};
  NmeaSentence_SetSentence(changed, Widen(Get(NmeaSentence_GetSentence, sentence)).c_str());
  NmeaSentence_SetField(changed, 2, u"changed");
  Get(NmeaSentence_GetSentence, changed);
}

void Examine(PelorusGpsFix* fix) {
  const Owned position{GpsFix_GetPosition(fix), Position_Delete};
  for (const int32_t format : {PELORUS_TEXT_DMS, PELORUS_TEXT_NMEA}) {
    for (const auto getter : {Position_GetLatitudeString, Position_GetLongitudeString}) {
      BSTR text = nullptr;
      getter(position, &text, format);
      SysFreeString(text);
    }
  }
  // From here on the getters have to convert, to another datum and then to a grid.
  Position_SetDatum(position, PELORUS_DATUM_ED50);
  Position_SetGrid(position, PELORUS_GRID_UTM_NORTH);
  Easting(position);
  Get(Position_GetZone, position);
}

void Examine(PelorusMovement* movement) {
  for (int32_t unit = PELORUS_SPEED_KNOTS; unit <= PELORUS_SPEED_MILES_PER_HOUR; ++unit) {
    // Only NaN fails here; an infinite speed would pass.
    Require(!std::isnan(Speed(movement, unit)), "every speed is a number");
  }
}

// Empties the window's queue of events, appending a text for each in the order of arrival.
void TakeEvents(HWND window, Texts& events) {
  for (MSG event; PeekMessageW(&event, window, PELORUS_WM_CALLBACK, PELORUS_WM_CALLBACK, PM_REMOVE);) {
    auto* const object = reinterpret_cast<PelorusObject*>(event.lParam);
    // The handle has the event's own type here, which selects the overload of Examine. Types
    // without one fall back to that for PelorusObject, which does nothing.
    VisitEvent(event.wParam, object, [](auto* handle) { Examine(handle); });
    const std::string& text = events.emplace_back(DescribeEvent(event.wParam, object));
    // Values pass as they were sent, in range or not.
    Require(event.wParam == PELORUS_EVENT_SENTENCE || text.find("nan") == text.npos, "every value is a number");
  }
}

// Without `in_blocks` the stream is fed all at once.
Texts Receive(Input input, bool in_blocks) {
  // One window serves every run, so a run must leave no events in it, or the next would count them
  // as its own.
  static const HWND window = MakeWindow(u"STATIC", u"events");
  const Owned parser = NewParser();
  NmeaParser_SetCallbackHWND(parser, window);
  NmeaParser_SetChecksumMandatory(parser, input.Flag());
  NmeaParser_SetGpsDatum(parser, input.OneOf({PELORUS_DATUM_WGS84, PELORUS_DATUM_OSGB36}));
  // Relies on the codes from FIX to QUALITY following each other without a gap.
  for (int32_t code = PELORUS_EVENT_FIX; code <= PELORUS_EVENT_QUALITY; ++code) {
    NmeaParser_EventInterval(parser, input.OneOf({0, 2000, -1, INT32_MAX}), code);
  }
  // The added 1 keeps a block from being empty, with which the loop below would never advance. The
  // bytes are read even when the stream is not cut, so that both runs take the stream from the
  // same place in the input.
  const size_t sizes[] = {input.Byte() + 1U, input.Byte() + 1U, input.Byte() + 1U};

  // Only the low byte of a unit counts, so a NUL of the stream need not end the text.
  std::u16string stream = Widen(input.Piece());
  std::ranges::replace(stream, u'\0', u'\x100');
  Texts events;
  for (size_t at = 0, turn = 0; at < stream.size(); ++turn) {
    // The three sizes take turns: bytes of 6, 40 and 0 give blocks of 7, 41 and 1 units, then 7
    // again. The last block is whatever remains.
    const std::u16string block = stream.substr(at, in_blocks ? sizes[turn % std::size(sizes)] : stream.size());
    NmeaParser_Parse(parser, block.c_str());
    TakeEvents(window, events);
    at += block.size();
  }
  return events;
}

}  // namespace

// Both runs start from the first byte with an Input and a parser of their own, so the cuts are all
// that differs. Returns whether the stream brought any event.
bool TryInput(std::string_view input) {
  const Texts events = Receive(Input{input}, true);
  Require(events == Receive(Input{input}, false), "the events are the same however the stream is cut");
  return !events.empty();
}

// Six streams with two sets of choices each make twelve seeds.
std::vector<std::string> MakeSeeds() {
  const std::string streams[] = {
      VoyageLog(1),
      MakeUntidyStream(3).bytes,
      ReceiverLog(ReceiverKind::kMultiConstellation, 4),
      MakeUntidy(ReceiverLog(ReceiverKind::kOlder, 3), 5).bytes,
      NmeaLine("GPRMC,235958.50,A,4807.038,N,01131.000,E,022.4,084.4,311299,003.1,W,A") +
          NmeaLine("GNGLL,3351.5,S,15112.6,W,000001.250,A,D") + NmeaLine("GPRMC,000002,V,,,,,,,010100,,,N"),
      NmeaLine("GPVTG,054.7,034.4,005.5,010.2") + NmeaLine("GPGGA,120000,0000.000,S,18000.000,W,2,03,9.9,,M,,M,1.2,31"),
  };
  // The first needs no checksums, which few mutations leave.
  const std::string choices[] = {{0, 0, 0, 0, 0, 0, 6, 40, 0}, {1, 1, 1, 1, 1, 1, 90, 0, 17}};
  std::vector<std::string> seeds;
  for (const std::string& stream : streams) {
    // The choices come first, since Receive reads them before it takes the stream as a piece.
    for (const std::string& choice : choices) seeds.push_back(JoinPieces({choice, stream}));
  }
  return seeds;
}

}  // namespace pelorus::test
