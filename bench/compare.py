#!/usr/bin/env python3
"""Runs the INI benchmark side by side with Python's configparser.

Two files: a real server GameUserSettings.ini, parsed and written many times,
and a generated 20 MiB file of 2,000 sections made of the real files' entries.
Each side parses and writes the same text in memory, timed in CPU seconds of
its own process (the machine may be shared); memory is measured in a fresh
process per side as the growth of peak RSS over one read, parse and write.
"""
import argparse
import configparser
import io
import json
import pathlib
import subprocess
import sys
import time

REPO = pathlib.Path(__file__).resolve().parent.parent
FIXTURES = [REPO.parent / "shared" / "fixtures" / "ini", REPO / "fuzz" / "corpus"]
LARGE_SIZE = 20 * 1024 * 1024
LARGE_SECTIONS = 2000


def fixture(name):
    for folder in FIXTURES:
        for candidate in (folder / name, folder / ("real-" + name)):
            if candidate.exists():
                return candidate
    sys.exit(f"missing fixture {name}")


def entry_lines():
    lines = []
    for name in ("server-with-mods.ini", "server-minimal.ini", "server-crlf.ini"):
        for line in fixture(name).read_text(encoding="utf-8").splitlines():
            if "=" in line and not line.startswith((";", "#", "[")):
                lines.append(line)
    return lines


def generate_large(path):
    """2,000 sections of real entries, keys made unique within each section."""
    lines = entry_lines()
    per_section = LARGE_SIZE // LARGE_SECTIONS
    parts = []
    for section in range(LARGE_SECTIONS):
        body = [f"[Section{section:04d}]\n"]
        size = len(body[0])
        position = (section * 37) % len(lines)
        count = 0
        while size < per_section:
            key, value = lines[position].split("=", 1)
            line = f"{key}_{count}={value}\n"
            body.append(line)
            size += len(line.encode("utf-8"))
            position = (position + 1) % len(lines)
            count += 1
        parts.append("".join(body))
    path.write_text("".join(parts), encoding="utf-8")


def status_bytes(field):
    for line in pathlib.Path("/proc/self/status").read_text().splitlines():
        if line.startswith(field + ":"):
            return int(line.split()[1]) * 1024
    return -1


def new_parser():
    parser = configparser.ConfigParser(strict=False, interpolation=None)
    parser.optionxform = str  # keep the keys' case, as the INI document does
    return parser


def configparser_speed(path, iterations):
    text = pathlib.Path(path).read_text(encoding="utf-8")
    parsing = writing = 0.0
    for _ in range(iterations):
        start = time.process_time()
        parser = new_parser()
        parser.read_string(text)
        parsed = time.process_time()
        out = io.StringIO()
        parser.write(out)
        out.getvalue()
        writing += time.process_time() - parsed
        parsing += parsed - start
    return {"bytes": len(text.encode("utf-8")), "iterations": iterations,
            "parse_seconds": parsing, "write_seconds": writing}


def configparser_memory(path):
    baseline = status_bytes("VmRSS")
    text = pathlib.Path(path).read_text(encoding="utf-8")
    parser = new_parser()
    parser.read_string(text)
    out = io.StringIO()
    parser.write(out)
    written = out.getvalue()
    return {"bytes": len(text.encode("utf-8")), "peak_bytes": status_bytes("VmHWM") - baseline,
            "written_bytes": len(written)}


def run_json(command):
    return json.loads(subprocess.run(command, check=True, capture_output=True, text=True).stdout)


def throughput(result, phase):
    return result["bytes"] * result["iterations"] / result[phase] / 1e6


def main():
    options = argparse.ArgumentParser(description=__doc__)
    options.add_argument("--bench", help="path of the ini_bench executable")
    options.add_argument("--work", default="build/bench/work", help="folder for the generated file")
    options.add_argument("--configparser-speed", nargs=2, metavar=("FILE", "ITERATIONS"), help=argparse.SUPPRESS)
    options.add_argument("--configparser-memory", metavar="FILE", help=argparse.SUPPRESS)
    args = options.parse_args()
    if args.configparser_speed:
        print(json.dumps(configparser_speed(args.configparser_speed[0], int(args.configparser_speed[1]))))
        return
    if args.configparser_memory:
        print(json.dumps(configparser_memory(args.configparser_memory)))
        return
    if not args.bench:
        options.error("--bench is required")

    work = pathlib.Path(args.work)
    work.mkdir(parents=True, exist_ok=True)
    large = work / "large-2000-sections.ini"
    if not large.exists() or large.stat().st_size < LARGE_SIZE:
        generate_large(large)

    me = [sys.executable, __file__]
    cases = [("real server file", fixture("server-with-mods.ini"), 4000, 200),
             ("20 MiB, 2,000 sections", large, 10, 2)]
    print(f"{'file':<24} {'phase':<6} {'harbrix MB/s':>13} {'configparser MB/s':>18} {'ratio':>7}")
    for name, path, ours_iterations, theirs_iterations in cases:
        ours = run_json([args.bench, "speed", str(path), str(ours_iterations)])
        theirs = run_json(me + ["--configparser-speed", str(path), str(theirs_iterations)])
        for phase, label in (("parse_seconds", "parse"), ("write_seconds", "write")):
            a, b = throughput(ours, phase), throughput(theirs, phase)
            print(f"{name:<24} {label:<6} {a:>13.1f} {b:>18.1f} {a / b:>6.1f}x")
        both = lambda r: r["bytes"] * r["iterations"] / (r["parse_seconds"] + r["write_seconds"]) / 1e6
        a, b = both(ours), both(theirs)
        print(f"{name:<24} {'both':<6} {a:>13.1f} {b:>18.1f} {a / b:>6.1f}x")

    ours = run_json([args.bench, "memory", str(large)])
    theirs = run_json(me + ["--configparser-memory", str(large)])
    size = ours["bytes"]
    print(f"\npeak memory for one read + parse + write of the {size / 2**20:.1f} MiB file "
          "(growth of peak RSS, input and output text included):")
    print(f"  harbrix      {ours['peak_bytes'] / 2**20:8.1f} MiB = {ours['peak_bytes'] / size:.2f} x file size")
    print(f"  configparser {theirs['peak_bytes'] / 2**20:8.1f} MiB = {theirs['peak_bytes'] / size:.2f} x file size")


if __name__ == "__main__":
    main()
