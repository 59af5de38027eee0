#!/usr/bin/env bash
# Runs a command on a virtual X display with Mesa's software GL, installing the virtual
# display when it is missing.
#   run_in_xvfb.sh COMMAND [ARGS...]
# XVFB_SCREEN="WxHxDEPTH" sets the virtual screen (default 1280x1024x24).
# With TERMINATE_AFTER="TEXT", the command is sent SIGTERM once its output shows TEXT (it must
# then quit by itself); the exit code is the command's.
set -euo pipefail

need=()
command -v xvfb-run >/dev/null 2>&1 || need+=(xvfb)
command -v xauth >/dev/null 2>&1 || need+=(xauth)
ls /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so >/dev/null 2>&1 || ls /usr/lib/*/dri/swrast_dri.so >/dev/null 2>&1 || need+=(libgl1-mesa-dri)
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq >&2
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}" >&2
fi

export LIBGL_ALWAYS_SOFTWARE=1
# Mesa's drivers and D-Bus (through SDL) leave allocations behind at exit, in modules already
# unloaded, so leak reports of a sanitizer build cannot be suppressed by name: windowed runs
# do without them (headless runs and the unit tests keep them).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
screen="${XVFB_SCREEN:-1280x1024x24}"
if [ -z "${TERMINATE_AFTER:-}" ]; then
  exec xvfb-run -a -s "-screen 0 $screen" "$@"
fi

# Start, wait for the text, terminate, and report the command's own exit code.
exec xvfb-run -a -s "-screen 0 $screen" bash -c '
  out=$(mktemp)
  "$@" >"$out" 2>&1 &
  pid=$!
  for _ in $(seq 1 600); do
    grep -qF "$TERMINATE_AFTER" "$out" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -TERM "$pid" 2>/dev/null || true
  code=0
  wait "$pid" || code=$?
  cat "$out"
  rm -f "$out"
  exit "$code"
' run "$@"
