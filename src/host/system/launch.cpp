#include <fcntl.h>
#include <sys/wait.h>

#include <csignal>
#include <vector>

#include "host/descriptor.h"
#include "host/files/path.h"
#include "host/handle_table.h"
#include "host/unicode.h"
#include "pelorus/host/system.h"

using namespace pelorus::host;

namespace {

// Blanks part the words, except between double quotes, which are dropped. No other character means anything.
std::vector<std::string> SplitParameters(std::string_view text) {
  std::vector<std::string> words;
  bool in_word = false;
  bool quoted = false;
  for (const char c : text) {
    if (!quoted && (c == ' ' || c == '\t')) {
      in_word = false;
      continue;
    }
    if (!std::exchange(in_word, true)) words.emplace_back();
    if (c == '"') {
      quoted = !quoted;
    } else {
      words.back() += c;
    }
  }
  return words;
}

// Runs in a forked child, where only async-signal-safe calls are allowed. It forks again and ends, so that the program
// is nobody's child here and leaves no zombie. A failure's errno goes to `report`, which a successful exec closes.
[[noreturn]] void StartOrphan(char* const* arguments, int report) {
  const pid_t program = fork();
  if (program > 0) _exit(0);
  if (program == 0) {
    setsid();  // Other applications may come to rely on it, so this one's Ctrl-C must not reach it.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    close_range(STDERR_FILENO + 1, ~0u, CLOSE_RANGE_CLOEXEC);
    execv(arguments[0], arguments);
  }
  const int error = errno;
  _exit(write(report, &error, sizeof error) < 0 ? 2 : 1);
}

// 0, or the errno that kept the program from starting.
int Start(std::vector<std::string> words) {
  std::vector<char*> arguments(words.size() + 1);
  for (size_t i = 0; i < words.size(); ++i) arguments[i] = words[i].data();

  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return errno;
  const Descriptor reading{ends[0]};
  Descriptor writing{ends[1]};
  const pid_t child = fork();
  if (child < 0) return errno;
  if (child == 0) StartOrphan(arguments.data(), writing.get());

  writing = {};
  Uninterrupted([&] { return waitpid(child, nullptr, 0); });
  int error = 0;
  Uninterrupted([&] { return read(reading.get(), &error, sizeof error); });
  return error;
}

}  // namespace

BOOL ShellExecuteEx(SHELLEXECUTEINFO* request) {
  if (!request || !request->lpFile) return Fail(ERROR_INVALID_PARAMETER);
  request->hProcess = nullptr;
  auto words = SplitParameters(request->lpParameters ? ToUtf8(request->lpParameters) : "");
  words.insert(words.begin(), ResolvePath(request->lpFile));
  if (const int error = Start(std::move(words))) return Fail(CodeFromErrno(error));
  if (request->fMask & SEE_MASK_NOCLOSEPROCESS) request->hProcess = OpenHandle(std::make_shared<KernelObject>());
  return TRUE;
}
