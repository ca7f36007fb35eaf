// Starting the programs of tests/support/programs/.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

namespace pelorus::test {

// The shell's words for running one of those programs, under the emulator if the build is for another processor.
std::string ProgramCommand(const std::string& name, const std::vector<std::string>& arguments = {});

// Such a program, running. It is killed at the end of the scope.
class ChildProcess {
 public:
  explicit ChildProcess(const std::string& name, const std::vector<std::string>& arguments = {});
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  // Waits for the next line that it prints; empty once it has ended.
  std::string ReadLine();

  // These return when it has taken effect.
  void Kill();
  void Suspend() const;
  void Resume() const;

  pid_t Id() const { return id_; }

  // Its exit code, or -1 if a signal ended it.
  int Wait();

 private:
  pid_t id_ = 0;
  std::FILE* output_ = nullptr;
};

}  // namespace pelorus::test
