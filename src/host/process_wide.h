// The host's tables and locks.
#pragma once

namespace pelorus::host {

// The one T of the process. It is made on first use and never destroyed, since threads may outlive main().
template <class T>
T& ProcessWide() {
  static T* const instance = new T;
  return *instance;
}

}  // namespace pelorus::host
