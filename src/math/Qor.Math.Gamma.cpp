// Log gamma, reciprocal gamma and gamma.
#include "Qor.Math.Checked.h"
#include "Qor.Math.Constants.h"
#include "Qor.Math.Routines.h"

#include <cmath>

using namespace QorMath;

namespace {

// Asymptotic series of ln gamma(g + 1/2) in powers of 1/g.
constexpr Extended LogGammaC0 = 0.9189385332046727L; // ln sqrt(2 pi)
constexpr Extended LogGammaC1 = -0.04166666666554424L;
constexpr Extended LogGammaC2 = 0.002430554511376954L;
constexpr Extended LogGammaC3 = -0.0007685928044064347L;
constexpr Extended LogGammaC4 = 0.0005660478426014386L;

// Power series of 1/gamma(z) about 0, coefficients of z^1 ... z^26 as tabled by Abramowitz and
// Stegun (formula 6.1.34), printed values kept as they are.
constexpr double ReciprocalGammaSeries[26] = {
    1.0,
    0.5772156649015329,
    -0.6558780715202538,
    -0.0420026350340952,
    0.1665386113822915,
    -0.0421977345555443,
    -0.0096219715278770,
    0.0072189432466630,
    -0.0011651675918591,
    -0.0002152416741149,
    0.0001280502823882,
    -0.0000201348547807,
    -0.0000012504934821,
    0.0000011330272320,
    -0.0000002056338417,
    0.0000000061160950,
    0.0000000050020075,
    -0.0000000011812746,
    0.0000000001043427,
    0.0000000000077823,
    -0.0000000000036968,
    0.0000000000005100,
    -0.0000000000000206,
    -0.0000000000000054,
    0.0000000000000014,
    0.0000000000000001,
};

// Zero and the negative integers (within the tolerance) are poles of gamma.
bool IsPole(double X)
{
    if (std::fabs(X) < ZeroToleranceDouble)
        return true;
    return X <= -ZeroToleranceDouble &&
           NearlyEqualDouble(std::trunc(X), X, RelativeToleranceDouble);
}

} // namespace

double LogGamma(double X)
{
    if (IsPole(X))
        RaiseMathError(emtNotDefinedForValue);
    // Climb to F > 10, where the asymptotic series is accurate; P collects the steps.
    Extended F = X < 0 ? 1 - static_cast<Extended>(X) : static_cast<Extended>(X);
    Extended P = 1;
    while (F <= 10) {
        P *= F;
        F += 1;
    }
    const Extended G = F - 0.5L;
    const Extended M = 1 / (G * G);
    const Extended A =
        G * (std::log(G) - 1 +
             M * (LogGammaC1 + M * (LogGammaC2 + M * (LogGammaC3 + M * LogGammaC4)))) +
        LogGammaC0;
    const double R = RoundToDouble(A - std::log(P));
    if (X > 0)
        return R;
    // Reflection: gamma(X) gamma(1 - X) = pi / sin(pi X). Where gamma(X) is negative the
    // logarithm is an invalid operation.
    const Extended Reflection = CheckedLn(CheckedDiv(Pi, CheckedSin(Pi * X)));
    return RoundToDouble(Reflection - R);
}

double ReciprocalGamma(double X)
{
    if (std::fabs(X) < ZeroToleranceDouble)
        return 0;
    if (X > 0)
        return RoundToDouble(CheckedExp(-static_cast<Extended>(LogGamma(X))));
    const double Z0 = X - std::trunc(X); // the fractional part, with the sign of X
    // 1/gamma vanishes at the negative integers. The series taken at -1 would leave a residue
    // of about 6E-17 that the recurrence below multiplies up to |X|! (4E290 at -170).
    if (std::fabs(Z0) < ZeroToleranceDouble)
        return 0;
    double Z = Z0;
    double R = 0;
    Extended Power = 1;
    for (const double C : ReciprocalGammaSeries) {
        Power *= Z;
        R = RoundToDouble(R + C * Power);
    }
    // 1/gamma(z - 1) = (z - 1) / gamma(z), down to X.
    while (Z > X) {
        Z -= 1;
        R = RoundToDouble(static_cast<Extended>(R) * Z);
    }
    return R;
}

double GammaFunction(double X)
{
    if (IsPole(X))
        RaiseMathError(emtNotDefinedForValue);
    if (X > 0)
        return RoundToDouble(CheckedExp(LogGamma(X)));
    const double R = ReciprocalGamma(X);
    if (std::fabs(R) < ZeroToleranceDouble)
        RaiseMathError(emtNotDefinedForValue);
    return RoundToDouble(CheckedDiv<Extended>(1, R));
}
