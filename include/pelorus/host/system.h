/* What the system says about itself, and starting other programs. */
#ifndef PELORUS_HOST_SYSTEM_H
#define PELORUS_HOST_SYSTEM_H

#include "pelorus/host/types.h"

#define VER_PLATFORM_WIN32_CE 3u

#define CSIDL_PERSONAL 5
#define CSIDL_STARTUP 7

#define SEE_MASK_NOCLOSEPROCESS 0x40u
#define SEE_MASK_FLAG_NO_UI 0x400u
#define SW_SHOWNORMAL 1

#define EWX_REBOOT 2u
#define POWER_STATE_RESET 0x800000u
#define IOCTL_HAL_REBOOT 0x0101003Cu

typedef struct OSVERSIONINFOW {
  DWORD dwOSVersionInfoSize; /* The caller sets it to the size of this record. */
  DWORD dwMajorVersion, dwMinorVersion, dwBuildNumber, dwPlatformId;
  WCHAR szCSDVersion[128];
} OSVERSIONINFOW;

/* Sizes are bytes, and stop at 2^32 - 1. */
typedef struct MEMORYSTATUS {
  DWORD dwLength;
  DWORD dwMemoryLoad; /* Per cent in use. */
  DWORD dwTotalPhys, dwAvailPhys, dwTotalPageFile, dwAvailPageFile, dwTotalVirtual, dwAvailVirtual;
} MEMORYSTATUS;

typedef struct SHELLEXECUTEINFO {
  DWORD cbSize;
  DWORD fMask;
  HWND hwnd;
  const WCHAR* lpVerb;
  const WCHAR* lpFile;
  const WCHAR* lpParameters; /* Or NULL. Blanks part the arguments, except between double quotes. */
  const WCHAR* lpDirectory;
  int32_t nShow;
  HINSTANCE hInstApp;
  void* lpIDList;
  const WCHAR* lpClass;
  HANDLE hkeyClass;
  DWORD dwHotKey;
  HANDLE hIcon;
  HANDLE hProcess; /* With SEE_MASK_NOCLOSEPROCESS, a handle that is good only for CloseHandle. */
} SHELLEXECUTEINFO;

/* Platform 3, version 5.0. */
PELORUS_API BOOL GetVersionExW(OSVERSIONINFOW* version);

/* Fills in the sizes of memory and swap space. */
PELORUS_API void GlobalMemoryStatus(MEMORYSTATUS* status);

/* The program for NULL, and this library for "coredll.dll"; NULL for any other name. */
PELORUS_API HMODULE GetModuleHandleW(const WCHAR* name);

/* Writes a module's path, with "\" between folders, and returns its length; 0 on failure or if it does not fit. */
PELORUS_API DWORD GetModuleFileNameW(HMODULE module, WCHAR* path, DWORD capacity);

/* Writes the path of the user's documents or start-up folder, in at most MAX_PATH units. `owner` is not used. */
PELORUS_API BOOL SHGetSpecialFolderPath(HWND owner, WCHAR* path, int32_t folder, BOOL create);

/* Starts the program lpFile, on its own and without a shell. Of the rest only fMask and lpParameters are used. */
PELORUS_API BOOL ShellExecuteEx(SHELLEXECUTEINFO* request);

/* The three ways to restart a device. Here each fails with ERROR_NOT_SUPPORTED. */
PELORUS_API BOOL ExitWindowsEx(UINT flags, DWORD reason);
PELORUS_API BOOL SetSystemPowerState(const WCHAR* name, DWORD state, DWORD options);
PELORUS_API BOOL KernelIoControl(DWORD code, void* input, DWORD input_size, void* output, DWORD output_size,
                                 DWORD* returned);

#endif /* PELORUS_HOST_SYSTEM_H */
