// The numeric routines for measure_ulps.py: reads lines "function argument [exponent]", the
// Extended values as sign-and-exponent:mantissa in hexadecimal, and writes each result the same
// way, or "error".
#include "Qor.Math.Routines.h"
#include "Qor.Platform.Exceptions.h"
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

// Puts the mantissa in the first eight bytes and the sign and exponent in the next two, the 80-bit
// Extended layout, then reads the buffer as a long double; 1.0 is 3fff:8000000000000000.
static long double FromBits(uint16_t SE, uint64_t M)
{
    long double V;
    unsigned char B[16] = {};
    std::memcpy(B, &M, 8);
    std::memcpy(B + 8, &SE, 2);
    std::memcpy(&V, B, sizeof V);
    return V;
}
// Copies only the ten bytes of the value, so padding bytes of a long double never reach the
// output.
static void Print(long double V)
{
    unsigned char B[16] = {};
    std::memcpy(B, &V, 10);
    uint64_t M;
    uint16_t SE;
    std::memcpy(&M, B, 8);
    std::memcpy(&SE, B + 8, 2);
    std::printf("%04x:%016llx\n", SE, (unsigned long long)M);
}

// Each input line prints exactly one line, a value or "error", so output lines match input lines
// in order; an unknown function name prints R's starting zero.
int main()
{
    std::string Name;
    unsigned SE;
    unsigned long long M;
    long long N;
    std::string Line;
    while (std::getline(std::cin, Line)) {
        std::istringstream In(Line);
        std::string Hex;
        In >> Name >> Hex;
        // The second field is the argument's bits, for instance 4000:8000000000000000 for 2.0.
        std::sscanf(Hex.c_str(), "%x:%llx", &SE, &M);
        long double X = FromBits(SE, M);
        try {
            long double R = 0;
            if (Name == "powi") {
                // powi and powdi take a decimal integer as the third field; powi narrows it to
                // int.
                In >> N;
                R = RaiseToInteger(X, (int)N);
            } else if (Name == "pow") {
                In >> Hex;
                // pow and powd read the second argument's bits into the same SE and M.
                std::sscanf(Hex.c_str(), "%x:%llx", &SE, &M);
                R = RaiseToPower(X, FromBits(SE, M));
            } else if (Name == "powd") {
                In >> Hex;
                std::sscanf(Hex.c_str(), "%x:%llx", &SE, &M);
                // The Double routine gets both arguments rounded to double, and its double result
                // is widened back to long double for printing.
                R = RaiseToPowerDouble((double)X, (double)FromBits(SE, M));
            } else if (Name == "powdi") {
                In >> N;
                R = RaiseToPowerDouble((double)X, (double)N);
            } else if (Name == "exp2")
                R = TwoRaisedTo(X);
            else if (Name == "asin")
                R = ArcSineChecked(X);
            else if (Name == "acos")
                R = ArcCosineChecked(X);
            else if (Name == "sinh")
                R = HypSine(X);
            else if (Name == "cosh")
                R = HypCosine(X);
            else if (Name == "tanh")
                R = HypTangent(X);
            else if (Name == "asinh")
                R = AreaHypSine(X);
            else if (Name == "acosh")
                R = AreaHypCosine(X);
            else if (Name == "atanh")
                R = AreaHypTangent(X);
#ifdef OLD
            else if (Name == "gamma")
                R = GammaFunction((double)X);
            else if (Name == "lgamma")
                R = LogGamma((double)X);
#else
            else if (Name == "gamma")
                R = GammaFunction(X);
            else if (Name == "lgamma")
                R = LogGamma(X);
#endif
            Print(R);
        } catch (...) {
            // A routine that rejects its argument by throwing prints "error" instead of a value,
            // and the loop goes on with the next line.
            std::printf("error\n");
        }
    }
}
