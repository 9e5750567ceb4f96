#!/usr/bin/env bash
# Builds the Release configuration into build-perf, runs the benchmark suite, and prints every
# figure beside its goal: frames against their limit and their peer (interleaved warm blocks,
# the median of the rounds with its range), glides on the real clock (process CPU time, the
# least and the median of the rounds), and the program's peak memory over a headless replay of
# its tour at every screen size.
#   BENCH_CPUS=12-15 scripts/bench.sh   # pins every run to those cores (taskset)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-perf"
"$root/scripts/deps.sh" test
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSWIPELIST_WERROR=OFF >/dev/null
cmake --build "$build" -j"${BENCH_JOBS:-4}" --target swipelist_bench navuro >/dev/null

pin=()
if [[ -n "${BENCH_CPUS:-}" ]]; then pin=(taskset -c "$BENCH_CPUS"); fi
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# Frames, scrolled steps and glides take their own rounds; the rest keeps the quickest of a
# few repetitions.
"${pin[@]}" "$build/bench/swipelist_bench" --benchmark_filter='BM_(Frame/|ScrollFrame|GlideRealTime|WakeCycleRealTime)' \
    --benchmark_out="$out/rounds.json" --benchmark_out_format=json "$@"
"${pin[@]}" "$build/bench/swipelist_bench" --benchmark_filter='-BM_(Frame|ScrollFrame|GlideRealTime|WakeCycleRealTime)' \
    --benchmark_out="$out/rest.json" --benchmark_out_format=json \
    --benchmark_min_time="${BENCH_MIN_TIME:-0.5}" --benchmark_repetitions="${BENCH_REPETITIONS:-3}" \
    --benchmark_report_aggregates_only=false "$@"

# The program's tour (its resource file), replayed headless without a recording.
cp "$root/app/tour.txt" "$out/tour.txt"
peaks=()
for screen in "240x320 96" "480x800 192" "1080x1920 384"; do
    set -- $screen
    /usr/bin/time -v "${pin[@]}" "$build/app/navuro" --headless --screen "$1" --dpi "$2" \
        --replay "$out/tour.txt" 2>"$out/time.txt" >/dev/null
    peaks+=("$(awk -F': ' '/Maximum resident set size/ {print $2}' "$out/time.txt")")
done

python3 - "$out/rounds.json" "$out/rest.json" "${peaks[@]}" <<'PY'
import json, sys
runs = {}
for path in sys.argv[1:3]:
    for b in json.load(open(path))["benchmarks"]:
        if b.get("run_type") == "aggregate":
            continue
        name = b.get("run_name", b["name"]).replace("/iterations:1", "")
        # Of repetitions the quickest is kept: a load spike only ever slows one down.
        if name not in runs or b["real_time"] < runs[name]["real_time"]:
            runs[name] = b
peak_mb = [int(kb) / 1024 for kb in sys.argv[3:6]]
screens = {0: "240x320@96", 1: "480x800@192", 2: "1080x1920@384"}

def ranged(b, key, digits=2):
    return f'{b[key]:.{digits}f} ({b[key + "_min"]:.{digits}f}-{b[key + "_max"]:.{digits}f})'

print("\nframes: median of the rounds (range)")
print(f'  {"screen, list":<34} {"frame us":>9} {"limit us":>9} {"peer us":>9}  {"frame/limit":<18} frame/peer')
for name, b in runs.items():
    if not name.startswith("BM_Frame/"):
        continue
    parts = dict(p.split(":") for p in name.split("/")[1:4])
    what = f'{screens[int(parts["screen"])]} {"shadow" if parts["shadow"] == "1" else "plain"} {"dragging" if parts["drag"] == "1" else "at rest"}'
    print(f'  {what:<34} {b["frame_us"]:9.1f} {b["limit_us"]:9.1f} {b["peer_us"]:9.1f}  {ranged(b, "frame/limit"):<18} {ranged(b, "frame/peer")}')
print("\na glide's step scrolled (60 px), back to back: median of the rounds (range)")
for s in range(3):
    b = runs.get(f"BM_ScrollFrame/screen:{s}/manual_time")
    if b:
        print(f'  {screens[s]:<34} {b["frame_us"]:9.1f} us  step/limit {ranged(b, "frame/limit")}  scrolled {b["scrolled"]:.2f}')
print("\nglides on the real clock, 201 steps: median of the rounds (least)")
for s in range(3):
    b = runs.get(f"BM_GlideRealTime/screen:{s}/manual_time")
    if b:
        print(f'  {screens[s]:<34} step {b["step_us"]:8.1f} us ({b["step_us_min"]:.1f})  '
              f'of it the paint {b["paint_us"]:.1f} us  '
              f'{b["cpu_percent"]:.2f} % of a core ({b["cpu_percent_min"]:.2f})  '
              f'full frame {b["frame_us"]:.1f} us  paints {b["paints"]:.0f}  glyph hits {b["glyph_hit_rate"]:.3f}')
wake = runs.get("BM_WakeCycleRealTime/manual_time")
if wake:
    print(f'  this machine\'s bare wake cycle (a thread sleeps a step and wakes another): '
          f'{wake["cycle_us"]:.1f} us (median {wake["cycle_us_median"]:.1f})')
print("\npeak memory, headless tour: " + ", ".join(f"{screens[s]} {peak_mb[s]:.1f} MB" for s in range(3)))

rows = []
def check(label, value, goal, unit="", shown=None):
    verdict = "" if goal is None else ("met" if value <= goal else "MISSED")
    target = "" if goal is None else f"<= {goal}{unit}"
    rows.append(f"{label:<52} {shown if shown else f'{value:.3f}{unit}':>26}  {target:<10} {verdict}")
def frame(s, shadow=0, drag=0):
    return runs.get(f"BM_Frame/screen:{s}/shadow:{shadow}/drag:{drag}/manual_time")
if frame(1):
    check("frame / warm limit, 480x800@192 (aim 1.5)", frame(1)["frame/limit"], 2.0, shown=ranged(frame(1), "frame/limit"))
if frame(0):
    check("frame / warm limit, 240x320@96", frame(0)["frame/limit"], 3.0, shown=ranged(frame(0), "frame/limit"))
g = {s: runs.get(f"BM_GlideRealTime/screen:{s}/manual_time") for s in range(3)}
if g[2]:
    check("CPU of a glide step, 1080x1920@384 (ms)", g[2]["step_us"] / 1e3, 1.0, " ms",
          f'{g[2]["step_us"] / 1e3:.2f} ms ({g[2]["step_us_min"] / 1e3:.2f})')
if g[0]:
    check("CPU of a whole glide, 240x320 (% of a core)", g[0]["cpu_percent_min"], 1.0, " %",
          f'{g[0]["cpu_percent_min"]:.2f} % (median {g[0]["cpu_percent"]:.2f})')
    check("CPU of a glide step, 240x320, against a frame", g[0]["step/frame"], 2.0, "x",
          f'{g[0]["step_us"]:.0f} us / {g[0]["frame_us"]:.0f} us = {g[0]["step/frame"]:.2f}x')
    if wake:
        outside = g[0]["step_us"] - g[0]["paint_us"]
        check("  of the 240x320 step outside its paint (us)", outside, None,
              shown=f'{outside:.0f} us, bare wake cycle {wake["cycle_us"]:.0f} us')
if g[1]:
    check("CPU of a glide step, 480x800@192 (ms)", g[1]["step_us"] / 1e3, None, shown=f'{g[1]["step_us"] / 1e3:.2f} ms')
check("peak memory, headless tour, 1080x1920@384 (MB)", peak_mb[2], 40, " MB")
check("peak memory, headless tour, 480x800@192 (MB)", peak_mb[1], None)
check("peak memory, headless tour, 240x320@96 (MB)", peak_mb[0], 20, " MB")
for s, goal in ((0, 0.33), (1, 0.54)):
    worst = max((frame(s, sh, dr) for sh in (0, 1) for dr in (0, 1) if frame(s, sh, dr)),
                key=lambda b: b["frame/peer"], default=None)
    if worst:
        check(f"frame / cairo+pango, {screens[s]} (worst of four)", worst["frame/peer"], goal)
for kind in ("AtRest", "Dragged"):
    a, b = runs.get(f"BM_Paint{kind}/100"), runs.get(f"BM_Paint{kind}/1000000")
    if a and b:
        check(f"paint {kind.lower()}: 1,000,000 / 100 items", b["cpu_time"] / a["cpu_time"], 1.05)
if "BM_SendMessageOwnThread" in runs:
    check("SendMessageW, own thread (ns)", runs["BM_SendMessageOwnThread"]["cpu_time"], 30)
if "BM_PostMessageToGetMessage/real_time" in runs:
    check("PostMessageW -> GetMessageW (us)", runs["BM_PostMessageToGetMessage/real_time"]["real_time"] / 1e3, None)
if "BM_DrawTextTwoLineItem" in runs:
    t = runs["BM_DrawTextTwoLineItem"]
    check("DrawTextW of one item (us)", t["cpu_time"] / 1e3, None)
    check("DrawTextW: glyph cache hit rate", t["glyph_hit_rate"], None)
print("\ngoals")
print("\n".join("  " + r for r in rows))
PY
