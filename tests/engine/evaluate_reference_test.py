#!/usr/bin/env python3
"""EvaluateStr against an independent reference: random expressions from a fixed seed, each
evaluated by the engine (through evaluate_reference_driver) and by mpmath here, compared at the
digits the formatter shows.

    evaluate_reference_test.py <evaluate_reference_driver> [--decimals=N] [--count=N] [--seed=N]

The expressions cover every function keyword, unary minus before numbers, constants, functions
and brackets, the four operators, powers and roots, brackets and percent. The reference reads
each number as the engine does (the Extended nearest to it, 64-bit significand) and follows the
engine's documented rules where they are rules and not rounding: a power of an exponent within
1E-17 of an integer is an integer power, a base within 1E-17 of 1 gives 1, floor and ceiling
treat a value within 1E-17 of an integer as that integer, the tangent refuses a vanishing cosine,
and gamma's poles are the negative integers within 1E-17. Everything else is plain mathematics,
computed at 256 bits.

Comparison. A value shown with D decimals (of the number, or of the mantissa in exponent
notation; at most 18 significant digits) passes when it lies within 0.75 of a unit of its last shown digit of the exact value,
plus 32 units of 2^-64 of the value: displays wider than Extended (a 15-digit integer part with
18 decimals) are judged at Extended's own precision. Rounding to the display loses at most half a
unit, so a tie in the rounding can never make the test flaky, while a wrong last digit (99999.9999999999
for 100000) is a whole unit off and fails. An error passes when the reference has an error too.

Ill-conditioned expressions are skipped, not judged: the reference is evaluated three more times
with every number and every intermediate result moved by up to 8 units of 2^-64 at random (what
an engine computing every step to a few ulps of Extended may do); when one of these leaves the
tolerance above, or turns a value into an error or back, no engine computing in Extended could be
held to the exact value, and the expression is skipped. So are values beyond 1E4900 or below
1E-4900 in magnitude, at the edges of the range.

On a difference the test shrinks the expression (to the smallest part of it that still differs)
and prints it with both values; the exit status is then 1.
"""
import argparse
import random
import subprocess
import sys

import mpmath
from mpmath import mp, mpf

mp.prec = 256

EXT_BITS = 64
EXT_MAX = mpf(2) ** 16384 * (1 - mpf(2) ** -64)
EDGE_HIGH = mpf(10) ** 4900
EDGE_LOW = mpf(10) ** -4900
ZERO_TOLERANCE = mpf("5e-3240")
RELATIVE_TOLERANCE = mpf("1e-17")
INT32_LOW, INT32_HIGH = -(2 ** 31), 2 ** 31 - 1
INT64_LIMIT = mpf(2) ** 63
PERTURBATION_ULPS = 8
PERTURBED_RUNS = 3

FUNCTIONS = {
    "sin": "sin", "cos": "cos", "tan": "tan",
    "arcsin": "asin", "invsin": "asin", "arccos": "acos", "invcos": "acos",
    "arctan": "atan", "invtan": "atan",
    "sinh": "sinh", "hypsin": "sinh", "cosh": "cosh", "hypcos": "cosh",
    "tanh": "tanh", "hyptan": "tanh",
    "arsinh": "asinh", "invhypsin": "asinh", "hypinvsin": "asinh",
    "arcosh": "acosh", "invhypcos": "acosh", "hypinvcos": "acosh",
    "artanh": "atanh", "invhyptan": "atanh", "hypinvtan": "atanh",
    "log": "log", "ln": "ln", "lg2": "lg2", "exp": "exp", "sqrt": "sqrt",
    "abs": "abs", "floor": "floor", "ceil": "ceil", "ceiling": "ceil", "sgn": "sgn",
    "sign": "sgn", "gamma": "gamma", "lngamma": "lngamma",
}
KEYWORDS = sorted(FUNCTIONS)


class DomainError(Exception):
    pass


class Skip(Exception):
    pass


def extended(x):
    """x rounded to the nearest Extended (the exponent range aside)."""
    with mp.workprec(EXT_BITS):
        return +x


def nearly_equal(a, b, eps=RELATIVE_TOLERANCE):
    if a == 0 and b == 0:
        return True
    if a == 0 or b == 0:
        return abs(a if b == 0 else b) < mpf("1e-17")
    return abs(a - b) <= min(abs(a), abs(b)) * abs(eps)


def is_pole(x):
    return abs(x) < ZERO_TOLERANCE or (x < 0 and nearly_equal(mpmath.floor(x) if x >= 0 else -mpmath.floor(-x), x))


def tolerant_integer(x, rounder):
    nearest = mpmath.nint(x)
    r = nearest if nearest != 0 and nearly_equal(nearest, x) else rounder(x)
    if abs(r) >= INT64_LIMIT:
        raise DomainError("integer range")
    return r


def function_value(name, x):
    if name == "sin":
        return mp.sin(x)
    if name == "cos":
        return mp.cos(x)
    if name == "tan":
        c = mp.cos(x)
        limit = abs(x) * RELATIVE_TOLERANCE
        if abs(c) < (limit if limit != 0 else ZERO_TOLERANCE):
            raise DomainError("tan")
        return mp.tan(x)
    if name in ("asin", "acos"):
        if abs(x) > 1:
            raise DomainError(name)
        return mp.asin(x) if name == "asin" else mp.acos(x)
    if name == "atan":
        return mp.atan(x)
    if name == "sinh":
        return mp.sinh(x)
    if name == "cosh":
        return mp.cosh(x)
    if name == "tanh":
        return mp.tanh(x)
    if name == "asinh":
        return mp.asinh(x)
    if name == "acosh":
        if x < 1:
            raise DomainError(name)
        return mp.acosh(x)
    if name == "atanh":
        if abs(x) >= 1:
            raise DomainError(name)
        return mp.atanh(x)
    if name in ("log", "lg2"):
        if x < ZERO_TOLERANCE:
            raise DomainError(name)
        return mp.log10(x) if name == "log" else mp.log(x, 2)
    if name == "ln":
        if x <= 0:
            raise DomainError(name)
        return mp.ln(x)
    if name == "exp":
        return mp.exp(x)
    if name == "sqrt":
        if x < 0:
            raise DomainError(name)
        return mp.sqrt(x)
    if name == "abs":
        return abs(x)
    if name == "floor":
        return tolerant_integer(x, mpmath.floor)
    if name == "ceil":
        return tolerant_integer(x, mpmath.ceil)
    if name == "sgn":
        return mpf(mpmath.sign(x))
    if name in ("gamma", "lngamma"):
        if is_pole(x):
            raise DomainError(name)
        if abs(x) > 3000:
            raise Skip()
        if name == "gamma":
            return mp.gamma(x)
        if x > 0:
            return mp.loggamma(x)
        g = mp.gamma(x)
        if g < 0:
            raise DomainError(name)
        return mp.ln(g)
    raise AssertionError(name)


def power(x, y):
    if abs(y) < ZERO_TOLERANCE:
        return mpf(1)
    if abs(x) < ZERO_TOLERANCE:
        if y < 0:
            raise DomainError("0^-y")
        return mpf(0)
    if nearly_equal(x, 1):
        return mpf(1)
    truncated = mpmath.floor(y) if y >= 0 else -mpmath.floor(-y)
    if nearly_equal(truncated, y) and INT32_LOW <= y <= INT32_HIGH:
        n = int(mpmath.nint(y))
        if nearly_equal(x, -1):
            return mpf(-1) if n % 2 else mpf(1)
        if abs(x) > mpf(10) ** 10000 or abs(x) < mpf(10) ** -10000 or abs(n * mp.log(abs(x))) > 12000:
            raise Skip()
        return x ** n
    if x > 0:
        if abs(y * mp.log(x)) > 12000:
            raise Skip()
        return x ** y
    raise DomainError("x^y")


def literal(text):
    return extended(mpf(text))


# Nodes: ("num", text), ("pi",), ("neg", child), ("paren", child), ("fn", keyword, child),
# ("bin", op, left, right), ("pct", op, a, b).
LEVEL = {"+": 1, "-": 1, "*": 2, "/": 2, "^": 3, "@": 3}


def evaluate(node, step):
    """The value of node; step(v) rounds and perturbs each result (identity for the exact run)."""
    kind = node[0]
    if kind == "num":
        v = step(literal(node[1]))
    elif kind == "pi":
        v = step(extended(mp.pi))
    elif kind == "neg":
        v = -evaluate(node[1], step)
    elif kind == "paren":
        v = evaluate(node[1], step)
    elif kind == "fn":
        v = step(function_value(FUNCTIONS[node[1]], evaluate(node[2], step)))
    elif kind == "pct":
        a, b = step(literal(node[2])), step(literal(node[3]))
        share = step(a * b / 100)
        v = step(binary(node[1], a, share, step))
    else:
        v = binary(node[1], evaluate(node[2], step), evaluate(node[3], step), step)
    if abs(v) > EXT_MAX:
        raise DomainError("overflow")
    if abs(v) > EDGE_HIGH or (v != 0 and abs(v) < EDGE_LOW):
        raise Skip()
    return v


def binary(op, a, b, step):
    if op == "+":
        return step(a + b)
    if op == "-":
        return step(a - b)
    if op == "*":
        return step(a * b)
    if op == "/":
        if b == 0:
            raise DomainError("division by zero")
        return step(a / b)
    if op == "^":
        return step(power(a, b))
    if b == 0:
        raise DomainError("root index 0")
    return step(power(a, extended(1 / b)))


def text(node, random_times=None):
    kind = node[0]
    if kind == "num":
        return node[1]
    if kind == "pi":
        return "pi"
    if kind == "neg":
        return "-" + text(node[1], random_times)
    if kind == "paren":
        return "(" + text(node[1], random_times) + ")"
    if kind == "fn":
        return node[1] + "(" + text(node[2], random_times) + ")"
    if kind == "pct":
        return "(" + node[2] + node[1] + node[3] + "%)"
    op, left, right = node[1], node[2], node[3]

    def side(child, is_right):
        s = text(child, random_times)
        if child[0] == "bin" and (LEVEL[child[1]] < LEVEL[op] or (is_right and LEVEL[child[1]] == LEVEL[op])):
            return "(" + s + ")"
        return s

    shown = " x " if op == "*" and random_times is not None and random_times(node) else op
    return side(left, False) + shown + side(right, True)


def random_number(rng):
    form = rng.random()
    if form < 0.35:
        return str(rng.randint(0, 12))
    if form < 0.6:
        return str(rng.randint(0, 999)) + "." + str(rng.randint(0, 999)).zfill(rng.randint(1, 3))
    if form < 0.75:
        return "0.0" + str(rng.randint(1, 99999))
    if form < 0.9:
        return str(rng.randint(1, 9)) + "." + str(rng.randint(0, 99)) + "e" + rng.choice(["", "-"]) + str(rng.randint(1, 25))
    return str(rng.randint(100, 10 ** 6))


def random_leaf(rng):
    r = rng.random()
    if r < 0.1:
        return ("pi",)
    if r < 0.17:
        return ("pct", rng.choice("+-*/"), str(rng.randint(1, 500)), str(rng.randint(1, 99)))
    return ("num", random_number(rng))


def random_operand(rng, depth):
    """A node that a unary minus may stand before: a number, pi, a function or a bracket."""
    r = rng.random()
    if depth <= 0 or r < 0.4:
        leaf = random_leaf(rng)
        return leaf if leaf[0] != "pct" else ("num", random_number(rng))
    if r < 0.8:
        return ("fn", rng.choice(KEYWORDS), random_node(rng, depth - 1))
    return ("paren", random_node(rng, depth - 1))


def random_node(rng, depth):
    r = rng.random()
    if depth <= 0 or r < 0.25:
        return random_leaf(rng)
    if r < 0.35:
        return ("neg", random_operand(rng, depth - 1))
    if r < 0.6:
        return ("fn", rng.choice(KEYWORDS), random_node(rng, depth - 1))
    if r < 0.65:
        return ("paren", random_node(rng, depth - 1))
    op = rng.choices("+-*/^@", weights=[4, 4, 4, 4, 3, 1])[0]
    return ("bin", op, random_node(rng, depth - 1), random_node(rng, depth - 1))


def perturbing_step(rng):
    def step(v):
        v = extended(v)
        if v == 0:
            return v
        return v * (1 + rng.randint(-PERTURBATION_ULPS, PERTURBATION_ULPS) * mpf(2) ** -EXT_BITS)
    return step


def outcome(node, step):
    try:
        return ("value", evaluate(node, step))
    except DomainError as e:
        return ("error", str(e))
    except (ZeroDivisionError, ValueError, OverflowError):
        return ("error", "mpmath")


# The formatter shows at most this many significant digits, whatever the decimals.
SIGNIFICANT_DIGITS = 18


def unit_of(shown, decimals):
    """One unit of the last digit shown in exponent notation with the given decimals."""
    mantissa, _, exponent = shown.upper().partition("E")
    return mpf(10) ** ((int(exponent) if exponent else 0) - min(decimals, SIGNIFICANT_DIGITS - 1))


def tolerance(value, unit):
    return unit * mpf("0.75") + 32 * abs(value) * mpf(2) ** -EXT_BITS


def reference(node, seed):
    """("value", v, tolerance unit source), ("error", reason) or ("skip", reason)."""
    try:
        exact = outcome(node, lambda v: v)
    except Skip:
        return ("skip", "range")
    rng = random.Random(seed)
    perturbed = []
    for _ in range(PERTURBED_RUNS):
        try:
            perturbed.append(outcome(node, perturbing_step(rng)))
        except Skip:
            return ("skip", "range")
    if exact[0] == "error":
        if any(p[0] != "error" for p in perturbed):
            return ("skip", "ill-conditioned")
        return exact
    if any(p[0] != "value" for p in perturbed):
        return ("skip", "ill-conditioned")
    return ("value", exact[1], [p[1] for p in perturbed])


def shown_unit(value, decimals):
    """The unit of the last digit the formatter shows for value: fixed notation from 1E-7 to
    1E15 (exclusive), exponent notation outside; never more than 18 significant digits."""
    a = abs(value)
    if a == 0:
        return mpf(10) ** -decimals
    magnitude = int(mpmath.floor(mpmath.log10(a)))
    if mpf("1e-7") <= a < mpf("1e15"):
        return max(mpf(10) ** -decimals, mpf(10) ** (magnitude - SIGNIFICANT_DIGITS + 1))
    return mpf(10) ** (magnitude - min(decimals, SIGNIFICANT_DIGITS - 1))


def judge(node, seed, shown, decimals):
    """None when the engine's line agrees with the reference, "skip", or a description."""
    ref = reference(node, seed)
    if ref[0] == "skip":
        return "skip"
    if ref[0] == "error":
        return None if shown.startswith("!") else f"engine {shown[2:]}, reference: error ({ref[1]})"
    value, perturbed = ref[1], ref[2]
    # The display's unit, taken from the exact value and from the shown text; near a change of
    # notation or of decade the coarser one.
    unit = shown_unit(value, decimals)
    if shown.startswith("="):
        unit = max(unit, unit_of(shown[2:], decimals) if "E" in shown.upper() else unit)
    limit = tolerance(value, unit)
    if any(abs(p - value) > limit for p in perturbed):
        return "skip"
    if shown.startswith("!"):
        return f"engine error {shown[2:]}, reference {mpmath.nstr(value, 25)}"
    try:
        got = mpf(shown[2:].replace(",", ""))
    except (ValueError, TypeError):
        return f"engine {shown[2:]!r}, reference {mpmath.nstr(value, 25)}"
    if abs(got - value) > limit:
        return f"engine {shown[2:]}, reference {mpmath.nstr(value, 25)}"
    return None


def run_engine(driver, decimals, expressions):
    result = subprocess.run([driver, str(decimals)], input="\n".join(expressions) + "\n",
                            capture_output=True, text=True, check=False)
    lines = result.stdout.splitlines()
    if result.returncode != 0 or len(lines) != len(expressions):
        sys.exit(f"driver failed (exit {result.returncode}, {len(lines)} lines for "
                 f"{len(expressions)} expressions):\n{result.stderr}")
    return lines


def subtrees(node):
    yield node
    for child in node[1:]:
        if isinstance(child, tuple):
            yield from subtrees(child)


def shrink(driver, decimals, node, seed):
    """The smallest part of node whose evaluation still differs, with its description."""
    best = node
    best_reason = None
    while True:
        candidates = sorted({text(n): n for n in subtrees(best) if n is not best}.items(),
                            key=lambda item: len(item[0]))
        if not candidates:
            break
        shown = run_engine(driver, decimals, [t for t, _ in candidates])
        smaller = None
        for (t, n), line in zip(candidates, shown):
            reason = judge(n, seed, line, decimals)
            if reason not in (None, "skip"):
                smaller, best_reason = n, reason
                break
        if smaller is None:
            break
        best = smaller
    if best_reason is None:
        best_reason = judge(best, seed, run_engine(driver, decimals, [text(best)])[0], decimals)
    return best, best_reason


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("driver")
    parser.add_argument("--decimals", type=int, default=10)
    parser.add_argument("--count", type=int, default=3000)
    parser.add_argument("--seed", type=int, default=28)
    args = parser.parse_args()

    rng = random.Random(args.seed * 1000 + args.decimals)
    nodes = [random_node(rng, rng.randint(1, 4)) for _ in range(args.count)]
    times_rng = random.Random(args.seed)
    spelled = {}

    def random_times(node):
        key = id(node)
        if key not in spelled:
            spelled[key] = times_rng.random() < 0.1
        return spelled[key]

    expressions = [text(n, random_times) for n in nodes]
    shown = run_engine(args.driver, args.decimals, expressions)

    compared = errors = skipped = 0
    failures = []
    for index, (node, expression, line) in enumerate(zip(nodes, expressions, shown)):
        reason = judge(node, index, line, args.decimals)
        if reason == "skip":
            skipped += 1
        elif reason is None:
            if line.startswith("!"):
                errors += 1
            else:
                compared += 1
        else:
            failures.append((index, node, expression, line, reason))

    print(f"{len(nodes)} expressions at {args.decimals} decimals: {compared} values and {errors} "
          f"errors agree, {len(failures)} differ, {skipped} skipped (ill-conditioned or at the "
          f"edges of the range)")
    for index, node, expression, line, reason in failures[:10]:
        small, small_reason = shrink(args.driver, args.decimals, node, index)
        print(f"DIFFERS: {expression}\n  {reason}\n  smallest: {text(small)}\n  {small_reason}")
    if len(failures) > 10:
        print(f"... and {len(failures) - 10} more")
    # A generator gone wrong would make every expression a skip and the test vacuous.
    if skipped * 2 > len(nodes):
        print("FAIL: more than half of the expressions were skipped")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
