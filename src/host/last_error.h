// How a host call reports its failure.
#pragma once

#include "pelorus/host/errors.h"

namespace pelorus::host {

// The code that stands for an errno.
DWORD CodeFromErrno(int error);

// Leaves `code` for GetLastError and returns the call's failure value: `return Fail(ERROR_INVALID_HANDLE);`
template <class Result = BOOL>
Result Fail(DWORD code, Result failure = Result{}) {
  SetLastError(code);
  return failure;
}

}  // namespace pelorus::host
