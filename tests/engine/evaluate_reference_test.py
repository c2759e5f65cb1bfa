#!/usr/bin/env python3
"""EvaluateStr against an independent reference: random expressions from a fixed seed, each
evaluated by the engine (through evaluate_reference_driver) and by mpmath here, compared at the
digits the formatter shows.

    evaluate_reference_test.py <evaluate_reference_driver> [--decimals=N] [--count=N] [--seed=N]

The expressions cover every function keyword, unary minus before numbers, constants, functions
and brackets, the four operators, powers and roots, brackets and percent. The reference reads
each number as the engine does (the Extended nearest to it, 64-bit significand; pi is the
engine's constant, pi truncated to 64 bits) and follows the engine's documented rules where they
are rules and not rounding: a power of an exponent within 1E-17 of an integer is an integer
power, a base within 1E-17 of 1 gives 1, floor and ceiling treat a value within 1E-17 of an
integer as that integer, the tangent refuses a vanishing cosine, and gamma's poles are the
negative integers within 1E-17. Everything else is plain mathematics, computed at 256 bits.

Error bounds. Alongside each exact value the reference carries a bound of the error an engine
may make that computes every step to within 8 units in the last place of Extended (the C
library's functions are within 4, the other steps within 1): each number, constant and step
adds 8 ulps of its value, and the error already present is carried through each function and
operator by its change over the interval the operand may lie in. Where that interval crosses a
point where the result jumps (the end of a function's domain, a pole, an integer for floor and
ceiling, zero for a divisor or for the base of a real power, the edge of one of the engine's
tolerances), no engine computing in Extended could be held to the exact result, and the
expression is skipped; so are sines of arguments known to less than 1E-3. So are results beyond
1E4900 or below 1E-4900 in magnitude, and final values below 1E-3200, which the formatter shows
as 0.

Comparison. A value shown with D decimals (of the number, or of the mantissa in exponent
notation; at most 18 significant digits) passes when it lies within 0.75 of a unit of its last
shown digit, plus the error bound, of the exact value. Rounding to the display loses at most
half a unit, so a tie in the rounding can never make the test flaky, while a wrong digit is
caught: where the bound is small (the usual case) a last digit one unit off already fails
(99999.9999999999 for 100000). Near a change of notation (1E-7, 1E15) the coarser unit of the
two applies. An expression whose bound exceeds one unit of the last shown digit cannot be
judged at the digits shown and is skipped. An error passes when the reference has an error too.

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
DISPLAY_ZERO = mpf("1e-3200")
ZERO_TOLERANCE = mpf("5e-3240")
RELATIVE_TOLERANCE = mpf("1e-17")
INT32_LOW, INT32_HIGH = -(2 ** 31), 2 ** 31 - 1
INT64_LIMIT = mpf(2) ** 63
STEP_ULPS = 8
ULP = mpf(2) ** -63  # relative: a unit in the last place of a value in [1, 2)
# The formatter shows at most this many significant digits, whatever the decimals.
SIGNIFICANT_DIGITS = 18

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


def truncated(x):
    return mpmath.floor(x) if x >= 0 else -mpmath.floor(-x)


def is_pole(x):
    return abs(x) < ZERO_TOLERANCE or (x < 0 and nearly_equal(truncated(x), x))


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


def power_branch(x, y):
    """The rule a power takes in the engine and its value; DomainError where it has none."""
    if abs(y) < ZERO_TOLERANCE:
        return ("one", mpf(1))
    if abs(x) < ZERO_TOLERANCE:
        if y < 0:
            raise DomainError("0^-y")
        return ("zero", mpf(0))
    if nearly_equal(x, 1):
        return ("one", mpf(1))
    if nearly_equal(truncated(y), y) and INT32_LOW <= y <= INT32_HIGH:
        n = int(mpmath.nint(y))
        if nearly_equal(x, -1):
            return ("int", mpf(-1) if n % 2 else mpf(1))
        if abs(n * mp.log(abs(x))) > 12000:
            raise Skip()
        return ("int %d" % n, x ** n)
    if x > 0:
        if abs(y * mp.log(x)) > 12000:
            raise Skip()
        return ("real", x ** y)
    raise DomainError("x^y")


def outcome_of(compute, *args):
    try:
        return ("value", compute(*args))
    except DomainError as e:
        return ("error", str(e))
    except (ZeroDivisionError, ValueError, OverflowError):
        return ("error", "mpmath")


def spread(compute, centre, corners):
    """The result at centre and its largest change over the corners of the operands' intervals;
    Skip where it jumps between a value and an error within them."""
    exact = outcome_of(compute, *centre)
    kinds = {exact[0]}
    change = mpf(0)
    for corner in corners:
        other = outcome_of(compute, *corner)
        kinds.add(other[0])
        if other[0] == "value" and exact[0] == "value":
            change = max(change, abs(other[1] - exact[1]))
    if len(kinds) > 1:
        raise Skip()
    if exact[0] == "error":
        raise DomainError(exact[1])
    return exact[1], change


def literal(text):
    return extended(mpf(text))


ENGINE_PI = mpmath.floor(mp.pi * 2 ** 62) / mpf(2) ** 62

# Nodes: ("num", text), ("pi",), ("neg", child), ("paren", child), ("fn", keyword, child),
# ("bin", op, left, right), ("pct", op, a, b).
LEVEL = {"+": 1, "-": 1, "*": 2, "/": 2, "^": 3, "@": 3}
PERIODIC = ("sin", "cos", "tan")
STEPWISE = ("floor", "ceil", "sgn")
TOLERANT = STEPWISE + ("gamma", "lngamma")


def step_error(v):
    return STEP_ULPS * ULP * abs(v)


def checked(v, e):
    if abs(v) > EXT_MAX:
        raise DomainError("overflow")
    if abs(v) + e > EDGE_HIGH or (v != 0 and abs(v) < EDGE_LOW):
        raise Skip()
    return v, e


def evaluate(node):
    """The exact value of node and the bound of an engine's error in it."""
    kind = node[0]
    if kind == "num":
        v = literal(node[1])
        return checked(v, step_error(v))
    if kind == "pi":
        return checked(ENGINE_PI, step_error(ENGINE_PI))
    if kind == "neg":
        v, e = evaluate(node[1])
        return -v, e
    if kind == "paren":
        return evaluate(node[1])
    if kind == "fn":
        x, ex = evaluate(node[2])
        name = FUNCTIONS[node[1]]
        if name in PERIODIC and ex > mpf("1e-3"):
            raise Skip()
        # The tolerances of floor, ceiling and the poles widen the interval on both sides.
        margin = ex + 4 * RELATIVE_TOLERANCE * abs(x) if name in TOLERANT else ex
        v, change = spread(lambda t: function_value(name, t), (x,), ((x - margin,), (x + margin,)))
        if name in STEPWISE and change != 0:
            raise Skip()
        return checked(v, change + step_error(v))
    if kind == "pct":
        a, b = literal(node[2]), literal(node[3])
        ea, eb = step_error(a), step_error(b)
        share = a * b / 100
        es = abs(b) * ea + abs(a) * eb + step_error(share)
        return binary(node[1], a, ea, share, es)
    a, ea = evaluate(node[2])
    b, eb = evaluate(node[3])
    return binary(node[1], a, ea, b, eb)


def binary(op, a, ea, b, eb):
    if op in "+-":
        v = a + b if op == "+" else a - b
        return checked(v, ea + eb + step_error(v))
    if op == "*":
        v = a * b
        return checked(v, abs(b) * ea + abs(a) * eb + ea * eb + step_error(v))
    if op in "/@":
        if b == 0 and eb == 0:
            raise DomainError("division by zero")
        if abs(b) <= eb:
            raise Skip()
    if op == "/":
        v = a / b
        return checked(v, (ea + abs(v) * eb) / (abs(b) - eb) + step_error(v))
    if op == "@":
        # The root takes the reciprocal of its index in Extended first.
        y = extended(1 / b)
        ey = eb / (abs(b) * (abs(b) - eb)) + step_error(y)
    else:
        y, ey = b, eb
    # The same rule of the engine's powers over the whole interval, or no judgement.
    centre_rule = outcome_of(lambda x, t: power_branch(x, t)[0], a, y)
    corners = [(a + sa * ea, y + sy * ey) for sa in (-1, 1) for sy in (-1, 1)]
    if any(outcome_of(lambda x, t: power_branch(x, t)[0], *c) != centre_rule for c in corners):
        raise Skip()
    v, change = spread(lambda x, t: power_branch(x, t)[1], (a, y), corners)
    return checked(v, change + step_error(v))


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


def reference(node):
    """("value", v, bound), ("error", reason) or ("skip",)."""
    try:
        v, e = evaluate(node)
    except Skip:
        return ("skip",)
    except DomainError as error:
        return ("error", str(error))
    except (ZeroDivisionError, ValueError, OverflowError):
        return ("error", "mpmath")
    if v != 0 and abs(v) < DISPLAY_ZERO:
        return ("skip",)
    return ("value", v, e)


def unit_in(notation, value, decimals):
    magnitude = int(mpmath.floor(mpmath.log10(abs(value)))) if value != 0 else 0
    if notation == "fixed":
        return max(mpf(10) ** -decimals, mpf(10) ** (magnitude - SIGNIFICANT_DIGITS + 1))
    return mpf(10) ** (magnitude - min(decimals, SIGNIFICANT_DIGITS - 1))


def shown_unit(value, decimals):
    """The unit of the last digit the formatter shows for value: fixed notation from 1E-7 to
    1E15 (exclusive), exponent notation outside; near either switch the coarser of the two."""
    a = abs(value)
    if a == 0:
        return mpf(10) ** -decimals
    near_switch = any(abs(a / edge - 1) < mpf("1e-12") for edge in (mpf("1e-7"), mpf("1e15")))
    if near_switch:
        return max(unit_in("fixed", a, decimals), unit_in("sci", a, decimals))
    return unit_in("fixed" if mpf("1e-7") <= a < mpf("1e15") else "sci", a, decimals)


def judge(node, shown, decimals):
    """None when the engine's line agrees with the reference, "skip", or a description."""
    ref = reference(node)
    if ref[0] == "skip":
        return "skip"
    if ref[0] == "error":
        return None if shown.startswith("!") else f"engine {shown[2:]}, reference: error ({ref[1]})"
    value, bound = ref[1], ref[2]
    unit = shown_unit(value, decimals)
    if bound > unit:
        return "skip"
    expected = mpmath.nstr(value, 25)
    if shown.startswith("!"):
        return f"engine error {shown[2:]}, reference {expected}"
    try:
        got = mpf(shown[2:].replace(",", ""))
    except (ValueError, TypeError):
        return f"engine {shown[2:]!r}, reference {expected}"
    if abs(got - value) > unit * mpf("0.75") + bound:
        return f"engine {shown[2:]}, reference {expected}"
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


def shrink(driver, decimals, node):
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
            reason = judge(n, line, decimals)
            if reason not in (None, "skip"):
                smaller, best_reason = n, reason
                break
        if smaller is None:
            break
        best = smaller
    if best_reason is None:
        best_reason = judge(best, run_engine(driver, decimals, [text(best)])[0], decimals)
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
    for node, expression, line in zip(nodes, expressions, shown):
        reason = judge(node, line, args.decimals)
        if reason == "skip":
            skipped += 1
        elif reason is None:
            if line.startswith("!"):
                errors += 1
            else:
                compared += 1
        else:
            failures.append((node, expression, reason))

    print(f"{len(nodes)} expressions at {args.decimals} decimals: {compared} values and {errors} "
          f"errors agree, {len(failures)} differ, {skipped} skipped (not to be judged at the "
          f"digits shown, or at the edges of the range)")
    for node, expression, reason in failures[:10]:
        small, small_reason = shrink(args.driver, args.decimals, node)
        print(f"DIFFERS: {expression}\n  {reason}\n  smallest: {text(small)}\n  {small_reason}")
    if len(failures) > 10:
        print(f"... and {len(failures) - 10} more")
    # A reference gone wrong could make every expression a skip and the test vacuous.
    if skipped * 2 > len(nodes):
        print("FAIL: more than half of the expressions were skipped")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
