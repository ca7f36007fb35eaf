/* libPelorusHost: the platform under PelorusCE, with the calls that the library and its applications need. */
#ifndef PELORUS_HOST_H
#define PELORUS_HOST_H

#include "pelorus/host/drawing.h"
#include "pelorus/host/errors.h"
#include "pelorus/host/files.h"
#include "pelorus/host/handles.h"
#include "pelorus/host/messages.h"
#include "pelorus/host/registry.h"
#include "pelorus/host/serial.h"
#include "pelorus/host/strings.h"
#include "pelorus/host/system.h"
#include "pelorus/host/threads.h"
#include "pelorus/host/time.h"
#include "pelorus/host/types.h"
#include "pelorus/host/windows.h"

#endif /* PELORUS_HOST_H */
