#!/usr/bin/env python3
"""Writes FunctionReference.inc: the values of the engine's functions at a few dozen arguments,
computed with mpmath at 50 significant digits, and the text the engine is expected to show for
each at 4, 10 and 15 decimals, as an independent check of the function keys.

Each argument is what the engine reads from its text: the Extended nearest to the decimal (64-bit
significand), or, for the functions that work in double precision (gamma, log gamma), that value
rounded to double. The expected text is the exact value rounded half away from zero to the
decimals; where the engine's own error bound (relative, per function) straddles a rounding
boundary, no text is written and the test compares numbers within half a unit of the last digit.

Run: python3 make_function_reference.py   (writes the file next to this script)
"""
import pathlib

import mpmath
from mpmath import mp, mpf

EXTENDED_BITS = 64
DECIMALS = (4, 10, 15)

# Error bounds relative to max(|value|, 1): Extended routines, and routines that form their
# result in double precision (arc sine and cosine, grads, gamma).
EXTENDED = "1e-17"
DOUBLE = "1e-14"

# Set before the constants below are formed.
mp.dps = 50

DEG = mp.pi / 180
GRA = mp.pi / 200

# keyword, angle mode, argument kind ("L" Extended, "D" double), exact function, error bound,
# arguments
ROWS = [
    ("sin", "rad", "L", mp.sin, EXTENDED, ["0.5", "1", "-2", "3", "10", "100"]),
    ("sin", "deg", "L", lambda x: mp.sin(x * DEG), EXTENDED, ["30", "45", "-60", "135", "1000"]),
    ("sin", "gra", "L", lambda x: mp.sin(x * GRA), DOUBLE, ["50", "100", "-150", "33.3"]),
    ("cos", "rad", "L", mp.cos, EXTENDED, ["0", "0.5", "-1", "2", "7"]),
    ("cos", "deg", "L", lambda x: mp.cos(x * DEG), EXTENDED, ["60", "-45", "120", "359"]),
    ("cos", "gra", "L", lambda x: mp.cos(x * GRA), DOUBLE, ["50", "-250", "12.5"]),
    ("tan", "rad", "L", mp.tan, EXTENDED, ["0.5", "-1", "1.5", "4"]),
    ("tan", "deg", "L", lambda x: mp.tan(x * DEG), EXTENDED, ["45", "-30", "89", "200"]),
    ("tan", "gra", "L", lambda x: mp.tan(x * GRA), DOUBLE, ["50", "-25", "99"]),
    ("arcsin", "rad", "L", mp.asin, DOUBLE, ["0.5", "-0.3", "0.99", "1"]),
    ("arcsin", "deg", "L", lambda x: mp.asin(x) / DEG, DOUBLE, ["0.5", "-1", "0.1"]),
    ("arcsin", "gra", "L", lambda x: mp.asin(x) / GRA, DOUBLE, ["0.5", "0.7071"]),
    ("arccos", "rad", "L", mp.acos, DOUBLE, ["0.5", "-0.3", "0", "-1"]),
    ("arccos", "deg", "L", lambda x: mp.acos(x) / DEG, DOUBLE, ["0.5", "-0.5", "0.2"]),
    ("arccos", "gra", "L", lambda x: mp.acos(x) / GRA, DOUBLE, ["0", "0.9"]),
    ("arctan", "rad", "L", mp.atan, EXTENDED, ["1", "-0.5", "10", "1e6"]),
    ("arctan", "deg", "L", lambda x: mp.atan(x) / DEG, EXTENDED, ["1", "-3", "0.25"]),
    ("arctan", "gra", "L", lambda x: mp.atan(x) / GRA, DOUBLE, ["1", "-2"]),
    ("sinh", "rad", "L", mp.sinh, EXTENDED, ["0.5", "-1", "3", "10"]),
    ("cosh", "rad", "L", mp.cosh, EXTENDED, ["0", "0.5", "-2", "10"]),
    ("tanh", "rad", "L", mp.tanh, EXTENDED, ["0.5", "-1", "3"]),
    ("arsinh", "rad", "L", mp.asinh, EXTENDED, ["0.5", "-2", "100", "-1e6"]),
    ("arcosh", "rad", "L", mp.acosh, EXTENDED, ["1", "1.5", "10", "1e6"]),
    ("artanh", "rad", "L", mp.atanh, EXTENDED, ["0.5", "-0.9", "0.001"]),
    ("log", "rad", "L", mp.log10, EXTENDED, ["2", "0.5", "1000", "12345.678", "1e-5"]),
    ("ln", "rad", "L", mp.ln, EXTENDED, ["2", "0.5", "10", "1e6", "0.001"]),
    ("lg2", "rad", "L", lambda x: mp.log(x, 2), EXTENDED, ["2", "3", "0.1", "1e6"]),
    ("invlog", "rad", "L", lambda x: mp.power(10, x), EXTENDED, ["0.5", "-2", "3.3", "10"]),
    ("exp", "rad", "L", mp.exp, EXTENDED, ["1", "-1", "0.5", "20"]),
    ("invlg2", "rad", "L", lambda x: mp.power(2, x), EXTENDED, ["0.5", "-3", "10", "40.25"]),
    ("sqrt", "rad", "L", mp.sqrt, EXTENDED, ["2", "0.5", "16", "12345.678"]),
    # e to the power of a double log gamma: its rounding grows with the size of the result.
    ("gamma", "rad", "D", mp.gamma, "1e-13", ["0.5", "5", "2.5", "-0.5", "-2.5", "10.1", "17.5"]),
    ("lngamma", "rad", "D", mp.loggamma, DOUBLE, ["0.5", "3", "10.5", "100", "1000"]),
]


def argument(text, kind):
    """The exact value the engine reads from text, in the precision the function works in."""
    with mp.workprec(EXTENDED_BITS):
        value = +mpf(text)
    if kind == "D":
        value = mpf(float(value))
    return value


def rounded_text(value, decimals, bound):
    """value rounded half away from zero, or None where the error bound reaches a boundary."""
    scaled = abs(value) * mpf(10) ** decimals
    error = bound * max(abs(value), 1) * mpf(10) ** decimals
    boundary = mpmath.floor(scaled) + mpf("0.5")
    if abs(scaled - boundary) <= error or abs(scaled - (boundary - 1)) <= error:
        return None
    units = int(mpmath.floor(scaled + mpf("0.5")))
    digits = str(units).rjust(decimals + 1, "0")
    text = digits[:-decimals] + "." + digits[-decimals:]
    # A value that rounds to zero is shown without a sign.
    return ("-" if value < 0 and units != 0 else "") + text


def literal(value):
    return mp.nstr(value, 30, min_fixed=1, max_fixed=0).replace("e+", "e") + "L"


def main():
    here = pathlib.Path(__file__).resolve().parent
    lines = [
        f"// Generated by make_function_reference.py with mpmath {mpmath.__version__}; "
        "do not edit.\n",
        "// { keyword, angle mode, argument, exact value, error bound,\n"
        "//   text at 4, 10 and 15 decimals (nullptr: too close to a rounding boundary) }\n",
    ]
    for keyword, mode, kind, function, bound, texts in ROWS:
        for text in texts:
            value = function(argument(text, kind))
            shown = []
            for decimals in DECIMALS:
                t = rounded_text(value, decimals, mpf(bound))
                shown.append(f'u"{t}"' if t is not None else "nullptr")
            lines.append(f'{{u"{keyword}", am{ {"rad": "Radians", "deg": "Degrees", "gra": "Gradiants"}[mode] }, '
                         f'u"{text}", {literal(value)}, {bound}L, {{{", ".join(shown)}}}}},\n')
    (here / "FunctionReference.inc").write_text("".join(lines))


if __name__ == "__main__":
    main()
