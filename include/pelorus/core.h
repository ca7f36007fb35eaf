/* Errors, and the library's version. */
#ifndef PELORUS_CORE_H
#define PELORUS_CORE_H

#include "pelorus/types.h"

/* ---- Error: what the last call on an object left behind ---- */

/* The error number: 0 for none, 10000 to 10037 for the library's own, otherwise a code of the host. */
PELORUS_API PelorusShort Error_ErrNum(PelorusObject* object);

/* The error's English text, empty for none. The library owns it: it lasts until this thread calls again, or ends. */
PELORUS_API void Error_ErrDesc(PelorusObject* object, BSTR* text);

/* ---- Version ---- */

/* A new object that holds the library's version; NULL when memory runs out. */
PELORUS_API PelorusVersion* Version_New(void);

/* Drops one reference. */
PELORUS_API void Version_Delete(PelorusVersion* version);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* Version_GetErrHandle(PelorusVersion* version);

/* The four numbers of the version. */
PELORUS_API void Version_GetVersion(PelorusVersion* version, int32_t* major, int32_t* minor, int32_t* build,
                                    int32_t* revision);

#endif /* PELORUS_CORE_H */
