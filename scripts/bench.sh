#!/usr/bin/env bash
# Builds the Release configuration into build-perf and runs the benchmark suite, then prints
# every figure and ratio beside its target, and the program's peak memory over a headless
# replay of its tour. Each benchmark runs three times and the quickest counts. Times are taken side by side in one run: on a shared machine the ratios
# hold where absolute times drift.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-perf"
"$root/scripts/deps.sh" test
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSWIPELIST_WERROR=OFF >/dev/null
cmake --build "$build" -j"${BENCH_JOBS:-8}" --target swipelist_bench navuro >/dev/null

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$build/bench/swipelist_bench" --benchmark_out="$out/bench.json" --benchmark_out_format=json \
    --benchmark_min_time="${BENCH_MIN_TIME:-0.5}" --benchmark_repetitions="${BENCH_REPETITIONS:-3}" \
    --benchmark_report_aggregates_only=false "$@"

# The tour, written out of the program's source, replayed headless without a recording.
sed -n '/R"(/,/)";/p' "$root/app/tour.cpp" | sed '1s/.*R"(//; $d' >"$out/tour.txt"
/usr/bin/time -v "$build/app/navuro" --replay "$out/tour.txt" 2>"$out/time.txt" >/dev/null
peak_kb="$(awk -F': ' '/Maximum resident set size/ {print $2}' "$out/time.txt")"

python3 - "$out/bench.json" "$peak_kb" <<'PY'
import json, sys
# Of each benchmark's repetitions the quickest is kept, with its counters: a load spike from
# another process on the machine only ever slows a repetition down.
runs = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") == "aggregate":
        continue
    name = b.get("run_name", b["name"])
    if name not in runs or b["real_time"] < runs[name]["real_time"]:
        runs[name] = b
peak_mb = int(sys.argv[2]) / 1024
screens = {0: "240x320@96", 1: "480x800@192", 2: "1080x1920@384"}
rows = []
def check(label, value, limit, unit=""):
    verdict = "" if limit is None else ("met" if value <= limit else "MISSED")
    target = "" if limit is None else f"<= {limit}{unit}"
    rows.append(f"{label:<44} {value:>10.3f}{unit:<3} {target:<10} {verdict}")
print("\nframe (us), limit (us), peer (us), frame/limit, frame/peer")
for name, b in runs.items():
    if not name.startswith("BM_Frame/"):
        continue
    parts = dict(p.split(":") for p in name.split("/")[1:4])
    what = f'{screens[int(parts["screen"])]} {"shadow" if parts["shadow"] == "1" else "plain"} {"dragging" if parts["drag"] == "1" else "at rest"}'
    print(f'  {what:<36} {b["frame_us"]:8.1f} {b["limit_us"]:8.1f} {b["peer_us"]:8.1f} {b["frame/limit"]:6.2f} {b["frame/peer"]:6.2f}')
for shadow in (0, 1):
    for drag in (0, 1):
        key = f"BM_Frame/screen:1/shadow:{shadow}/drag:{drag}/manual_time"
        tag = f'{"shadow" if shadow else "plain"} {"dragging" if drag else "at rest"}'
        if key in runs:
            check(f"frame/limit 480x800 {tag}", runs[key]["frame/limit"], 2)
            check(f"frame/peer 480x800 {tag}", runs[key]["frame/peer"], 0.7)
        key0 = f"BM_Frame/screen:0/shadow:{shadow}/drag:{drag}/manual_time"
        if key0 in runs:
            check(f"frame/peer 240x320 {tag}", runs[key0]["frame/peer"], 0.5)
for kind in ("AtRest", "Dragged"):
    a, b = runs.get(f"BM_Paint{kind}/100"), runs.get(f"BM_Paint{kind}/1000000")
    if a and b:
        check(f"paint {kind.lower()}: 1,000,000 / 100 items", b["cpu_time"] / a["cpu_time"], 1.05)
if "BM_SendMessageOwnThread" in runs:
    check("SendMessageW, own thread (ns)", runs["BM_SendMessageOwnThread"]["cpu_time"], 30)
if "BM_PostMessageToGetMessage/real_time" in runs:
    check("PostMessageW -> GetMessageW (us)", runs["BM_PostMessageToGetMessage/real_time"]["real_time"] / 1e3, None)
g = next((b for n, b in runs.items() if n.startswith("BM_GlideRealTime")), None)
if g:
    check("glide of 201 steps: % of one core", g["cpu_percent"], 2)
    check("glide: glyph cache hit rate", g["glyph_hit_rate"], None)
if "BM_DrawTextTwoLineItem" in runs:
    t = runs["BM_DrawTextTwoLineItem"]
    check("DrawTextW of one item (us)", t["cpu_time"] / 1e3, None)
    check("DrawTextW: glyph cache hit rate", t["glyph_hit_rate"], None)
check("peak memory, headless tour (MB)", peak_mb, 40)
print("\ntargets")
print("\n".join("  " + r for r in rows))
PY
