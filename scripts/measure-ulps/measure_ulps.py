#!/usr/bin/env python3
"""Worst-case error, in units of the last place of Extended, of two builds of the numeric routines
against mpmath (256 bits), over random arguments from a fixed seed: typically the routines of an
older commit and the current ones.

    W=$PWD; B=build/release
    INC="-Isrc/math -Isrc/foundation -isystem /usr/include/x86_64-linux-gnu/qt6/QtCore \
         -isystem /usr/include/x86_64-linux-gnu/qt6"
    g++ -O2 -std=c++20 $INC scripts/measure-ulps/UlpProbe.cpp -o /tmp/probe_new \
        $B/src/math/libqor_math.a $B/src/foundation/libqor_foundation.a -lQt6Core
    mkdir -p /tmp/old && for f in Routines.cpp Trigonometry.cpp Gamma.cpp Routines.h; do
        git show <commit>:src/math/Qor.Math.$f > /tmp/old/Qor.Math.$f; done
    g++ -O2 -std=c++20 -DOLD -I/tmp/old $INC scripts/measure-ulps/UlpProbe.cpp /tmp/old/*.cpp \
        -o /tmp/probe_old $B/src/foundation/libqor_foundation.a -lQt6Core
    python3 scripts/measure-ulps/measure_ulps.py [function...]

-DOLD builds the probe for the routines whose gamma functions took and returned double. Each line
gives the worst error of the old and the new build, the argument where it occurs and how many
arguments raised an error instead (a value beyond the range of the build).
"""
import random, subprocess, sys
import mpmath
from mpmath import mp, mpf
mp.prec = 256

def ext(x):
    with mp.workprec(64):
        return +mpf(x)

def bits(x):
    x = ext(x)
    if x == 0:
        return "0000:0000000000000000"
    sign = 0x8000 if x < 0 else 0
    m, e = mpmath.frexp(abs(x))  # x = m * 2^e, m in [0.5,1)
    mant = int(m * 2**64)
    exp = e - 1 + 16383
    if exp <= 0:  # denormal
        mant = int(abs(x) * mpf(2)**(16382 + 63))
        exp = 0
    return "%04x:%016x" % (sign | exp, mant)

def from_bits(s):
    se, m = s.split(":")
    se, m = int(se, 16), int(m, 16)
    sign = -1 if se & 0x8000 else 1
    e = se & 0x7fff
    if e == 0:
        return sign * mpf(m) * mpf(2)**(-16382 - 63)
    if e == 0x7fff:
        return mpf("inf") * sign
    return sign * mpf(m) * mpf(2)**(e - 16383 - 63)

def ulp(x):
    if x == 0:
        return mpf(2)**(-16445)
    m, e = mpmath.frexp(abs(x))
    return mpf(2)**max(e - 64, -16445)

rng = random.Random(28)
def logu(lo, hi, n, signed=False):
    out = []
    for _ in range(n):
        v = ext(mpf(10) ** mpf(rng.uniform(lo, hi)))
        if signed and rng.random() < 0.5:
            v = -v
        out.append(v)
    return out
def uni(lo, hi, n):
    return [ext(mpf(rng.uniform(lo, hi))) for _ in range(n)]

N = 2000
CASES = {
    "asin": (lambda x: mp.asin(x), uni(-1, 1, N) + logu(-20, 0, N // 2, True)),
    "acos": (lambda x: mp.acos(x), uni(-1, 1, N) + [ext(1 - mpf(10)**-rng.uniform(1, 18)) for _ in range(N // 2)]),
    "sinh": (mp.sinh, uni(-30, 30, N) + logu(-25, 0, N // 2, True) + uni(-11350, 11350, N // 4)),
    "cosh": (mp.cosh, uni(-30, 30, N) + uni(-11350, 11350, N // 4)),
    "tanh": (mp.tanh, uni(-30, 30, N) + logu(-25, 0, N // 2, True)),
    "asinh": (mp.asinh, uni(-30, 30, N) + logu(-25, 0, N // 2, True) + logu(0, 2400, N // 4, True)),
    "acosh": (mp.acosh, [ext(1 + mpf(10)**-rng.uniform(0, 18)) for _ in range(N // 2)] + logu(0, 2400, N // 2)),
    "atanh": (mp.atanh, uni(-1, 1, N) + logu(-25, 0, N // 2, True)),
    "gamma": (mp.gamma, uni(0.001, 170, N) + [ext(mpf(rng.uniform(-170, 0))) for _ in range(N // 2)]),
    "lgamma": (lambda x: mp.loggamma(x).real, uni(0.001, 1000, N) + logu(3, 300, N // 4)),
    "exp2": (lambda x: mpf(2)**x, uni(-1000, 1000, N) + uni(-16000, 16000, N // 4)),
}
# Powers: pairs. Integer exponents and real ones.
POW_INT = [(ext(mpf(rng.uniform(0.01, 100))), rng.randint(-300, 300)) for _ in range(N)] + \
          [(ext(mpf(rng.uniform(0.9, 1.1))), rng.randint(-100000, 100000)) for _ in range(N // 2)]
POW_REAL = [(ext(mpf(rng.uniform(0.01, 100))), ext(mpf(rng.uniform(-300, 300)))) for _ in range(N)]

def run(probe, lines):
    out = subprocess.run([probe], input="\n".join(lines) + "\n", capture_output=True, text=True).stdout.splitlines()
    assert len(out) == len(lines), (probe, len(out), len(lines))
    return out

def worst(probe, name, pairs):
    lines, refs = [], []
    for arg, ref, extra in pairs:
        lines.append(f"{name} {bits(arg)}" + (f" {extra}" if extra is not None else ""))
        refs.append(ref)
    w, where, errs = mpf(0), None, 0
    for line, ref, (arg, _, extra) in zip(run(probe, lines), refs, pairs):
        if line == "error":
            errs += 1
            continue
        r = from_bits(line)
        if abs(ref) > mpf(2)**16384:
            errs += 1
            continue
        e = abs(r - ref) / ulp(ext(ref))
        if e > w:
            w, where = e, (arg, extra)
    return w, where, errs

def report(name, pairs, old_name=None):
    res = []
    for probe, n in (("/tmp/probe_old", old_name or name), ("/tmp/probe_new", name)):
        w, where, errs = worst(probe, n, pairs)
        arg = mpmath.nstr(where[0], 12) if where else "-"
        res.append(f"{mpmath.nstr(w, 4)} ulp (at {arg}{'' if not where or where[1] is None else ', ' + str(where[1] if not ':' in str(where[1]) else mpmath.nstr(from_bits(where[1]), 12))}; {errs} errors)")
    print(f"{name:8s} old: {res[0]:60s} new: {res[1]}")

only = sys.argv[1:]
for name, (f, args) in CASES.items():
    if only and name not in only:
        continue
    pairs = []
    for a in args:
        try:
            pairs.append((a, f(a), None))
        except Exception:
            pass
    report(name, pairs)
if not only or "powi" in only:
    report("powi", [(x, x ** n, n) for x, n in POW_INT])
    report("powi", [(x, x ** n, n) for x, n in POW_INT], old_name="powdi")
if not only or "pow" in only:
    report("pow", [(x, x ** y, bits(y)) for x, y in POW_REAL], old_name="powd")
