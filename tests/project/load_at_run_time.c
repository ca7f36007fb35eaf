/* Loads the two libraries as another language would, the host first, and calls them by name. Loading them and using a
 * host window must start no thread and open nothing. Usage: load_at_run_time <host library> <product library> */
#include <dirent.h>
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void Require(int condition, const char* what) {
  if (condition) return;
  fprintf(stderr, "failed: %s\n", what);
  exit(1);
}

static int CountEntries(const char* folder) {
  DIR* listing = opendir(folder);
  int count = 0;
  while (readdir(listing)) ++count;
  closedir(listing);
  return count;
}

static void Bind(void* function_pointer, void* library, const char* name) {
  void* symbol = dlsym(library, name);
  Require(symbol != NULL, name);
  memcpy(function_pointer, &symbol, sizeof symbol);
}

int main(int count, char** arguments) {
  Require(count == 3, "two arguments");
  const int threads = CountEntries("/proc/self/task");
  const int descriptors = CountEntries("/proc/self/fd");
  void* host = dlopen(arguments[1], RTLD_NOW);
  Require(host != NULL, arguments[1]);
  void* product = dlopen(arguments[2], RTLD_NOW);
  Require(product != NULL, arguments[2]);

  void* (*version_new)(void);
  void (*get_version)(void*, int32_t*, int32_t*, int32_t*, int32_t*);
  void (*version_delete)(void*);
  void* (*window_create)(const uint16_t*, int32_t, int32_t);
  int32_t (*post_message)(void*, uint32_t, uintptr_t, intptr_t);
  Bind(&version_new, product, "Version_New");
  Bind(&get_version, product, "Version_GetVersion");
  Bind(&version_delete, product, "Version_Delete");
  Bind(&window_create, host, "HostWindow_Create");
  Bind(&post_message, host, "PostMessageW");

  void* version = version_new();
  int32_t numbers[4];
  get_version(version, &numbers[0], &numbers[1], &numbers[2], &numbers[3]);
  Require(numbers[0] == 2 && numbers[3] == 227, "the version");
  const uint16_t title[] = {'M', 'a', 'p', 0};
  void* window = window_create(title, 8, 8);
  Require(window && post_message(window, 0x400, 0, 0), "posting to a window");
  Require(CountEntries("/proc/self/task") == threads, "no new thread");
  Require(CountEntries("/proc/self/fd") == descriptors, "no new descriptor");

  Require(dlclose(product) == 0 && dlclose(host) == 0, "unloading");
  version_delete(version); /* The code is still there, as it must be for threads that outlive the unloading. */
  return 0;
}
