// Where the processes of one user meet: a folder with a socket for each, named after its process ID.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/descriptor.h"

namespace pelorus::host {

// The sockets that it gives do not block, and lead only to processes of the same user.
class SocketFolder {
 public:
  // The folder "windows" under PELORUS_HOME. Nothing when it is missing and not to be made, or is another user's.
  static std::optional<SocketFolder> Open(bool create);

  // The processes that have a socket here. Some may have died.
  std::vector<int> Processes() const;

  // None when the process is gone, in which case its socket is cleared away, or when it has as many connections
  // waiting as it can hold, in which case errno is EAGAIN.
  Descriptor Connect(int process) const;

  // This process's own socket.
  Descriptor Listen() const;
  void StopListening() const;
  // None when no connection is waiting.
  static Descriptor Accept(const Descriptor& listener);

 private:
  SocketFolder(std::string path, Descriptor folder) : path_{std::move(path)}, folder_{std::move(folder)} {}

  std::string path_;
  Descriptor folder_;
};

}  // namespace pelorus::host
