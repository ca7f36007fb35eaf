// The folders that the environment names. It is read at each call, and an empty path means that it names none.
#pragma once

#include <string>

namespace pelorus::host {

// A variable's value; empty when it is not set.
std::string Environment(const std::string& name);

// `name` in the user's home folder.
std::string InUserHome(const std::string& name);

// Where the registry and the sockets lie: PELORUS_HOME, or else "pelorus" in the user's state folder.
std::string StateFolder();

// Makes a folder and those above it where they are missing, for the user alone. False leaves errno set.
bool MakeFolders(const std::string& path);

}  // namespace pelorus::host
