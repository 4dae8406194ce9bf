#!/usr/bin/env python3
"""Mutation fuzzing of whole runs: report, meta-commands and scripts together.

libFuzzer targets cannot run the template loop (it is one run per process),
so this loop mutates a report (default: examples/beispiel.cr) -- meta-command
lines in the units' orders, duplicated, deleted and damaged lines -- writes a
small random script beside it, and runs a sanitizer build of tavelin on both
(--restricted, --limit-runtime). A run that ends by a signal, a sanitizer
report or the time-out is kept in <out>/findings/run-<n>/ with its command.

    fuzz/mutate_run.py <tavelin> [seconds] [out-dir] [report]
"""
import os
import random
import shutil
import subprocess
import sys
import time

TOKENS = ("#if #while #call #sort #every #after #next #forever #tag #message #default #var "
          "#array #dict #return #break #continue #table #config #assert #error #warning "
          "#ifunit #ifregion { } : ( ) [ ] $a $b $i $($a) 1 0 -1 2147483647 -2147483648 "
          "'x' 'a;b' '' + - * / % == != < > && || ! UNIT REGION REPORT db SHIP BUILDING "
          "PARTEI THINGS RACES UNIT.Silber UNIT.name REGION.name REGION.EINHEIT[0] "
          "REPORT.MESSAGE[0].rendered db[0,0] unit[$a] match( change( substr( itoan( "
          "antoi( length( LocalUnit( xname( , GIB LERNE MACHE EINHEIT REGION").split()


ATOMS = ("$a $b $i 1 0 -1 2147483647 -2147483648 'x' 'a;b' '' 'HalloWelt' 2.5 UNIT.Silber "
         "UNIT.name UNIT.Anzahl UNIT.Nummer REGION.name REGION.x REGION.Bauern REPORT.Runde "
         "REPORT.MESSAGE[0].rendered REGION.EINHEIT[0].name REGION.MESSAGE[0].rendered "
         "db[0,0].name db[1,0,0].Bauern unit[$a].name partei[1].parteiname building[1].name "
         "SHIP.name BUILDING.name THINGS[0] RACES[0] $a[0] $a[$i] $b['k'] $($a) #ARG0 $RETURN "
         "TOOLVERSION BUILDNUMBER").split()
FUNCS = {"match": 2, "change": 3, "substr": 3, "itoan": 2, "antoi": 2, "length": 1,
         "LocalUnit": 1, "xname": 2, "before": 2, "after": 2, "crop": 2, "tolower": 1,
         "toupper": 1, "typeof": 1, "flatten": 1, "int": 1, "float": 1, "equals": 2,
         "isnothing": 1, "sqrt": 1, "abs": 1, "random": 0, "F": 1}
OPS = "+ - * / % == != < > <= >= && ||".split()


def expression(rng, depth=0):
    r = rng.random()
    if depth > 3 or r < 0.4:
        return rng.choice(ATOMS)
    if r < 0.6:
        return expression(rng, depth + 1) + rng.choice(OPS) + expression(rng, depth + 1)
    if r < 0.85:
        name = rng.choice(list(FUNCS))
        args = ",".join(expression(rng, depth + 1) for _ in range(FUNCS[name]))
        return name + "(" + args + ")"
    return rng.choice(["!", "-", "("]) + expression(rng, depth + 1) + (")" if r > 0.95 else "")


def block(rng, depth):
    return "{ " + " : ".join(statement(rng, depth + 1) for _ in range(rng.randint(1, 3))) + " }"


def statement(rng, depth=0):
    r = rng.randrange(16)
    e = expression(rng)
    if depth > 2:
        r = rng.choice([0, 1, 2])
    return [
        lambda: "$a=" + e,
        lambda: "#message " + e,
        lambda: "GIB " + e + " 1 Silber",
        lambda: "#if " + e + " " + block(rng, depth) + (" else " + block(rng, depth) if rng.random() < .3 else ""),
        lambda: "#while " + e + " " + block(rng, depth),
        lambda: "#var $i=" + e,
        lambda: "#array $a",
        lambda: "#dict $b",
        lambda: "#sort $a",
        lambda: "#every 2 $i " + block(rng, depth),
        lambda: "#after $i " + block(rng, depth),
        lambda: "#tag EINHEIT Foo " + e,
        lambda: "#call P " + e,
        lambda: "#default",
        lambda: "#table",
        lambda: " ".join(rng.choice(TOKENS) for _ in range(rng.randint(1, 12))),
    ][r]()


def script_text(rng):
    return " : ".join(statement(rng) for _ in range(rng.randint(1, 4)))


def mutate_report(rng, lines):
    lines = list(lines)
    for _ in range(rng.randint(1, 8)):
        kind = rng.randrange(6)
        i = rng.randrange(len(lines))
        if kind == 0:  # a meta-command as an order
            lines.insert(i, b'"// ' + script_text(rng).encode() + b'"')
        elif kind == 1:
            lines.insert(i, b'"@// ' + script_text(rng).encode() + b'"')
        elif kind == 2:
            del lines[i]
        elif kind == 3:
            lines.insert(i, lines[rng.randrange(len(lines))])
        elif kind == 4 and lines[i]:
            b = bytearray(lines[i])
            b[rng.randrange(len(b))] = rng.randrange(256)
            lines[i] = bytes(b)
        else:
            lines[i] = lines[i] + rng.choice([b"0", b"9999999999", b"-", b";", b'"', b"\\"])
    return b"\n".join(lines) + b"\n"


def script_file(rng):
    body = "\n".join(script_text(rng) for _ in range(rng.randint(1, 6)))
    hook = rng.choice(["OnInit", "OnRegion", "OnUnit", "EndUnit", "EndRegion", "OnExit",
                       "OnBuilding", "OnShip"])
    extra = "#func F $x\n{\n#return %s\n}\n#proc P $x\n{\n%s\n}\n" % (
        expression(rng), script_text(rng))
    return extra + "#proc %s\n{\n%s\n}\n" % (hook, body)


def main():
    tavelin = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 600
    out = sys.argv[3] if len(sys.argv) > 3 else "/tmp/fuzz/runfuzz"
    base = sys.argv[4] if len(sys.argv) > 4 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "examples", "beispiel.cr")
    lines = open(base, "rb").read().split(b"\n")
    os.makedirs(os.path.join(out, "findings"), exist_ok=True)
    env = dict(os.environ, ASAN_OPTIONS="exitcode=99:detect_leaks=1",
               UBSAN_OPTIONS="exitcode=98:print_stacktrace=1")
    rng = random.Random(int(os.environ.get("SEED", "1")))
    end = time.time() + seconds
    runs = kept = 0
    while time.time() < end:
        runs += 1
        work = os.path.join(out, "work")
        os.makedirs(work, exist_ok=True)
        open(os.path.join(work, "r.cr"), "wb").write(mutate_report(rng, lines))
        open(os.path.join(work, "s.tav"), "w", encoding="latin-1").write(script_file(rng))
        args = [tavelin, "-q", "--restricted", "--limit-runtime", "3", "-i", "s.tav"]
        args += rng.choice([[], ["-fr"], ["-cr", os.path.join(work, "out.cr")],
                            ["-map", os.path.join(work, "map.cr")], ["-wall"]])
        args.append("r.cr")
        try:
            p = subprocess.run(args, cwd=work, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, timeout=30)
            rc, err = p.returncode, p.stderr
        except subprocess.TimeoutExpired as e:
            rc, err = "timeout", e.stderr or b""
        if rc not in (0, 1) or b"runtime error" in err or b"Sanitizer" in err:
            kept += 1
            keep = os.path.join(out, "findings", "run-%d" % runs)
            shutil.copytree(work, keep, dirs_exist_ok=True)
            open(os.path.join(keep, "command"), "w").write(" ".join(args) + "\nrc=%s\n" % rc)
            open(os.path.join(keep, "stderr"), "wb").write(err)
        if runs % 100 == 0:
            print("runs %d kept %d" % (runs, kept), flush=True)
    print("runs %d kept %d" % (runs, kept))


if __name__ == "__main__":
    main()
