#!/usr/bin/env python3
"""The renderer benchmark's driver: starts one worker per contestant, asks them for frames
in interleaved rounds (A B C ... A B C ...), and prints the table. Figures are measured here
and now; nothing is asserted about them."""

import argparse, json, os, shutil, statistics, subprocess, sys, tempfile, time

BUDGET_MS = 16.7

CONTESTANTS = [  # name, binary, argument
    ("ours: Renderer", "bench_renderer_ours", "renderer"),
    ("ours: nodes+Director", "bench_renderer_ours", "nodes"),
    ("GLES2 streamed (floor)", "bench_renderer_gles", "streamed"),
    ("GLES2 static (bound)", "bench_renderer_gles", "static"),
    ("SDL2 RenderCopyF", "bench_renderer_sdl", "copy"),
    ("SDL2 RenderGeometry", "bench_renderer_sdl", "geometry"),
    ("SFML sf::Sprite", "bench_renderer_sfml", "sprite"),
    ("SFML sf::VertexArray", "bench_renderer_sfml", "vertexarray"),
]
OURS, FLOOR = "ours: Renderer", "GLES2 streamed (floor)"

CASES = [  # label, workload, n
    ("W1 bunnies 1k", "bunnies", 1000),
    ("W1 bunnies 10k", "bunnies", 10000),
    ("W1 bunnies 30k", "bunnies", 30000),
    ("W2 particles alpha 10k", "particles-alpha", 10000),
    ("W2 particles alpha 50k", "particles-alpha", 50000),
    ("W2 particles alpha 100k", "particles-alpha", 100000),
    ("W2 particles additive 10k", "particles-add", 10000),
    ("W2 particles additive 50k", "particles-add", 50000),
    ("W2 particles additive 100k", "particles-add", 100000),
    ("W3 two textures interleaved 2k", "two-textures", 2000),
    ("W3 atlas 2k", "atlas", 2000),
    ("W4 stamps 200", "stamps", 200),
    ("W4 stamps 1000", "stamps", 1000),
]
BISECT = [("W1 bunnies", "bunnies", 10000), ("W2 particles alpha", "particles-alpha", 50000),
          ("W3 two textures interleaved", "two-textures", 2000), ("W4 stamps", "stamps", 1000)]


class Worker:
    def __init__(self, name, path, arg, env, cpus):
        self.name = name
        self.last_cpu = None
        self.proc = subprocess.Popen(["taskset", "-c", cpus, path, arg], env=env, text=True,
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL)
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError(f"{name}: worker did not start")
        self.info = json.loads(line)

    def run(self, workload, n, warm, frames):
        self.proc.stdin.write(f"run {workload} {n} {warm} {frames}\n")
        self.proc.stdin.flush()
        answer = json.loads(self.proc.stdout.readline())
        self.last_cpu = answer.get("cpu")
        return answer.get("ms")

    def hash(self, workload, n, frames):
        self.proc.stdin.write(f"hash {workload} {n} {frames}\n")
        self.proc.stdin.flush()
        return json.loads(self.proc.stdout.readline()).get("hash")

    def close(self):
        try:
            self.proc.stdin.write("quit\n")
            self.proc.stdin.close()
            self.proc.wait(timeout=20)
        except Exception:
            self.proc.kill()


def p95(values):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(0.95 * (len(ordered) - 1))))]


def fmt_ratio(values):
    if not values:
        return "-"
    return f"{statistics.median(values):.2f} ({min(values):.2f}-{max(values):.2f})"


def bisect(worker, workload, start, warm, frames):
    """The largest n whose median frame fits in the budget (within 5 %)."""
    def fits(n):
        return statistics.median(worker.run(workload, n, warm, frames)) <= BUDGET_MS
    lo, hi, n = 0, None, start
    for _ in range(12):  # bracket by doubling or halving
        if fits(n):
            lo = n
            if hi is not None:
                break
            n *= 2
            if n > 2_000_000:
                return f">{lo}"
        else:
            hi = n
            if lo:
                break
            n //= 2
            if n < 1:
                return "0"
    if hi is None:
        return f">{lo}"
    while hi - lo > max(1, lo // 20):
        mid = (lo + hi) // 2
        if fits(mid):
            lo = mid
        else:
            hi = mid
    return str(lo)


def stalls(bindir, env, cpus, warm_up):
    cache = tempfile.mkdtemp(prefix="mesa-cache-cold-")
    try:
        run_env = dict(env, MESA_SHADER_CACHE_DIR=cache)
        args = ["taskset", "-c", cpus, os.path.join(bindir, "bench_renderer_ours"), "stalls"]
        if warm_up:
            args.append("warm-up")
        out = subprocess.run(args, env=run_env, text=True, capture_output=True, timeout=300)
        return json.loads(out.stdout.strip().splitlines()[-1])
    finally:
        shutil.rmtree(cache, ignore_errors=True)


def run_setting(args, lp):
    first = args.first_cpu
    cpus = f"{first}-{first + lp}"  # the rasteriser threads plus the thread that submits
    cache = tempfile.mkdtemp(prefix="mesa-cache-")
    env = dict(os.environ, LP_NUM_THREADS=str(lp), MESA_SHADER_CACHE_DIR=cache,
               vblank_mode="0")
    contestants = [(n, os.path.join(args.bindir, b), a) for n, b, a in CONTESTANTS
                   if os.path.exists(os.path.join(args.bindir, b))]
    if args.before:  # an earlier build of ours, for before/after figures in the same run
        contestants.insert(1, ("ours before: Renderer", os.path.join(args.before, "bench_renderer_ours"), "renderer"))
    if args.only:
        contestants = [c for c in contestants if any(o in c[0] for o in args.only.split(","))
                       or c[0] in (OURS, FLOOR) or c[0].startswith("ours before")]
    cases = [c for c in CASES if not args.cases or any(k in c[0] for k in args.cases.split(","))]
    workers = {}
    try:
        for name, binary, arg in contestants:
            workers[name] = Worker(name, binary, arg, env, cpus)
        info = workers[OURS].info
        print(f"\n## LP_NUM_THREADS={lp}, taskset -c {cpus}, nproc={os.cpu_count()} "
              f"(nproc here: {subprocess.run(['taskset', '-c', cpus, 'nproc'], capture_output=True, text=True).stdout.strip()})")
        print(f"GL_RENDERER: {info['GL_RENDERER']}; GL_VERSION (ours, SDL, raw): "
              f"{info['GL_VERSION']}")
        for name, w in workers.items():
            if "SFML" in name:
                print(f"GL_VERSION (SFML, GLX): {w.info['GL_VERSION']}")
                break
        print(f"MESA_SHADER_CACHE_DIR: fresh ({cache}), warmed by one pass over every "
              f"workload in every contestant before measuring")
        # Warm every program, blend and texture of every workload in every contestant.
        for name, w in workers.items():
            for _, workload, _ in CASES:
                w.run(workload, 200, 3, 1)

        results = {}  # (case, contestant) -> list of (median, p95) per round
        cpu_results = {}  # the same for process CPU time
        started = time.time()
        for r in range(args.rounds):
            for label, workload, n in cases:
                order = list(workers.items())
                order = order[r % len(order):] + order[:r % len(order)]  # rotate the start
                for name, w in order:
                    ms = w.run(workload, n, args.warm, args.frames)
                    if ms:
                        results.setdefault((label, name), []).append(
                            (statistics.median(ms), p95(ms)))
                    if w.last_cpu:
                        cpu_results.setdefault((label, name), []).append(
                            (statistics.median(w.last_cpu), p95(w.last_cpu)))
        print(f"{args.rounds} interleaved rounds, {args.warm} warm-up + {args.frames} measured "
              f"frames per contestant per round, glFinish every frame "
              f"({time.time() - started:.0f} s)")
        print("median / p95: medians over the rounds of each round's frame-time median and p95 (ms);"
              "\nx ours, x floor: median (min-max) over the rounds of per-round ratios of medians"
              " (above 1: slower than ours / than the floor)")
        for table, suffix in ((results, ""), (cpu_results, " (cpu)")):
            if suffix and not table:
                continue
            if suffix:
                print("\nProcess CPU time per frame (the submitting thread and llvmpipe's threads; "
                      "steadier than wall time on a shared machine), the same way:")
            for label, _, _ in cases:
                print(f"\n{label}{suffix}")
                print(f"  {'contestant':24} {'median':>8} {'p95':>8}  {'x ours':>20}  {'x floor':>20}")
                base = table.get((label, OURS), [])
                floor = table.get((label, FLOOR), [])
                for name in workers:
                    rows = table.get((label, name))
                    if not rows:
                        print(f"  {name:24} {'n/a':>8}")
                        continue
                    med = statistics.median(x[0] for x in rows)
                    tail = statistics.median(x[1] for x in rows)
                    vs_ours = [a[0] / b[0] for a, b in zip(rows, base)]
                    vs_floor = [a[0] / b[0] for a, b in zip(rows, floor)]
                    print(f"  {name:24} {med:8.2f} {tail:8.2f}  {fmt_ratio(vs_ours):>20}  "
                          f"{fmt_ratio(vs_floor):>20}")
        if not args.no_bisect:
            print(f"\nLargest N within {BUDGET_MS} ms (median of {args.bisect_frames} frames, "
                  f"bisection to 5 %)")
            names = list(workers)
            print(f"  {'workload':30} " + " ".join(f"{n[:12]:>12}" for n in names))
            for label, workload, start in BISECT:
                if args.cases and not any(k in label for k in args.cases.split(",")):
                    continue
                cells = [bisect(workers[n], workload, start, 5, args.bisect_frames) for n in names]
                print(f"  {label:30} " + " ".join(f"{c:>12}" for c in cells))
            print("  columns: " + ", ".join(names))
    finally:
        for w in workers.values():
            w.close()
        shutil.rmtree(cache, ignore_errors=True)

    if not args.no_stalls:
        print("\nFirst-draw stalls of our programs (fresh shader cache; first frame vs the "
              "same frame warm, ms; hue_program's first draw compiles its variants by itself)")
        cold = stalls(args.bindir, env, cpus, False)
        warmed = stalls(args.bindir, env, cpus, True)
        print(f"  {'program, blend, target':58} {'no warm-up':>12} {'after warmUp()':>16}")
        for a, b in zip(cold["cases"], warmed["cases"]):
            print(f"  {a['name']:58} {a['firstMs'] - a['warmMs']:12.1f} "
                  f"{b['firstMs'] - b['warmMs']:16.1f}")
        print(f"  warmUp() itself: default program {warmed['warmUpDefaultMs']:.1f} ms (at start-up), "
              f"hue_program {warmed['warmUpHueMs']:.1f} ms (at its first draw, done by the GL backend)")


def paths(args):
    """Where llvmpipe's 8-bit linear shader ran: each contestant draws each case twice, with
    and without LP_PERF=no_rast_linear; the last frame's hash changes only where it ran."""
    cache = tempfile.mkdtemp(prefix="mesa-cache-")
    env = dict(os.environ, LP_NUM_THREADS="2", MESA_SHADER_CACHE_DIR=cache, vblank_mode="0")
    contestants = [(n, os.path.join(args.bindir, b), a) for n, b, a in CONTESTANTS
                   if os.path.exists(os.path.join(args.bindir, b))]
    cases = [c for c in CASES if not args.cases or any(k in c[0] for k in args.cases.split(","))]
    cells = {}
    try:
        for name, binary, arg in contestants:
            on = Worker(name, binary, arg, env, "0-2")
            off = Worker(name, binary, arg, dict(env, LP_PERF="no_rast_linear"), "0-2")
            try:
                for label, workload, n in cases:
                    a, b = on.hash(workload, n, 3), off.hash(workload, n, 3)
                    cells[(label, name)] = "-" if not a else ("linear" if a != b else "no")
            finally:
                on.close()
                off.close()
    finally:
        shutil.rmtree(cache, ignore_errors=True)
    names = [c[0] for c in contestants]
    print("\nLinear shader ran (the frame's hash changes with LP_PERF=no_rast_linear)\n")
    print("| case | " + " | ".join(names) + " |")
    print("|---" * (len(names) + 1) + "|")
    for label, _, _ in cases:
        print(f"| {label} | " + " | ".join(cells.get((label, n), "-") for n in names) + " |")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--bindir", required=True)
    parser.add_argument("--lp", default="2,4", help="LP_NUM_THREADS settings")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--warm", type=int, default=10)
    parser.add_argument("--frames", type=int, default=30)
    parser.add_argument("--bisect-frames", type=int, default=15)
    parser.add_argument("--cases", default="", help="comma-separated label filters")
    parser.add_argument("--only", default="", help="comma-separated contestant filters")
    parser.add_argument("--no-bisect", action="store_true")
    parser.add_argument("--first-cpu", type=int, default=0, help="first CPU of the taskset")
    parser.add_argument("--before", default="", help="bench dir of an earlier build of ours")
    parser.add_argument("--no-stalls", action="store_true")
    parser.add_argument("--paths", action="store_true",
                        help="only tell where llvmpipe's linear shader ran, per contestant")
    args = parser.parse_args()
    if args.paths:
        paths(args)
        return
    if args.rounds < 5 or args.frames < 30:
        print("note: fewer than 5 rounds or 30 frames: a quick look, not the table")
    for lp in [int(x) for x in args.lp.split(",")]:
        run_setting(args, lp)
        sys.stdout.flush()


if __name__ == "__main__":
    main()
