#include "gps/nmea/nmea_sentence.h"

#include "api/call.h"
#include "pelorus/gps.h"

using namespace pelorus;

PelorusNmeaSentence* NmeaSentence_New() { return New<vxNmeaSentence>(); }
void NmeaSentence_Delete(PelorusNmeaSentence* handle) { Delete(handle); }
PelorusObject* NmeaSentence_GetErrHandle(PelorusNmeaSentence* handle) { return handle; }

void NmeaSentence_SetSentence(PelorusNmeaSentence* handle, const char16_t* text) {
  Call(handle, &vxNmeaSentence::SetSentence, text);
}
void NmeaSentence_GetSentence(PelorusNmeaSentence* handle, BSTR* text) {
  *text = Call(handle, &vxNmeaSentence::GetSentence);
}

void NmeaSentence_SetCommand(PelorusNmeaSentence* handle, const char16_t* command) {
  Call(handle, &vxNmeaSentence::SetCommand, command);
}
void NmeaSentence_SetFullCommand(PelorusNmeaSentence* handle, const char16_t* command) {
  Call(handle, &vxNmeaSentence::SetCommand, command);
}
void NmeaSentence_GetCommand(PelorusNmeaSentence* handle, BSTR* command) {
  *command = Call(handle, &vxNmeaSentence::GetCommand);
}
void NmeaSentence_GetFullCommand(PelorusNmeaSentence* handle, BSTR* command) {
  *command = Call(handle, &vxNmeaSentence::GetFullCommand);
}

void NmeaSentence_SetField(PelorusNmeaSentence* handle, PelorusShort number, const char16_t* text) {
  Call(handle, &vxNmeaSentence::SetField, number, text);
}
void NmeaSentence_Fields(PelorusNmeaSentence* handle, PelorusShort number, BSTR* text) {
  *text = Call(handle, &vxNmeaSentence::GetField, number);
}
PelorusShort NmeaSentence_GetFieldCount(PelorusNmeaSentence* handle) {
  return Call(handle, &vxNmeaSentence::GetFieldCount);
}
