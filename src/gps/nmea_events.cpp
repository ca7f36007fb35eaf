/*
 * Finds the callback for an event code, and supplies ready-made callbacks that post the event to a
 * window as a message.
 */
#include "gps/nmea_events.h"

#include "core/channel/form_sync.h"

namespace pelorus {
namespace {

void PostEvent(HWND window, NmeaEventCode code, vxObject& object) {
  if (!window) return;
  // Taken before posting, because the receiver may handle the message and release the object
  // before PostMessageW returns. If the post fails, this reference is dropped on return.
  Ref<vxObject> reference{&object};
  if (PostMessageW(window, VX_WM_CALLBACK, static_cast<WPARAM>(code), reinterpret_cast<LPARAM>(&object))) {
    static_cast<void>(reference.Leak());  // The receiver has it now.
  }
}

}  // namespace

NmeaEventCallback NmeaEventCallbacks::For(NmeaEventCode code) const {
  switch (code) {
    case NmeaEventCode::kSentence: return sentence;
    case NmeaEventCode::kFix: return fix;
    case NmeaEventCode::kSatellites: return satellites;
    case NmeaEventCode::kMovement: return movement;
    case NmeaEventCode::kQuality: return quality;
    case NmeaEventCode::kComStatus: return com_status;
    // For kNone and unknown codes the decoder gets null, and raises nothing.
    default: return nullptr;
  }
}

// A callback isn't told the code, so each kind needs a function of its own that supplies it.
void PostSentenceEvent(HWND window, vxObject& object) { PostEvent(window, NmeaEventCode::kSentence, object); }
void PostGpsFixEvent(HWND window, vxObject& object) { PostEvent(window, NmeaEventCode::kFix, object); }
void PostMovementEvent(HWND window, vxObject& object) { PostEvent(window, NmeaEventCode::kMovement, object); }
void PostSatellitesEvent(HWND window, vxObject& object) { PostEvent(window, NmeaEventCode::kSatellites, object); }
void PostQualityEvent(HWND window, vxObject& object) { PostEvent(window, NmeaEventCode::kQuality, object); }
void PostComStatusEvent(HWND window, vxObject& object) { PostEvent(window, NmeaEventCode::kComStatus, object); }

}  // namespace pelorus
