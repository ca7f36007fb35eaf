// What the two ends of an inter-process channel say to each other. Other programs rely on every name and number here.
//
// A client posts VX_WM_OPEN to the listener, and the accepted side answers with the same. Then both post a keep-alive
// on every tick, and send each block of data as a WM_COPYDATA whose wParam is the sender's window.
#pragma once

#include <cstdint>

#include "pelorus/host/messages.h"

namespace pelorus {

inline constexpr const char16_t* kChannelClass = u"vxInterProcess class";
// A listener's title is this, followed by the channel's name.
inline constexpr const char16_t* kListenerTitlePrefix = u"vxInterProcess ";
inline constexpr const char16_t* kConnectionTitle = u"vxInterProcess ClientWin";

// Between the ends. The wParam of VX_WM_OPEN is the sender's window.
inline constexpr UINT VX_WM_OPEN = WM_USER;
inline constexpr UINT VX_WM_CLOSE = WM_USER + 1;
inline constexpr UINT VX_WM_KEEPALIVE = WM_USER + 2;
// From a channel to its own thread.
inline constexpr UINT VX_WM_STOP = WM_USER + 3;
inline constexpr UINT VX_WM_SEND = WM_USER + 4;
// Plain calls of the class's window procedure, by another module of the same process. The lParam of VX_WM_ADDFORWARD is
// the procedure that is to get the window's WM_COPYDATA.
inline constexpr UINT VX_WM_ADDFORWARD = WM_USER + 5;
inline constexpr UINT VX_WM_REMOVEFORWARD = WM_USER + 6;

// The dwData of a WM_COPYDATA that carries a block.
inline constexpr uintptr_t kChannelData = 1;

inline constexpr uintptr_t kKeepAliveTimer = 1;
inline constexpr UINT kKeepAlivePeriodMs = 1000;
// A connection is lost on this tick after the peer's last sign of life.
inline constexpr int32_t kTicksUntilLost = 7;

}  // namespace pelorus
