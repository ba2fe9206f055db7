/*
 * Turns SIGINT and SIGTERM into a number the program polls with Received, so the handler does
 * nothing but store it.
 */
#include "Platform/Core/QuitSignal.h"

#include <signal.h>

#include <initializer_list>

namespace Platform {
namespace {

// Signals come to the process, not to a runtime.
volatile sig_atomic_t g_received = 0;

void OnSignal(int signal) { g_received = signal; }

void Set(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

void QuitSignal::Install() {
  g_received = 0;
  // SA_RESETHAND restores the default action once a signal is delivered, separately for each kind.
  for (const int signal : {SIGINT, SIGTERM}) Set(signal, OnSignal, SA_RESETHAND | SA_RESTART);
}

void QuitSignal::Uninstall() {
  // Handlers go first, so no late signal refills g_received after the clear.
  for (const int signal : {SIGINT, SIGTERM}) Set(signal, SIG_DFL, 0);
  g_received = 0;
}

int QuitSignal::Received() { return g_received; }

}  // namespace Platform
