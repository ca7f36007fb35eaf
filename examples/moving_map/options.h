// The command line.
#pragma once

#include <span>
#include <string>

struct Options {
  // Throws for anything that it does not understand.
  static Options Parse(std::span<char*> arguments);
  static const char kHelp[];

  std::string port, log, shapefile, maplib, png;
  int baud = 4800;
  bool help = false;
};
