/* Serial ports. CreateFileW opens "COM4:" (or "\\.\COM4"), "GPD0:" and "SER1:" as the tty that the environment variable
 * PELORUS_COM4, PELORUS_GPD0 or PELORUS_SER1 names at that moment, for reading and writing and for one handle alone:
 * ERROR_FILE_NOT_FOUND when there is none, ERROR_ACCESS_DENIED when it is in use.
 *
 * Threads may read, write and change settings at the same time. CloseHandle ends the calls that are waiting, with
 * ERROR_OPERATION_ABORTED. Once the device is gone, reading and writing fail. */
#ifndef PELORUS_HOST_SERIAL_H
#define PELORUS_HOST_SERIAL_H

#include "pelorus/host/types.h"

#define MAXDWORD 0xFFFFFFFFu

#define NOPARITY 0
#define ODDPARITY 1
#define EVENPARITY 2
#define MARKPARITY 3
#define SPACEPARITY 4

#define ONESTOPBIT 0
#define ONE5STOPBITS 1
#define TWOSTOPBITS 2

#define DTR_CONTROL_DISABLE 0
#define DTR_CONTROL_ENABLE 1
#define DTR_CONTROL_HANDSHAKE 2

#define RTS_CONTROL_DISABLE 0
#define RTS_CONTROL_ENABLE 1
#define RTS_CONTROL_HANDSHAKE 2

#define SETRTS 3u
#define CLRRTS 4u
#define SETDTR 5u
#define CLRDTR 6u
#define SETBREAK 8u
#define CLRBREAK 9u
#define SETIR 10u
#define CLRIR 11u

#define PURGE_TXCLEAR 4u
#define PURGE_RXCLEAR 8u

#define EV_CTS 0x008u
#define EV_DSR 0x010u
#define EV_RLSD 0x020u
#define EV_RING 0x100u

#define MS_CTS_ON 0x10u
#define MS_DSR_ON 0x20u
#define MS_RING_ON 0x40u
#define MS_RLSD_ON 0x80u

/* A port's line settings. Those that a tty does not have, such as the DTR/DSR handshake, are kept but have no effect.
 */
typedef struct DCB {
  DWORD DCBlength;
  DWORD BaudRate;
  DWORD fBinary : 1;
  DWORD fParity : 1; /* Check the parity, if there is one. */
  DWORD fOutxCtsFlow : 1;
  DWORD fOutxDsrFlow : 1;
  DWORD fDtrControl : 2;
  DWORD fDsrSensitivity : 1;
  DWORD fTXContinueOnXoff : 1;
  DWORD fOutX : 1;
  DWORD fInX : 1;
  DWORD fErrorChar : 1;
  DWORD fNull : 1;
  DWORD fRtsControl : 2;
  DWORD fAbortOnError : 1;
  DWORD fDummy2 : 17;
  WORD wReserved;
  WORD XonLim, XoffLim;
  BYTE ByteSize, Parity, StopBits;
  char XonChar, XoffChar, ErrorChar, EofChar, EvtChar;
  WORD wReserved1;
} DCB;

/* Milliseconds. A read or write of n bytes succeeds with what it has after n times the multiplier plus the constant,
 * and a read also after a pause as long as the interval; 0 sets no limit. With the interval MAXDWORD, a read returns
 * what has arrived: at once if the other two are 0, and with the multiplier MAXDWORD as soon as there is anything. */
typedef struct COMMTIMEOUTS {
  DWORD ReadIntervalTimeout;
  DWORD ReadTotalTimeoutMultiplier, ReadTotalTimeoutConstant;
  DWORD WriteTotalTimeoutMultiplier, WriteTotalTimeoutConstant;
} COMMTIMEOUTS;

/* Reads the line settings. */
PELORUS_API BOOL GetCommState(HANDLE port, DCB* settings);

/* Changes them at once, and neither waits for bytes nor drops any. After a failure the old ones hold. It is no failure
 * that a port has no modem lines to raise. */
PELORUS_API BOOL SetCommState(HANDLE port, const DCB* settings);

/* Read and set the time-outs, which are all 0 at first. */
PELORUS_API BOOL GetCommTimeouts(HANDLE port, COMMTIMEOUTS* timeouts);
PELORUS_API BOOL SetCommTimeouts(HANDLE port, const COMMTIMEOUTS* timeouts);

/* Carries out one of SETRTS to CLRIR. ERROR_NOT_SUPPORTED for SETIR, and for a line that the port does not have. */
PELORUS_API BOOL EscapeCommFunction(HANDLE port, DWORD function);

/* Drops the bytes that wait to be sent (PURGE_TXCLEAR) or read (PURGE_RXCLEAR). */
PELORUS_API BOOL PurgeComm(HANDLE port, DWORD flags);

/* The MS_ bits of the modem lines that are on; none for a port that has no such lines. */
PELORUS_API BOOL GetCommModemStatus(HANDLE port, DWORD* status);

/* Chooses the EV_ changes to wait for, counted from now. A wait that is under way returns with none. */
PELORUS_API BOOL SetCommMask(HANDLE port, DWORD mask);

/* Waits until one of those lines differs from what was last seen, and tells which. `overlapped` is not used. */
PELORUS_API BOOL WaitCommEvent(HANDLE port, DWORD* events, void* overlapped);

#endif /* PELORUS_HOST_SERIAL_H */
