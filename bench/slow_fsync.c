/* Makes every fsync and fdatasync of a program take SLOW_FSYNC_MS
 * milliseconds more (50 by default), as on a slow disk or a phone's busy
 * flash: LD_PRELOAD=./slow_fsync.so program. Built by
 * tools/slow_disk_frames.sh. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <time.h>

static void Wait(void) {
  const char* text = getenv("SLOW_FSYNC_MS");
  const long ms = text ? atol(text) : 50;
  struct timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&pause, &pause) != 0) {
  }
}

int fsync(int fd) {
  static int (*real)(int);
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  Wait();
  return real(fd);
}

int fdatasync(int fd) {
  static int (*real)(int);
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
  Wait();
  return real(fd);
}
