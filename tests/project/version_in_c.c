/* The smallest C program that uses the library: it reads the version, and the empty text of no error. */
#include <pelorus/pelorus.h>
#include <stdio.h>

int main(void) {
  PelorusVersion* version = Version_New();
  int32_t major, minor, build, revision;
  Version_GetVersion(version, &major, &minor, &build, &revision);
  printf("PelorusCE %d.%d.%d.%d\n", major, minor, build, revision);

  BSTR text = NULL;
  Error_ErrDesc(Version_GetErrHandle(version), &text);
  const int no_error = Error_ErrNum(Version_GetErrHandle(version)) == 0 && text != NULL && SysStringLen(text) == 0;
  Version_Delete(version);
  return major == 2 && minor == 3 && build == 1 && revision == 227 && no_error ? 0 : 1;
}
