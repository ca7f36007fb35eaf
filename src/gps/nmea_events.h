// The events that a parser raises, and how they reach an application's window.
#pragma once

#include <cstdint>

#include "core/object.h"
#include "pelorus/host/types.h"

namespace pelorus {

enum class NmeaEventCode : int32_t {
  kNone = 0,
  kSentence = 1,
  kFix = 5,
  kSatellites = 6,
  kMovement = 7,
  kQuality = 8,
  kComStatus = 9,
};

using NmeaEventCallback = void (*)(HWND window, vxObject& object);

// What a parser calls for each kind of event. Any may be null.
struct NmeaEventCallbacks {
  NmeaEventCallback For(NmeaEventCode code) const;

  NmeaEventCallback sentence = nullptr;
  NmeaEventCallback fix = nullptr;
  NmeaEventCallback movement = nullptr;
  NmeaEventCallback satellites = nullptr;
  NmeaEventCallback quality = nullptr;
  NmeaEventCallback com_status = nullptr;
};

// Each posts VX_WM_CALLBACK with its code and the object, which carries a reference for the receiver. Without a window
// nothing happens.
void PostSentenceEvent(HWND window, vxObject& object);
void PostGpsFixEvent(HWND window, vxObject& object);
void PostMovementEvent(HWND window, vxObject& object);
void PostSatellitesEvent(HWND window, vxObject& object);
void PostQualityEvent(HWND window, vxObject& object);
void PostComStatusEvent(HWND window, vxObject& object);

inline constexpr NmeaEventCallbacks kPostingCallbacks{PostSentenceEvent,   PostGpsFixEvent,  PostMovementEvent,
                                                      PostSatellitesEvent, PostQualityEvent, PostComStatusEvent};

}  // namespace pelorus
