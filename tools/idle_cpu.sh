#!/usr/bin/env bash
# CPU time of the game in a window on a virtual display (Xvfb), read from
# /proc over a few seconds: the idle main menu (also with the keyboard's
# focus ring shown), the idle game screen, and the game screen while
# letters are typed and rows revealed, while letters are only typed and
# taken back, and while a row is revealed every 3 s, side by side, with the
# main thread's wakeups a second (its context switches: the loop's sleeps,
# and whatever else wakes it), and beside them the floor: a bare SDL window
# that only polls its events at 60 frames a second (bench/floor/idle.cpp),
# when it is built, once as it is and once reading SDL's events only when
# the display's connection has any, as the game's window does on X11.
# Extra arguments go to the game (--renderer gl, say). The idle game screen
# is measured once its sound device has rested (IDLE_SETTLE, below).
# Usage: tools/idle_cpu.sh [BUILD_DIR] [SECONDS] [GAME ARGS...]   (defaults: build, 5)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
seconds="${2:-5}"
shift $(($# < 2 ? $# : 2))
extra=("$@")
game="$build/tavrenquil"
[ -x "$game" ] || { echo "no game at $game: build it first" >&2; exit 1; }
bash "$root/tools/deps.sh" perf

work="$(mktemp -d)"
display=":$((90 + RANDOM % 500))"
Xvfb "$display" -screen 0 1280x1400x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY="$display" SDL_AUDIODRIVER=dummy
sleep 1

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
switches() { awk '/ctxt_switches/ {n += $2} END {print n}' "/proc/$1/task/$1/status"; }

# Starts the game (or, for the label "floor", the floor program), waits for
# it to settle, then measures while `during` runs.
measure() {
  local label="$1" during="$2"
  shift 2
  if [ "$label" = floor ]; then
    "$build/bench_floor_idle" >/dev/null 2>&1 &
  elif [ "$label" = "floor, display watched" ]; then
    "$build/bench_floor_idle" 0 watch >/dev/null 2>&1 &
  else
    "$game" --window 540x1170 --data-dir "$work/data-$RANDOM" "${extra[@]}" "$@" >/dev/null 2>&1 &
  fi
  game_pid=$!
  sleep 3
  local window
  window=$(xdotool search --sync --onlyvisible --pid "$game_pid" 2>/dev/null | head -1 || true)
  [ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null || true
  # A first game opens the help: Return turns its six pages and closes it.
  if [ "$*" != "" ]; then
    for _ in 1 2 3 4 5 6; do xdotool key --window "$window" Return 2>/dev/null || true; sleep 0.4; done
    sleep 2
    # Left alone, a game's sound device rests once ten seconds have passed
    # without a sound (the pages' clicks were the last): the idle rows
    # measure the screen after that, or IDLE_SETTLE seconds after the help.
    [ "$during" = idle ] && sleep "${IDLE_SETTLE:-9}"
  fi
  # A key shows the keyboard's focus ring, as a player on a desktop sees it.
  if [ "$during" = idle_focused ]; then
    xdotool key --window "$window" Tab 2>/dev/null || true
    sleep 1
  fi
  local before after start end wakes0 wakes1
  wakes0=$(switches "$game_pid")
  before=$(cpu_ticks "$game_pid")
  start=$(date +%s.%N)
  "$during" "$window"
  end=$(date +%s.%N)
  after=$(cpu_ticks "$game_pid")
  wakes1=$(switches "$game_pid")
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
  awk -v l="$label" -v t=$((after - before)) -v hz="$ticks_per_second" -v s0="$start" -v s1="$end" \
    -v w=$((wakes1 - wakes0)) \
    'BEGIN { printf "%-46s %5.2f %% of a core, %4.0f wakeups/s\n", l, 100 * t / hz / (s1 - s0), w / (s1 - s0) }'
}

idle() { sleep "$seconds"; }
idle_focused() { idle; }
# Rows typed and sent one after another, with DELAY ms between keys and
# PAUSE seconds after each row for it to be revealed.
rows() {
  local window="$1" delay="$2" pause="$3" end=$((SECONDS + seconds))
  local words=(crane sloth pious)
  local i=0
  while [ $SECONDS -lt $end ]; do
    xdotool type --window "$window" --delay "$delay" "${words[i % 3]}" 2>/dev/null || true
    xdotool key --window "$window" Return 2>/dev/null || true
    i=$((i + 1))
    sleep "$pause"
  done
}
typing() { rows "$1" 60 1.2; }
# A word and Return every 3 seconds: each row is revealed and stands still.
revealing() { rows "$1" 40 2.6; }
# A word typed and taken back with five BackSpaces, once a second: letters
# come and go, nothing is revealed.
typing_only() {
  local window="$1" end=$((SECONDS + seconds))
  while [ $SECONDS -lt $end ]; do
    xdotool type --window "$window" --delay 40 crane 2>/dev/null || true
    xdotool key --window "$window" --delay 40 BackSpace BackSpace BackSpace BackSpace BackSpace 2>/dev/null || true
    sleep 0.6
  done
}

echo "CPU of one core over ${seconds} s, window 540x1170 on Xvfb:"
[ -x "$build/bench_floor_idle" ] && measure floor idle && measure "floor, display watched" idle
measure "main menu, idle" idle
measure "main menu, idle, the focus ring shown" idle_focused
measure "game screen, idle" idle --start normal1 1
measure "game screen, typing and revealing" typing --start normal1 1
measure "game screen, typing (a word, 5 BackSpaces /s)" typing_only --start normal1 1
measure "game screen, revealing (a word every 3 s)" revealing --start normal1 1
