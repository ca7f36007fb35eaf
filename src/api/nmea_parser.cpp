#include "gps/nmea_parser.h"

#include "api/call.h"
#include "pelorus/gps.h"

using namespace pelorus;

static_assert(PELORUS_WM_CALLBACK == VX_WM_CALLBACK);

PelorusNmeaParser* NmeaParser_New() { return New<vxNmeaParser>(kPostingCallbacks, /*direct_dispatch=*/true); }
void NmeaParser_Delete(PelorusNmeaParser* handle) { Delete(handle); }
PelorusObject* NmeaParser_GetErrHandle(PelorusNmeaParser* handle) { return handle; }

void NmeaParser_Close(PelorusNmeaParser* handle) { Call(handle, &vxNmeaParser::Close); }

void NmeaParser_SetComPort(PelorusNmeaParser* handle, PelorusShort port) {
  Call(handle, &vxNmeaParser::SetComPort, port);
}
void NmeaParser_SetBaudRate(PelorusNmeaParser* handle, int32_t rate) { Call(handle, &vxNmeaParser::SetBaudRate, rate); }
void NmeaParser_SetPortEnabled(PelorusNmeaParser* handle, PelorusBool enabled) {
  Call(handle, &vxNmeaParser::SetPortEnabled, enabled);
}
void NmeaParser_SetGpsDatum(PelorusNmeaParser* handle, PelorusShort datum) {
  Call(handle, &vxNmeaParser::SetGpsDatum, datum);
}
void NmeaParser_SetChecksumMandatory(PelorusNmeaParser* handle, PelorusBool mandatory) {
  Call(handle, &vxNmeaParser::SetChecksumMandatory, mandatory);
}

void NmeaParser_SetCallbackHWND(PelorusNmeaParser* handle, HWND window) {
  Call(handle, &vxNmeaParser::SetCallbackWindow, window);
}
PelorusObject* NmeaParser_GetEventData(PelorusNmeaParser* handle, int32_t* code) {
  return Call(handle, &vxNmeaParser::GetEventData, code);
}
void NmeaParser_EventInterval(PelorusNmeaParser* handle, int32_t milliseconds, int32_t code) {
  Call(handle, &vxNmeaParser::EventInterval, milliseconds, code);
}

void NmeaParser_SetNoEvents(PelorusNmeaParser* handle, PelorusBool no_events) {
  Call(handle, &vxNmeaParser::SetNoEvents, no_events);
}
PelorusGpsFix* NmeaParser_GetGpsFix(PelorusNmeaParser* handle, int32_t timeout_ms, PelorusShort least_type) {
  return Call(handle, &vxNmeaParser::GetGpsFix, timeout_ms, least_type);
}
PelorusSatellites* NmeaParser_GetSatellites(PelorusNmeaParser* handle, int32_t timeout_ms) {
  return Call(handle, &vxNmeaParser::GetSatellites, timeout_ms);
}
PelorusMovement* NmeaParser_GetMovement(PelorusNmeaParser* handle, int32_t timeout_ms) {
  return Call(handle, &vxNmeaParser::GetMovement, timeout_ms);
}
PelorusQuality* NmeaParser_GetQuality(PelorusNmeaParser* handle, int32_t timeout_ms) {
  return Call(handle, &vxNmeaParser::GetQuality, timeout_ms);
}
PelorusComStatus* NmeaParser_GetComStatus(PelorusNmeaParser* handle) {
  return Call(handle, &vxNmeaParser::GetComStatus);
}

void NmeaParser_WriteData(PelorusNmeaParser* handle, const char16_t* data, PelorusShort count) {
  const size_t length = data ? std::max<int16_t>(static_cast<int16_t>(count), 0) : 0;
  Call(handle, [&](vxNmeaParser& parser) { parser.WriteData(vxString::FromWideN({data, length}).get()); });
}
void NmeaParser_Parse(PelorusNmeaParser* handle, const char16_t* text) { Call(handle, &vxNmeaParser::Parse, text); }
