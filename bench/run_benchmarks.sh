#!/usr/bin/env bash
# Builds an optimised skaldor and prints every benchmark figure: the Google Benchmark
# micro-benchmarks (skaldor_bench), the 100,000-point sweeps' time and peak memory in each format,
# a million links from a file to JSON Lines beside CSV, then the program's own figures on a
# pseudo-terminal (idle CPU and wake-ups, bytes per key, latency, start-up, blink phase, memory),
# then the piped throughput of the whole program (SKALDOR_BENCH_COMPARE=OTHER-SKALDOR measures
# another build beside the sweeps, JSON Lines and the piped run), then the web site's figures in
# headless Chromium when emscripten and Chromium are installed (scripts/install-deps browser).
#   bench/run_benchmarks.sh [--idle-seconds N]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${SKALDOR_BENCH_BUILD:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKALDOR_BUILD_TESTS=OFF \
  -DSKALDOR_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target skaldor skaldor_bench >/dev/null
echo "== micro-benchmarks"
"$build"/bench/skaldor_bench
echo
echo "== a sweep of 100,000 points, the whole program, output to /dev/null"
python3 bench/sweep_figures.py "$build"/skaldor ${SKALDOR_BENCH_COMPARE:+--compare "$SKALDOR_BENCH_COMPARE"}
echo
echo "== JSON Lines: a million links from a file, beside CSV"
python3 bench/json_figures.py "$build"/skaldor ${SKALDOR_BENCH_COMPARE:+--compare "$SKALDOR_BENCH_COMPARE"}
echo
echo "== the planner's command line: a million links from a file, and solve"
python3 bench/planner_figures.py "$build"/skaldor ${SKALDOR_BENCH_COMPARE:+--compare "$SKALDOR_BENCH_COMPARE"}
echo
echo "== sites: a million links with coordinates to CSV, and maps of 10,000 links"
python3 bench/sites_figures.py "$build"/skaldor
echo
echo "== the program on a pseudo-terminal"
python3 bench/terminal_figures.py "$build"/skaldor "$@"
echo
echo "== the program in piped mode"
python3 bench/piped_throughput.py "$build"/skaldor ${SKALDOR_BENCH_COMPARE:+--compare "$SKALDOR_BENCH_COMPARE"}
echo
echo "== the web site in headless Chromium"
if command -v emcmake >/dev/null && [[ -x /usr/bin/chromium && -x /usr/bin/chromedriver ]]; then
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release >/dev/null 2>&1
  cmake --build build-web -j"$(nproc)" >/dev/null
  /usr/bin/python3 bench/web_figures.py build-web/site "$@"
else
  echo "skipped: emscripten or Chromium missing (scripts/install-deps browser)"
fi
