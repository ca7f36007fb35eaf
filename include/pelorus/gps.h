/* Reading a GPS receiver: the parser, its events, and NMEA 0183 sentences. */
#ifndef PELORUS_GPS_H
#define PELORUS_GPS_H

#include "pelorus/types.h"

/* The message that brings an event to the callback window. Its wParam is the event's code, and its lParam the handle of
 * the event's object, which the receiver drops with that family's Delete. */
enum { PELORUS_WM_CALLBACK = 0x465 };

/* Events, each named after the family of its object. */
enum {
  PELORUS_EVENT_NONE = 0,
  PELORUS_EVENT_SENTENCE = 1,   /* Every sentence, after the events that it caused. */
  PELORUS_EVENT_FIX = 5,        /* A valid RMC, GLL or GGA. */
  PELORUS_EVENT_SATELLITES = 6, /* The last GSV of a cycle, whatever its talker. */
  PELORUS_EVENT_MOVEMENT = 7,   /* A valid RMC or VTG. */
  PELORUS_EVENT_QUALITY = 8,    /* A GSA. */
  PELORUS_EVENT_COM_STATUS = 9, /* Data started or stopped, or a fix was gained or lost. */
};

/* Inputs other than a COM port's number. */
enum {
  PELORUS_PORT_AUTOMATIC = 0,    /* The server, else the multiplexer, else a scan of COM0 to COM9 but for COM3. */
  PELORUS_PORT_SERVER = -1,      /* The Muxwell server, which is started if it is installed and not running. */
  PELORUS_PORT_MULTIPLEXER = -2, /* The port of the GPS Intermediate Driver. */
};

/* Kinds of fix. */
enum { PELORUS_FIX_NONE = 0, PELORUS_FIX_2D = 2, PELORUS_FIX_3D = 3 };

/* Units of speed. */
enum {
  PELORUS_SPEED_KNOTS = 0,
  PELORUS_SPEED_METRES_PER_SECOND = 1,
  PELORUS_SPEED_KILOMETRES_PER_HOUR = 2,
  PELORUS_SPEED_MILES_PER_HOUR = 3,
};

/* ---- NmeaParser: any thread may call it. A call in the wrong state gives error 10006. ---- */

/* A new parser: disabled, for the automatic port at 4800 baud and WGS 84. It drops its events until it is told where
 * they go. NULL when memory runs out. */
PELORUS_API PelorusNmeaParser* NmeaParser_New(void);

/* Drops one reference; the last one closes the parser. Make it the last call on the parser from every thread. */
PELORUS_API void NmeaParser_Delete(PelorusNmeaParser* parser);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* NmeaParser_GetErrHandle(PelorusNmeaParser* parser);

/* Disables the port for good and ends the parser's threads. Calls that wait for an event or a result return NULL. */
PELORUS_API void NmeaParser_Close(PelorusNmeaParser* parser);

/* Chooses a COM port's number or a PELORUS_PORT_ value, while the port is disabled. 10003 for one below -2.
 *
 * After a read error, such as a receiver unplugged, the parser looks for its input again by itself, except on a COM
 * port given with its baud rate: that one stays closed, which a ComStatus event without valid NMEA tells, until the
 * port is disabled and enabled again. */
PELORUS_API void NmeaParser_SetComPort(PelorusNmeaParser* parser, PelorusShort port);

/* Sets the baud rate; 0 has it detected, as 4800 or 57600. A port that is enabled, and not by detection, switches at
 * once, or gives 10007 and keeps its rate. */
PELORUS_API void NmeaParser_SetBaudRate(PelorusNmeaParser* parser, int32_t rate);

/* Opens or closes the input. Detection goes on in the background and reports no error. Otherwise 10007 says that the
 * port did not open, 10033 that there is no multiplexer, and 10029 or 10018 that the server could not be started.
 * Disabling drops the queued events and the last results, and so does the end of the data. What waits in a port when
 * it opens is dropped, and detection drops the sentence by which it chose the port, so the first events come from the
 * sentences that follow. */
PELORUS_API void NmeaParser_SetPortEnabled(PelorusNmeaParser* parser, PelorusBool enabled);

/* Names the datum of the receiver's positions. 10003 for an unknown one, and for the user-defined one. */
PELORUS_API void NmeaParser_SetGpsDatum(PelorusNmeaParser* parser, PelorusShort datum);

/* Whether a sentence needs a correct checksum, as it does at first. Only blanks, tabs and CRs may then follow its two
 * digits: other text there means that a line end was lost, and drops the sentence. */
PELORUS_API void NmeaParser_SetChecksumMandatory(PelorusNmeaParser* parser, PelorusBool mandatory);

/* Has events posted to a window as PELORUS_WM_CALLBACK or, for NULL, queued for NmeaParser_GetEventData.
 *
 * Posted events are the application's to free, and a window destroyed with events still waiting leaks them. So first
 * end the posting with NmeaParser_Close or the last NmeaParser_Delete; then, on the window's thread, take each one
 * with PeekMessageW(&message, window, PELORUS_WM_CALLBACK, PELORUS_WM_CALLBACK, PM_REMOVE) and drop its object with
 * the Delete of the family that its code names; then destroy the window. */
PELORUS_API void NmeaParser_SetCallbackHWND(PelorusNmeaParser* parser, HWND window);

/* Waits for the oldest queued event, and gives its object and code. NULL and 0 when events have never been queued, or
 * the parser is closed. */
PELORUS_API PelorusObject* NmeaParser_GetEventData(PelorusNmeaParser* parser, int32_t* code);

/* Sets the least time between the events of one code from 5 to 8 (otherwise 10003), counted in whole seconds of the
 * fixes' own time. A negative one switches those events off. */
PELORUS_API void NmeaParser_EventInterval(PelorusNmeaParser* parser, int32_t milliseconds, int32_t code);

/* Switches all events off and the next four functions on, or back, while the port is disabled. */
PELORUS_API void NmeaParser_SetNoEvents(PelorusNmeaParser* parser, PelorusBool no_events);

/* Waits for the next fix of at least the given kind; NULL if none comes in time. A time-out below 1 gives the last fix,
 * however old and of whatever kind, or NULL. */
PELORUS_API PelorusGpsFix* NmeaParser_GetGpsFix(PelorusNmeaParser* parser, int32_t timeout_ms, PelorusShort least_type);

/* The same for the other results. */
PELORUS_API PelorusSatellites* NmeaParser_GetSatellites(PelorusNmeaParser* parser, int32_t timeout_ms);
PELORUS_API PelorusMovement* NmeaParser_GetMovement(PelorusNmeaParser* parser, int32_t timeout_ms);
PELORUS_API PelorusQuality* NmeaParser_GetQuality(PelorusNmeaParser* parser, int32_t timeout_ms);

/* A copy of the present state of the input. */
PELORUS_API PelorusComStatus* NmeaParser_GetComStatus(PelorusNmeaParser* parser);

/* Sends the low bytes of `count` units to the receiver, NULs included. The port must be enabled, and not by detection.
 * Nothing is sent through the server, or to a port that has failed. */
PELORUS_API void NmeaParser_WriteData(PelorusNmeaParser* parser, const char16_t* data, PelorusShort count);

/* Takes a text of any length, cut anywhere, as if it had been received, while the port is disabled. Its events have
 * been raised when the call returns. */
PELORUS_API void NmeaParser_Parse(PelorusNmeaParser* parser, const char16_t* text);

/* ---- NmeaSentence: in "$GPGGA,1,2*4B" the full command is GPGGA and the command GGA. What is missing is empty. ----
 */

/* A new, empty sentence; NULL when memory runs out. */
PELORUS_API PelorusNmeaSentence* NmeaSentence_New(void);

/* Drops one reference. */
PELORUS_API void NmeaSentence_Delete(PelorusNmeaSentence* sentence);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* NmeaSentence_GetErrHandle(PelorusNmeaSentence* sentence);

/* Replaces the sentence by a text, up to its first CR LF. One of fewer than six characters empties it. */
PELORUS_API void NmeaSentence_SetSentence(PelorusNmeaSentence* sentence, const char16_t* text);

/* The text without CR LF: as it came or, after a change, composed. A composed one is cut at 255 characters, and has a
 * checksum if there is room. */
PELORUS_API void NmeaSentence_GetSentence(PelorusNmeaSentence* sentence, BSTR* text);

/* Both take a command (for the talker GP), a full command, or one with its start character; otherwise 10003. */
PELORUS_API void NmeaSentence_SetCommand(PelorusNmeaSentence* sentence, const char16_t* command);
PELORUS_API void NmeaSentence_SetFullCommand(PelorusNmeaSentence* sentence, const char16_t* command);

/* The last three of the five characters behind the start character, and all five. */
PELORUS_API void NmeaSentence_GetCommand(PelorusNmeaSentence* sentence, BSTR* command);
PELORUS_API void NmeaSentence_GetFullCommand(PelorusNmeaSentence* sentence, BSTR* command);

/* Sets a field, counted from 1. Empty ones are added before it as needed. */
PELORUS_API void NmeaSentence_SetField(PelorusNmeaSentence* sentence, PelorusShort number, const char16_t* text);

/* The text of a field, counted from 1. */
PELORUS_API void NmeaSentence_Fields(PelorusNmeaSentence* sentence, PelorusShort number, BSTR* text);

/* The number of fields. */
PELORUS_API PelorusShort NmeaSentence_GetFieldCount(PelorusNmeaSentence* sentence);

/* ---- GpsFix ---- */

/* Drops one reference. */
PELORUS_API void GpsFix_Delete(PelorusGpsFix* fix);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* GpsFix_GetErrHandle(PelorusGpsFix* fix);

/* A PELORUS_FIX_ value. RMC and GLL fixes are three-dimensional when the last GGA had a height to lend them. */
PELORUS_API int32_t GpsFix_GetFixType(PelorusGpsFix* fix);

/* A new copy of the position. */
PELORUS_API PelorusPosition* GpsFix_GetPosition(PelorusGpsFix* fix);

/* The UTC date, carried on from the last RMC; all 0 before the first. */
PELORUS_API PelorusShort GpsFix_GetYear(PelorusGpsFix* fix);
PELORUS_API PelorusShort GpsFix_GetMonth(PelorusGpsFix* fix);
PELORUS_API PelorusShort GpsFix_GetDay(PelorusGpsFix* fix);

/* The UTC time of day. */
PELORUS_API PelorusShort GpsFix_GetHour(PelorusGpsFix* fix);
PELORUS_API PelorusShort GpsFix_GetMinute(PelorusGpsFix* fix);
PELORUS_API PelorusShort GpsFix_GetSecond(PelorusGpsFix* fix);
PELORUS_API PelorusShort GpsFix_GetMilliSecond(PelorusGpsFix* fix);

/* ---- Movement ---- */

/* Drops one reference. */
PELORUS_API void Movement_Delete(PelorusMovement* movement);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* Movement_GetErrHandle(PelorusMovement* movement);

/* The speed over ground in a PELORUS_SPEED_ unit; 10003 for any other. */
PELORUS_API void Movement_GetSpeed(PelorusMovement* movement, PelorusShort unit, double* speed);

/* The course over ground, in degrees clockwise from true north. */
PELORUS_API void Movement_GetHeading(PelorusMovement* movement, double* degrees);

/* The magnetic variation in degrees, east positive; 0 when the receiver gives none. */
PELORUS_API void Movement_GetMagneticVariation(PelorusMovement* movement, double* degrees);

/* ---- Quality ---- */

/* Drops one reference. */
PELORUS_API void Quality_Delete(PelorusQuality* quality);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* Quality_GetErrHandle(PelorusQuality* quality);

/* The dilutions of precision: horizontal, vertical and of the position as a whole. */
PELORUS_API void Quality_GetHDOP(PelorusQuality* quality, double* dilution);
PELORUS_API void Quality_GetVDOP(PelorusQuality* quality, double* dilution);
PELORUS_API void Quality_GetPDOP(PelorusQuality* quality, double* dilution);

/* ---- Satellites: those of one GSV cycle, and those that a GSA named since the cycle before ---- */

/* Drops one reference. */
PELORUS_API void Satellites_Delete(PelorusSatellites* satellites);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* Satellites_GetErrHandle(PelorusSatellites* satellites);

/* The number of satellites. */
PELORUS_API PelorusShort Satellites_GetCount(PelorusSatellites* satellites);

/* A satellite, counted from 1 in the order in which they were first named; otherwise NULL and 10004. */
PELORUS_API PelorusSatellite* Satellites_Item(PelorusSatellites* satellites, PelorusShort position);

/* ---- Satellite ---- */

/* Drops one reference. */
PELORUS_API void Satellite_Delete(PelorusSatellite* satellite);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* Satellite_GetErrHandle(PelorusSatellite* satellite);

/* The PRN. */
PELORUS_API PelorusShort Satellite_GetID(PelorusSatellite* satellite);

/* Degrees above the horizon, and clockwise from true north. */
PELORUS_API PelorusShort Satellite_GetElevation(PelorusSatellite* satellite);
PELORUS_API PelorusShort Satellite_GetAzimuth(PelorusSatellite* satellite);

/* The signal-to-noise ratio in decibels; 0 when the satellite is not tracked. */
PELORUS_API PelorusShort Satellite_GetSNR(PelorusSatellite* satellite);

/* Whether a GSA named it. */
PELORUS_API PelorusBool Satellite_GetUsedForFix(PelorusSatellite* satellite);

/* ---- ComStatus ---- */

/* Drops one reference. */
PELORUS_API void ComStatus_Delete(PelorusComStatus* status);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* ComStatus_GetErrHandle(PelorusComStatus* status);

/* The port's number and rate when data last started or stopped; -1 and 0 through the server, 0 and 0 without a port. */
PELORUS_API PelorusShort ComStatus_GetComPort(PelorusComStatus* status);
PELORUS_API int32_t ComStatus_GetBaudRate(PelorusComStatus* status);

/* True from the first sentence until the input fails or is silent for 20 seconds. */
PELORUS_API PelorusBool ComStatus_GetValidNmea(PelorusComStatus* status);

/* True from a valid fix until an invalid one, or until sentences have come for five seconds without one. */
PELORUS_API PelorusBool ComStatus_GetValidFix(PelorusComStatus* status);

#endif /* PELORUS_GPS_H */
