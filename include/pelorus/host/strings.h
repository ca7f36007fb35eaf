/* BSTR: UTF-16 text with its length before it and a NUL behind it. The library returns all text in this form. */
#ifndef PELORUS_HOST_STRINGS_H
#define PELORUS_HOST_STRINGS_H

#include "pelorus/host/types.h"

typedef WCHAR* BSTR;

/* A new string of `length` units, copied from `units` or, when that is NULL, zeros. NULL when memory runs out. */
PELORUS_API BSTR SysAllocStringLen(const WCHAR* units, UINT length);

/* The number of units, without the final NUL; 0 for NULL. */
PELORUS_API UINT SysStringLen(BSTR text);

/* Frees a string. NULL is ignored. */
PELORUS_API void SysFreeString(BSTR text);

#endif /* PELORUS_HOST_STRINGS_H */
