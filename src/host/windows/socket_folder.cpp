/*
 * Keeps a private folder of Unix sockets through which processes reach each other by process ID.
 * Open yields the folder only when the effective user owns it, and shuts out everyone else. One
 * side calls Listen, then Accept for each connection; the other takes an ID from Processes and
 * gives it to Connect. Both check the peer's user before they hand out a connection.
 */
#include "host/windows/socket_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <charconv>
#include <cstdio>
#include <memory>

#include "host/system/folders.h"

namespace pelorus::host {
namespace {

constexpr int kSocketFlags = SOCK_CLOEXEC | SOCK_NONBLOCK;

bool PeerIsThisUser(const Descriptor& socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(socket.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

// Makes a socket, and binds or connects it to `name` in the folder. A failure leaves errno set.
Descriptor Attach(decltype(&connect) attach, const std::string& folder_path, const Descriptor& folder,
                  const std::string& name) {
  sockaddr_un address{AF_UNIX, {}};
  std::string path = folder_path + '/' + name;
  // An address holds about a hundred bytes. A deeper folder is reached through its descriptor.
  if (path.size() >= sizeof address.sun_path) path = "/proc/self/fd/" + std::to_string(folder.get()) + '/' + name;
  // One byte is held back so that the zeroed address keeps its terminator: with a field of 108
  // bytes, a path of 107 characters still fits directly.
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  Descriptor made{socket(AF_UNIX, SOCK_STREAM | kSocketFlags, 0)};
  if (!made || attach(made.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return {};
  return made;
}

}  // namespace

std::optional<SocketFolder> SocketFolder::Open(bool create) {
  std::string path = StateFolder();
  if (path.empty()) return std::nullopt;
  path += "/windows";
  if (create && !MakeFolders(path)) return std::nullopt;
  Descriptor folder{open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW)};
  struct stat status;
  // The checks use the open descriptor, not the path, so they hold for the very folder that is
  // used later.
  if (!folder || fstat(folder.get(), &status) != 0 || status.st_uid != geteuid()) return std::nullopt;
  if ((status.st_mode & (S_IRWXG | S_IRWXO)) && fchmod(folder.get(), S_IRWXU) != 0) return std::nullopt;
  return SocketFolder{std::move(path), std::move(folder)};
}

std::vector<int> SocketFolder::Processes() const {
  std::vector<int> processes;
  const std::unique_ptr<DIR, int (*)(DIR*)> listing{opendir(path_.c_str()), closedir};
  while (const dirent* entry = listing ? readdir(listing.get()) : nullptr) {
    const std::string_view name = entry->d_name;
    int process = 0;
    // The whole name must be a number: "4321" is listed, but "4321.new", "." and ".." leave
    // characters unread.
    if (std::from_chars(name.begin(), name.end(), process).ptr == name.end()) processes.push_back(process);
  }
  return processes;
}

Descriptor SocketFolder::Connect(int process) const {
  const std::string name = std::to_string(process);
  Descriptor connection = Attach(connect, path_, folder_, name);
  if (!connection) {
    const int error = errno;
    // A refusal means that nobody listens there any more. The error is kept aside because unlinkat
    // may change errno.
    if (error == ECONNREFUSED) unlinkat(folder_.get(), name.c_str(), 0);
    errno = error;
    return {};
  }
  if (!PeerIsThisUser(connection)) {
    errno = EACCES;
    return {};
  }
  return connection;
}

Descriptor SocketFolder::Listen() const {
  // The socket gets its real name only once it listens: before that, others would take it for a dead process's.
  const std::string name = std::to_string(getpid());
  const std::string draft = name + ".new";
  unlinkat(folder_.get(), draft.c_str(), 0);
  Descriptor listener = Attach(bind, path_, folder_, draft);
  if (!listener || listen(listener.get(), SOMAXCONN) != 0) return {};
  fchmodat(folder_.get(), draft.c_str(), S_IRWXU, 0);
  // Renaming also replaces, in one step, a socket that a dead process with the same ID left
  // behind.
  if (renameat(folder_.get(), draft.c_str(), folder_.get(), name.c_str()) != 0) return {};
  return listener;
}

void SocketFolder::StopListening() const { unlinkat(folder_.get(), std::to_string(getpid()).c_str(), 0); }

Descriptor SocketFolder::Accept(const Descriptor& listener) {
  // A stranger's connection closes at the end of its round and the next is tried. As the listener
  // does not block, an empty queue ends the loop.
  for (;;) {
    Descriptor connection{accept4(listener.get(), nullptr, nullptr, kSocketFlags)};
    if (!connection || PeerIsThisUser(connection)) return connection;
  }
}

}  // namespace pelorus::host
