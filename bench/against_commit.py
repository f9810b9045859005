#!/usr/bin/env python3
"""Runs the console and game settings benchmarks against an earlier commit, in one run.

The commit is exported with `git archive` into build/anchor-<commit>/source and its
benchmarks are built there in Release, beside the current ones in build/bench. The two
builds then run alternately, round after round, so that a busy machine weighs on both
alike, and the medians are printed with their ratio:
- the console: 64 MiB in 64 KiB writes (`console_bench large`), throughput and worst stall;
- the game settings screen: creation to the form laid out and painted at 10,000 keys.

Both commits' benchmarks take the same arguments; the anchor's game settings bench reads
its fixtures from ../shared beside its source, which is linked to this checkout's.
"""
import argparse
import os
import pathlib
import re
import shutil
import statistics
import subprocess
import sys

REPO = pathlib.Path(__file__).resolve().parent.parent
TARGETS = ["console_bench", "game_settings_bench"]
CONSOLE = re.compile(r"^large .*?([\d.]+) MiB/s .*worst stall\s+([\d.]+) ms", re.MULTILINE)
FORM = re.compile(r"^10,000 keys: creation to form laid out and painted\s+median\s+([\d.]+) ms", re.MULTILINE)


def run(command, **options):
    print("+", " ".join(str(part) for part in command), flush=True)
    subprocess.run(command, check=True, **options)


def build(source, binary):
    configure = ["cmake", "-S", source, "-B", binary, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                 "-DHARBRIX_BUILD_BENCH=ON"]
    # The earlier commit may predate the build's own ccache option.
    if shutil.which("ccache"):
        configure.append("-DCMAKE_CXX_COMPILER_LAUNCHER=ccache")
    run(configure, stdout=subprocess.DEVNULL)
    run(["cmake", "--build", binary, "--target", *TARGETS])


def export(commit, anchor):
    """The commit's tree in anchor/source, once; a tree left half-written is made again."""
    source = anchor / "source"
    done = anchor / "exported"
    if not done.exists() or done.read_text().strip() != commit:
        shutil.rmtree(source, ignore_errors=True)
        source.mkdir(parents=True)
        archive = subprocess.Popen(["git", "-C", REPO, "archive", commit], stdout=subprocess.PIPE)
        run(["tar", "-x", "-C", source], stdin=archive.stdout)
        if archive.wait() != 0:
            sys.exit(f"git archive {commit} failed")
        done.write_text(commit + "\n")
    shared = anchor / "shared"
    if not shared.exists():
        shared.symlink_to((REPO.parent / "shared").resolve())
    return source


def bench_output(executable, *arguments):
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    return subprocess.run([executable, *arguments], check=True, capture_output=True, text=True,
                          env=environment).stdout


def measure(binary):
    console = CONSOLE.search(bench_output(binary / "bench" / "console_bench", "large"))
    form = FORM.search(bench_output(binary / "bench" / "game_settings_bench"))
    if not console or not form:
        sys.exit(f"unexpected output from the benchmarks in {binary}")
    return {"throughput": float(console.group(1)), "stall": float(console.group(2)),
            "form": float(form.group(1))}


def main():
    options = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    options.add_argument("--commit", default="469c95d", help="the commit to compare against")
    options.add_argument("--rounds", type=int, default=7, help="runs of each build, alternating")
    options.add_argument("--skip-build", action="store_true", help="run the builds made before")
    args = options.parse_args()

    commit = subprocess.run(["git", "-C", REPO, "rev-parse", "--short", args.commit], check=True,
                            capture_output=True, text=True).stdout.strip()
    anchor = REPO / "build" / f"anchor-{commit}"
    builds = {commit: anchor / "build", "current": REPO / "build" / "bench"}
    if not args.skip_build:
        build(export(commit, anchor), builds[commit])
        build(REPO, builds["current"])

    samples = {name: [] for name in builds}
    for round_number in range(1, args.rounds + 1):
        for name, binary in builds.items():
            result = measure(binary)
            samples[name].append(result)
            print(f"round {round_number} {name:>8}: {result['throughput']:7.1f} MiB/s, worst stall "
                  f"{result['stall']:5.1f} ms, form at 10,000 keys {result['form']:6.2f} ms", flush=True)

    median = {name: {field: statistics.median(r[field] for r in rounds) for field in rounds[0]}
              for name, rounds in samples.items()}
    worst_stall = {name: max(r["stall"] for r in rounds) for name, rounds in samples.items()}
    then, now = median[commit], median["current"]
    print(f"\nmedians of {args.rounds} runs each    {commit:>10} {'current':>10}   ratio")
    print(f"console 64 MiB, MiB/s          {then['throughput']:10.1f} {now['throughput']:10.1f}   "
          f"{now['throughput'] / then['throughput']:.2f}x (goal >= 0.90x)")
    print(f"console worst stall, ms        {then['stall']:10.1f} {now['stall']:10.1f}   "
          f"(worst of all runs: {worst_stall[commit]:.1f} / {worst_stall['current']:.1f}, goal <= 16)")
    print(f"form opening at 10,000 keys, ms {then['form']:9.2f} {now['form']:10.2f}   "
          f"{now['form'] / then['form']:.2f}x (goal <= 1.00x)")


if __name__ == "__main__":
    main()
