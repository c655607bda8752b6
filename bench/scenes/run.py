#!/usr/bin/env python3
"""The scene benchmark: plays the end-to-end walkthrough scripts through the runner with
--frame-stats, in each mode asked for, and prints per scene the median and p99 frame, per
scene change the worst frame against the larger median of the two scenes, the run's speed
against real time and its memory against the textures it holds. Figures only; nothing is
asserted."""

import argparse, csv, glob, os, re, shutil, statistics, subprocess, sys, tempfile, time

FRAME = 1 / 60
BUDGET_MS = 16.7
# A scene change: from two frames before the new scene enters (where it is built) to the end
# of the longest fade.
CHANGE_BEFORE, CHANGE_AFTER = 2, 120

MODES = {  # name: (runner arguments, environment)
    "nodraw": (["--headless"], {}),
    "gl": (["--headless", "--draw", "--window", "768x1024"], {}),
    "window": (["--window", "576x768"], {}),
    "window768": (["--window", "768x1024"], {}),
    "window2x": (["--window", "1536x2048"], {}),
}


def pct(values, p):
    s = sorted(values)
    return s[min(len(s) - 1, int(round(p / 100 * (len(s) - 1))))] if s else 0.0


def play(runner, script, mode, cpus, workdir):
    args, env_extra = MODES[mode]
    stats = os.path.join(workdir, "frames.csv")
    data = os.path.join(workdir, "data")
    shutil.rmtree(data, ignore_errors=True)
    env = dict(os.environ, **env_extra)
    # A line "# runner: ARGS" adds runner options (the spa's --start).
    with open(script) as f:
        extra = [w for line in f if line.startswith("# runner:") for w in line.split()[2:]]
    cmd = [runner, *args, *extra, "--script", script, "--data", data,
           "--album", os.path.join(workdir, "album"), "--frame-stats", stats]
    if cpus:
        cmd = ["taskset", "-c", cpus, *cmd]
    start = time.monotonic()
    subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   check=False)
    wall = time.monotonic() - start
    with open(stats) as f:
        rows = list(csv.DictReader(f))
    for r in rows:
        for k in r:
            if k != "scene":
                r[k] = float(r[k])
        # Input handling (a tap) is counted in the frame after it, and the window's buffer
        # swap (where the rasteriser's work is waited for) in the frame it shows; older
        # runners have neither.
        r["engine_ms"] = r["update_ms"] + r["draw_ms"] + r.get("input_ms", 0.0)
        r["frame_ms"] = r["engine_ms"] + r.get("present_ms", 0.0)
    return rows, wall


def driver_floor(runner, mode, cpus):
    """Peak RSS in kB of bench_gl_floor (one shader, one quad) on the mode's surface, or None
    where the mode does not draw or the floor program was not built."""
    args, env_extra = MODES[mode]
    if "--window" not in args or (args[0] == "--headless" and "--draw" not in args):
        return None
    exe = os.path.join(os.path.dirname(os.path.dirname(runner)), "bench", "bench_gl_floor")
    if not os.path.exists(exe):
        return None
    kind = "headless" if "--headless" in args else "window"
    cmd = [exe, kind, args[args.index("--window") + 1]]
    if cpus:
        cmd = ["taskset", "-c", cpus, *cmd]
    done = subprocess.run(cmd, env=dict(os.environ, **env_extra), capture_output=True, text=True,
                          check=False)
    m = re.search(r"floor: peak_rss_kb=(\d+)", done.stdout)
    return int(m.group(1)) if m else None


def report(mode, runs, floor_kb=None):
    print(f"\n## {mode}\n")
    per_scene, engine = {}, {}
    for rows, _ in runs:
        for r in rows:
            per_scene.setdefault(r["scene"], []).append(r["frame_ms"])
            engine.setdefault(r["scene"], []).append(r["engine_ms"])
    medians = {s: statistics.median(v) for s, v in per_scene.items()}
    # The frame counts the swap where there is one; "engine thread" is the frame without it.
    print("| scene | frames | median ms | p99 ms | max ms | engine thread median / p99 ms |")
    print("|---|---:|---:|---:|---:|---:|")
    for s, v in per_scene.items():
        e = engine[s]
        print(f"| {s} | {len(v)} | {medians[s]:.2f} | {pct(v, 99):.2f} | {max(v):.2f} | "
              f"{statistics.median(e):.2f} / {pct(e, 99):.2f} |")

    changes = {}
    for rows, _ in runs:
        for i in range(1, len(rows)):
            a, b = rows[i - 1]["scene"], rows[i]["scene"]
            if a == b or a == "":
                continue
            window = rows[max(0, i - CHANGE_BEFORE): i + CHANGE_AFTER]
            worst = max(window, key=lambda r: r["frame_ms"])
            key = (a, b)
            if key not in changes or worst["frame_ms"] > changes[key][0]["frame_ms"]:
                changes[key] = (worst, max(medians[a], medians[b]))
    print("\n| scene change | worst ms | at t | larger median ms | ratio | decoded then |")
    print("|---|---:|---:|---:|---:|---:|")
    over = 0
    for (a, b), (worst, med) in changes.items():
        ratio = worst["frame_ms"] / med if med > 0 else float("inf")
        over += ratio > 2
        print(f"| {a} → {b} | {worst['frame_ms']:.2f} | {worst['t']:.2f} | {med:.2f} | "
              f"{ratio:.1f}× | {int(worst['decoded'])} |")
    print(f"\nscene changes over 2×: {over} of {len(changes)}")

    # Every frame over the budget, the cold start's first three aside, with where its time went.
    long = [(r, i) for rows, _ in runs for i, r in enumerate(rows)
            if i >= 3 and r["frame_ms"] > BUDGET_MS]
    print(f"\nframes over {BUDGET_MS} ms: {len(long)}")
    if long:
        print("\n| scene | t | frame ms | input | update | draw | present | CPU of the three "
              "| decoded / uploaded | draw calls | filled Mpx |")
        print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for r, i in long:
        cpu = r.get("input_cpu_ms", 0.0) + r["update_cpu_ms"] + r["draw_cpu_ms"]
        print(f"| {r['scene']} | {r['t']:.2f} | {r['frame_ms']:.1f} | {r.get('input_ms', 0.0):.1f} "
              f"| {r['update_ms']:.1f} | {r['draw_ms']:.1f} | {r.get('present_ms', 0.0):.1f} "
              f"| {cpu:.1f} | {int(r['decoded'])} / {int(r['uploaded'])} | {int(r['draw_calls'])} "
              f"| {r.get('filled_px', r['pixels']) / 1e6:.2f} |")

    game = sum(rows[-1]["t"] for rows, _ in runs if rows)
    loop = sum(sum(r["frame_ms"] for r in rows) for rows, _ in runs) / 1e3
    wall = sum(w for _, w in runs)
    decoded = sum(sum(r["decoded"] for r in rows) for rows, _ in runs)
    decode_ms = sum(sum(r["decode_ms"] for r in rows) for rows, _ in runs)
    print(f"\ngame time {game:.1f} s; frame loop {loop * 1e3:.0f} ms = {game / loop:.0f}× real "
          f"time; whole processes {wall:.2f} s = {game / wall:.0f}×; pictures decoded on the "
          f"engine thread {decoded:.0f} in {decode_ms:.0f} ms")
    peaks = []
    for rows, _ in runs:
        peak = max(rows, key=lambda r: r["rss_kb"])
        peaks.append((peak["rss_kb"], peak["texture_kb"], peak["scene"], peak, rows[0]))
    rss, tex, scene, peak, first = max(peaks, key=lambda p: p[0])
    print(f"peak RSS {rss / 1024:.0f} MB in {scene}, textures held then {tex / 1024:.0f} MB "
          f"({rss / max(tex, 1):.1f}×)")
    if floor_kb:
        print(f"  the driver's floor (one shader, one quad, this surface) {floor_kb / 1024:.0f} MB; "
              f"peak minus floor {(rss - floor_kb) / 1024:.0f} MB = "
              f"{(rss - floor_kb) / max(tex, 1):.2f}× the textures held")
    if "rss_anon_kb" in peak:
        # File-backed is library code (LLVM and the GL driver's most of it); the textures'
        # copies in the driver are anonymous.
        mb = lambda kb: f"{kb / 1024:.0f}"
        print(f"  at the peak: file-backed {mb(peak['rss_file_kb'])} MB, anonymous "
              f"{mb(peak['rss_anon_kb'])} MB (textures {mb(tex)}, the rest "
              f"{mb(peak['rss_anon_kb'] - tex)}); at the first frame: RSS {mb(first['rss_kb'])}"
              f" MB, file-backed {mb(first['rss_file_kb'])}, anonymous "
              f"{mb(first['rss_anon_kb'])} (textures {mb(first['texture_kb'])})")


def round_trip_script(path, trips):
    """Launch, the selection screen's page 2, then `trips` times: the make-up tile, and home
    (times as in tests/game/face/makeup_walkthrough.txt)."""
    lines = ["6.5 tap 269 300.8", "11.0 tap 690 530.4"]
    t = 11.5
    for _ in range(trips):
        lines += [f"{t:.1f} tap 203 692.8", f"{t + 6:.1f} tap 68 916.8"]
        t += 10
    lines.append(f"{t:.1f} quit")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def report_round_trips(mode, rows, trips):
    # Resident memory each time the selection screen is back, from the first return on.
    back = [r for i, r in enumerate(rows[1:], 1)
            if r["scene"] == "Level_Screen" and rows[i - 1]["scene"] != "Level_Screen"]
    back = back[1:]
    if len(back) < 2:
        print(f"\n## {mode}: round trips did not come back to the selection screen")
        return
    first, last = back[0], back[-1]
    peak = max(rows, key=lambda r: r["rss_kb"])
    print(f"\n## {mode}: {len(back)} of {trips} round trips selection → make-up → selection\n")
    print(f"RSS at the first return {first['rss_kb'] / 1024:.0f} MB, at the last "
          f"{last['rss_kb'] / 1024:.0f} MB ({(last['rss_kb'] - first['rss_kb']) / 1024:+.1f} MB); "
          f"textures held {first['texture_kb'] / 1024:.0f} → {last['texture_kb'] / 1024:.0f} MB; "
          f"peak RSS {peak['rss_kb'] / 1024:.0f} MB")
    if "rss_anon_kb" in first:
        print(f"anonymous at the first return {first['rss_anon_kb'] / 1024:.1f} MB, at the last "
              f"{last['rss_anon_kb'] / 1024:.1f} MB; file-backed "
              f"{first['rss_file_kb'] / 1024:.1f} → {last['rss_file_kb'] / 1024:.1f} MB")
    # Whether it still grows at the end or has settled: the RSS at each quarter of the trips.
    marks = sorted({0, *(len(back) * q // 4 - 1 for q in (1, 2, 3, 4))} - {-1})
    print("RSS at returns " + ", ".join(f"{i + 1}: {back[i]['rss_kb'] / 1024:.1f} MB" for i in marks))


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--runner", default=os.path.join(root, "build/release/desktop/lumisette"))
    ap.add_argument("--modes", default="nodraw,gl")
    ap.add_argument("--cpus", default="", help="taskset CPU list, e.g. 2-4")
    ap.add_argument("--scripts", nargs="*",
                    default=sorted(glob.glob(os.path.join(root, "tests/game/*/*_walkthrough.txt"))))
    ap.add_argument("--keep", help="directory to keep the frame CSVs in")
    ap.add_argument("--round-trips", type=int, default=0,
                    help="instead of the walkthroughs: N trips selection → make-up → selection")
    opts = ap.parse_args()
    with tempfile.TemporaryDirectory() as work:
        if opts.round_trips:
            script = os.path.join(work, "round-trips.txt")
            round_trip_script(script, opts.round_trips)
            for mode in opts.modes.split(","):
                rows, _ = play(opts.runner, script, mode, opts.cpus, work)
                report_round_trips(mode, rows, opts.round_trips)
                if opts.keep:
                    os.makedirs(opts.keep, exist_ok=True)
                    shutil.copy(os.path.join(work, "frames.csv"),
                                os.path.join(opts.keep, f"round-trips.{mode}.csv"))
            return
        for mode in opts.modes.split(","):
            runs = []
            for script in opts.scripts:
                rows, wall = play(opts.runner, script, mode, opts.cpus, work)
                runs.append((rows, wall))
                if opts.keep:
                    os.makedirs(opts.keep, exist_ok=True)
                    name = os.path.basename(script).replace(".txt", f".{mode}.csv")
                    shutil.copy(os.path.join(work, "frames.csv"), os.path.join(opts.keep, name))
            report(mode, runs, driver_floor(opts.runner, mode, opts.cpus))


if __name__ == "__main__":
    main()
