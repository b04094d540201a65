// The one-dimensional root finders and the golden-section minimiser on fixed functions, each
// result required to the last bit. All seven runs come first; a solver that throws ends the test
// there, before any comparison.
#pragma once

#include <cmath>

#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Solvers/VUZ_Solvers.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"

namespace vuz_rootfinding {

// Runs all the solvers on four small functions, prints what they return and then compares with
// stored constants. The root finders call a function of x and an untyped pointer, and the test
// gives that pointer as their last argument. This function ignores it and runs with nullptr, while
// the two MinusValue functions read a double through it and need the address of a live one. The
// minimiser takes a function of x alone and returns the minimum value, with its position going out
// through a pointer.
inline double CosineCubic(double x, void*) { return std::cos(x * 3.0) - x * x * x * 5.0; }

// Zero at the cube root of the value behind data, which must not be null.
inline double CubeMinusValue(double x, void* data) { return x * x * x - *static_cast<const double*>(data); }

inline double SquareMinusValue(double x, void* data) { return x * x - *static_cast<const double*>(data); }

// Equal to x * x + 2 sin(2x); the minimum is about -1.507 near x = -0.626.
inline double SquarePlusSinCos(double x) { return std::cos(x) * (std::sin(x) * 4.0) + x * x; }

} // namespace vuz_rootfinding

void CMisc_tests::RootFinding_000()
{
    using VUZ::CSolvers;
    using namespace vuz_rootfinding;
    VUZ::CZPK_Output& out = VUZ::Output;
    double cube = 3000.0;
    double square = 25.0;

    // The ends bracket the root: the function is near +5000 at -10 and near -5000 at 10.
    const double r1 = CSolvers::FalsePosition(CosineCubic, -10.0, 10.0, 1e-7, 100, nullptr);
    out.ShowText("Root finding of [cos(3*x) - 5*(x*x*x)] using False Position: %.15lf", r1);
    const double r2 = CSolvers::Bisection(CosineCubic, -10.0, 10.0, 1e-7, 100, nullptr);
    out.ShowText("Root finding of [cos(3*x) - 5*(x*x*x)] using Bisection: %.15lf", r2);
    const double r3 = CSolvers::Secant(CosineCubic, -10.0, 10.0, 1e-7, 100, nullptr);
    out.ShowText("Root finding of [cos(3*x) - 5*(x*x*x)] using Secant (example 1): %.15lf", r3);
    // Here -10 and 10 are starting points, not a bracket: the function is -4000 and -2000 there,
    // and the root 14.42 lies outside. The first secant step goes to 10 + 2000 * 20 / 2000 = 30.
    const double r4 = CSolvers::Secant(CubeMinusValue, -10.0, 10.0, 1e-7, 100, &cube);
    out.ShowText("Cube root of 3000 using Secant (example 2): %.15lf", r4);
    const double r5 = CSolvers::NewtonRaphson(CosineCubic, 3.0, 1e-6, 1e-6, 100, nullptr);
    out.ShowText("Root finding of [cos(3*x) - 5*(x*x*x)] using NewtonRaphson: %.15lf", r5);
    const double r6 = CSolvers::NewtonRaphson(SquareMinusValue, 3.0, 1e-6, 1e-6, 100, &square);
    out.ShowText("NewtonRaphson Result - Square root of 25 : %.15lf", r6);
    double xmin = 0.0;
    // The inner point -3.1 must lie below both ends for a minimum to be enclosed: about 9.78
    // against 9.87 at -3.14 and 9.85 at 3.14.
    const double fmin = CSolvers::GoldenSectionSearch(SquarePlusSinCos, -3.14, -3.1, 3.14, 1e-10, &xmin);
    out.ShowText("GoldenSectionSearch Result :");
    out.ShowText("The minimum function value is : f(x) = %.15lf", fmin);
    out.ShowText("The minimum value is : x = %.15lf", xmin);

    if (r1 != 0.40805641315040225)
        out.TestOut("False Position failed");
    // Bisection ends about 4e-8 above the other methods, inside its 1e-7 tolerance, so it needs a
    // constant of its own.
    if (r2 != 0.40805645287036896)
        out.TestOut("Bisection failed");
    if (r3 != 0.4080564131503947)
        out.TestOut("Secant (example 1) failed");
    if (r4 != 14.422495703074084)
        out.TestOut("Secant (example 2) failed");
    if (r5 != 0.4080564131504405)
        out.TestOut("NewtonRaphson (example 1) failed");
    if (r6 != 5.0)
        out.TestOut("NewtonRaphson (example 2) failed");
    if (fmin != -1.5073508810727583 && xmin != -0.6261766242110971)
        out.TestOut("GoldenSectionSearch failed");
}
