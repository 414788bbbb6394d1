#!/bin/sh
# Runs the host with its window under a virtual display and looks at the
# window from outside (WindowProbe): it must show what the headless
# screenshot shows, and a click must reach the game as a touch.
#   RunWindowProbe.sh JAVA HOST_JAR PROBE_JAR LIBRARY WORK
# HOST_PRELOAD (the sanitizer runtimes in a sanitized build) is preloaded
# into the host's JVM only, not into the virtual display's programs.
set -u
java=$1 jar=$2 probe=$3 library=$4 work=$5
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is missing (scripts/install-deps installs xvfb)" >&2
  exit 1
fi
rm -rf "$work" && mkdir -p "$work"
printf 'writableFolder=%s/files/\n' "$work" > "$work/host.properties"
xvfb-run -a -s "-screen 0 800x1000x24" sh -c '
  LD_PRELOAD="${HOST_PRELOAD:-}" "$0" -cp "$1" com.tarnwick.gildmarchapp.HostLauncher --library "$2" --settings "$3/host.properties" \
    --log "$3/host.log" --window --frames 300 --frame-size 320x568 --screenshot "10:$3/headless.png" \
    > "$3/host.out" 2>&1 &
  host=$!
  "$0" -cp "$4" com.tarnwick.hostfixtures.WindowProbe "$3/host.log" "$3/headless.png" "$3"
  probe=$?
  wait $host
  hostrc=$?
  [ $probe -eq 0 ] || exit $probe
  [ $hostrc -eq 0 ] || { echo "host exit $hostrc" >&2; cat "$3/host.out" >&2; exit 1; }
' "$java" "$jar" "$library" "$work" "$probe" || { cat "$work/host.log" >&2 2>/dev/null; exit 1; }
for text in "EmptyApplication: touched at (160, 284)" "HostRenderer: the back key reached no handler" "ran 300 frames"; do
  grep -qF "$text" "$work/host.log" || { echo "the host log lacks \"$text\"" >&2; cat "$work/host.log" >&2; exit 1; }
done
