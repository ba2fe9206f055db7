#!/usr/bin/env bash
# Window captures of two builds on a virtual display (Xvfb), compared pixel
# for pixel: the main menu, and a game of Normal 1 after its level is won
# (a wrong guess, then the solution, typed), each once settled. Extra
# arguments go to the AFTER build (--renderer gl, say); BEFORE_ENV is put in
# the BEFORE build's environment (SDL_RENDER_DRIVER=software, to capture an
# older build's software window).
# Usage: tools/compare_window_shots.sh BEFORE_GAME AFTER_GAME [ARGS...]
# Exit status 0 when every capture is the same, 1 otherwise; the captures
# stay in a folder it names. The menu's capture differs from run to run of
# one and the same build by a thousand pixels or two (text edges of the
# buttons that slide in, stopped a frame apart): look at it rather than
# count it. SETTLE_SECONDS (default 1.5) is the wait before each capture.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
before="$1" after="$2"
shift 2
bash "$root/tools/deps.sh" perf
out="$(mktemp -d)"
display=":$((90 + RANDOM % 500))"
Xvfb "$display" -screen 0 1280x1400x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY="$display" SDL_AUDIODRIVER=dummy
sleep 1

# capture FILE KEYS GAME [ARGS...]: "_" among the keys waits for a reveal.
capture() {
  local file="$1" keys="$2" game="$3"
  shift 3
  local data
  data="$(mktemp -d)"
  "$game" --window 540x1170 --data-dir "$data" --now "2026-12-10 12:00:00" "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep 3
  local window
  window=$(xdotool search --sync --onlyvisible --pid "$pid" | head -1)
  for k in $keys; do
    if [ "$k" = _ ]; then sleep 2.5; else xdotool key --window "$window" "$k"; sleep 0.3; fi
  done
  sleep "${SETTLE_SECONDS:-1.5}"
  import -window "$window" "$file"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$data"
}

won="Return Return Return Return Return Return _ c r a n e Return _ v a l i d Return _ _"
status=0
for shot in menu won; do
  keys="" args=()
  if [ "$shot" = won ]; then keys="$won" args=(--start normal1 1); fi
  (export ${BEFORE_ENV:-_UNUSED=}; capture "$out/$shot-before.png" "$keys" "$before" "${args[@]}")
  capture "$out/$shot-after.png" "$keys" "$after" "${args[@]}" "$@"
  differ=$(compare -metric AE "$out/$shot-before.png" "$out/$shot-after.png" null: 2>&1 || true)
  echo "$shot: $differ pixels differ"
  [ "$differ" = 0 ] || status=1
done
echo "captures in $out"
exit $status
