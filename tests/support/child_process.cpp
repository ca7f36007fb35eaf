/*
 * Runs a program through the shell and reads what it prints. The constructor spawns /bin/sh, whose
 * exec replaces the shell, so that id_ stays valid for signals and for Wait. Output comes through
 * a pipe that ReadLine empties. Wait reaps the process and sets id_ to 0, after which no call
 * sends a signal.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <utility>

namespace pelorus::test {
namespace {

std::string ShellWord(const std::string& text) {
  std::string word = " '";
  // A quote cannot be escaped inside single quotes, so they are closed, \' is added, and they are
  // opened again: a'b becomes 'a'\''b'.
  for (const char c : text) word += c == '\'' ? std::string{"'\\''"} : std::string{c};
  return word + '\'';
}

}  // namespace

std::string ProgramCommand(const std::string& name, const std::vector<std::string>& arguments) {
  std::string command = PELORUS_EMULATOR + ShellWord(PELORUS_BIN_DIR "/" + name);
  for (const std::string& argument : arguments) command += ShellWord(argument);
  return command;
}

ChildProcess::ChildProcess(const std::string& name, const std::vector<std::string>& arguments) {
  std::string words[] = {"/bin/sh", "-c", "exec " + ProgramCommand(name, arguments)};
  char* const pointers[] = {words[0].data(), words[1].data(), words[2].data(), nullptr};
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error{"cannot make a pipe"};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  const int error = posix_spawn(&id_, pointers[0], &actions, nullptr, pointers, environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this process held the writing end, ReadLine would never see the end of the output.
  close(ends[1]);
  if (error != 0) throw std::runtime_error{"cannot start " + name};
  output_ = fdopen(ends[0], "r");
}

ChildProcess::~ChildProcess() {
  Kill();
  std::fclose(output_);
}

std::string ChildProcess::ReadLine() {
  std::string line;
  for (int c = std::fgetc(output_); c != EOF && c != '\n'; c = std::fgetc(output_)) line += static_cast<char>(c);
  return line;
}

void ChildProcess::Kill() {
  if (id_ != 0) kill(id_, SIGKILL);
  Wait();
}

void ChildProcess::Suspend() const {
  if (id_ != 0 && kill(id_, SIGSTOP) == 0) waitpid(id_, nullptr, WUNTRACED);
}

void ChildProcess::Resume() const {
  if (id_ != 0 && kill(id_, SIGCONT) == 0) waitpid(id_, nullptr, WCONTINUED);
}

int ChildProcess::Wait() {
  int status = 0;
  // Clearing id_ makes a second call return -1, and keeps Kill from a number that the system may
  // have given to another process.
  const bool ended = id_ != 0 && waitpid(std::exchange(id_, 0), &status, 0) > 0;
  return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace pelorus::test
