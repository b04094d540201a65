#include "VUZ/Solvers/VUZ_SurfaceFit.h"
#include "VUZ/Types/VUZ_CtrlPointAxes.h"

#include <cmath>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace VUZ {

namespace {

constexpr double kDiagonalFloor = 1e-6;
constexpr double kChangeRatio = 1e-4;
constexpr int kMaxSweeps = 300;

// The normal matrix in band form, (rows x N x cols) doubles addressed [a][i][b]: row i's
// coefficient for unknown j sits at s = (j - i) + rowOffset * w + (ku - 1), a = s / w, b = s % w.
// The open form has rows 2 kv - 1, w = nu + 1, rowOffset kv - 1; the closed form rows 2 kv + 1,
// w = nu', rowOffset kv (seam couplings land one band row off). Both need w >= 2 ku - 1.
struct Band {
    int rows = 0;
    int cols = 0;
    int n = 0;
    int w = 0;
    int rowOffset = 0;
    int ku = 0;
    std::vector<double> v;

    void Init(int rowsIn, int nIn, int ku_, int wIn, int rowOffsetIn)
    {
        rows = rowsIn;
        ku = ku_;
        cols = 2 * ku_ - 1;
        n = nIn;
        w = wIn;
        rowOffset = rowOffsetIn;
        v.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(n) * static_cast<std::size_t>(cols), 0.0);
    }
    std::size_t Index(int a, int i, int b) const
    {
        return (static_cast<std::size_t>(a) * static_cast<std::size_t>(n) + static_cast<std::size_t>(i)) *
                   static_cast<std::size_t>(cols) + static_cast<std::size_t>(b);
    }
    // The slot of A(i, j), or null for a coupling the band does not hold.
    double* Slot(int i, int j)
    {
        if (i < 0 || i >= n || j < 0 || j >= n)
            return nullptr;
        const long s = static_cast<long>(j) - i + static_cast<long>(rowOffset) * w + (ku - 1);
        if (s < 0)
            return nullptr;
        const long a = s / w;
        const long b = s % w;
        if (a >= rows || b >= cols)
            return nullptr;
        return &v[Index(static_cast<int>(a), i, static_cast<int>(b))];
    }
    double Diagonal(int i) const { return v[Index(rowOffset, i, ku - 1)]; }
    double& Diagonal(int i) { return v[Index(rowOffset, i, ku - 1)]; }
};

void Add(Band& band, int i, int j, double value)
{
    if (double* p = band.Slot(i, j))
        *p += value;
}

// Read-only view of a band (what the solver needs).
struct BandView {
    const double* v;
    int rows, cols, n, w, rowOffset, ku;
    std::size_t Index(int a, int i, int b) const
    {
        return (static_cast<std::size_t>(a) * static_cast<std::size_t>(n) + static_cast<std::size_t>(i)) *
                   static_cast<std::size_t>(cols) + static_cast<std::size_t>(b);
    }
};

BandView View(const Band& b) { return BandView{b.v.data(), b.rows, b.cols, b.n, b.w, b.rowOffset, b.ku}; }

// The open form's layout for a record.
BandView OpenView(const sSurfaceFitData& d, const double* v)
{
    const int ku = d.orderU, kv = d.orderV;
    return BandView{v, 2 * kv - 1, 2 * ku - 1, (d.upperIndexU + 1) * (d.upperIndexV + 1), d.upperIndexU + 1, kv - 1, ku};
}

// Sweeps i = 0 ... N - 1 with the newest values; an unknown whose diagonal is not above 1e-6 keeps
// its value. Stops after a sweep that changed nothing, or after 300 sweeps.
void GaussSeidel(const BandView& A, const double* rhs, double* x)
{
    const int n = A.n;
    const int half = A.rowOffset;
    for (int sweep = 0; sweep < kMaxSweeps; ++sweep) {
        bool changed = false;
        for (int i = 0; i < n; ++i) {
            const double diag = A.v[A.Index(half, i, A.ku - 1)];
            if (!(diag > kDiagonalFloor))
                continue;
            double sum = 0.0;
            for (int dv = -half; dv <= half; ++dv) {
                const int a = dv + half;
                for (int du = -(A.ku - 1); du <= A.ku - 1; ++du) {
                    const int j = i + dv * A.w + du;
                    if (j < 0 || j >= n || j == i)
                        continue;
                    sum += A.v[A.Index(a, i, du + A.ku - 1)] * x[j];
                }
            }
            const double old = x[i];
            const double value = (rhs[i] - sum) / diag;
            x[i] = value;
            if (std::fabs(value - old) > std::fabs(old) * kChangeRatio)
                changed = true;
        }
        if (!changed)
            break;
    }
}

// The basis coefficients of one evaluation.
struct Basis {
    std::vector<double> c;
    int first = 0;
    explicit Basis(int count) : c(static_cast<std::size_t>(count), 0.0) {}
    void Eval(const sSurfaceFitData& d, double u, double v) { d.basisFunction(d.basisContext, u, v, c.data(), &first); }
};

bool RecordUsable(const sSurfaceFitData& d)
{
    if (d.orderU < 1 || d.orderV < 1 || d.upperIndexU < 0 || d.upperIndexV < 0)
        return false;
    if (!d.ctrlPts || !d.basisFunction)
        return false;
    if (d.numPoints < 0 || (d.numPoints > 0 && d.points && !d.params))
        return false;
    // The band's couplings: (nu + 1)(nv + 1) and the band itself must stay addressable.
    const long long n = static_cast<long long>(d.upperIndexU + 1LL) * (d.upperIndexV + 1LL);
    return n <= 100000000LL;
}

// ---- open form ------------------------------------------------------------------------------

struct OpenForm {
    sSurfaceFitData& d;
    int ku, kv, w, n;
    Band A, S;
    std::vector<double> rhs[3];
    std::vector<double> x[3];

    explicit OpenForm(sSurfaceFitData& data)
        : d(data), ku(data.orderU), kv(data.orderV), w(data.upperIndexU + 1), n((data.upperIndexU + 1) * (data.upperIndexV + 1))
    {
        A.Init(2 * kv - 1, n, ku, w, kv - 1);
        for (int c = 0; c < 3; ++c) {
            rhs[c].assign(static_cast<std::size_t>(n), 0.0);
            x[c].assign(static_cast<std::size_t>(n), 0.0);
        }
    }

    // A = sum over points of c c^T, rhs = sum of c Q.
    void AddDataTerm()
    {
        if (!d.points || d.numPoints <= 0)
            return;
        Basis basis(ku * kv);
        // With w >= 2 ku - 1 the band slot of (r, t) follows from the basis offsets alone: band
        // row e - a + kv - 1, column g - b + ku - 1, the slot Slot finds by division.
        const bool direct = w >= 2 * ku - 1;
        for (int m = 0; m < d.numPoints; ++m) {
            const CPoint3f& q = d.points[m];
            basis.Eval(d, static_cast<double>(d.params[m].u), static_cast<double>(d.params[m].v));
            const int f = basis.first;
            const double* c = basis.c.data();
            for (int a = 0; a < kv; ++a)
                for (int b = 0; b < ku; ++b) {
                    const double cab = c[a * ku + b];
                    const int r = f + a * w + b;
                    if (r < 0 || r >= n)
                        continue;
                    rhs[0][static_cast<std::size_t>(r)] += cab * static_cast<double>(q.x);
                    rhs[1][static_cast<std::size_t>(r)] += cab * static_cast<double>(q.y);
                    rhs[2][static_cast<std::size_t>(r)] += cab * static_cast<double>(q.z);
                    for (int e = 0; e < kv; ++e) {
                        if (!direct) {
                            for (int g = 0; g < ku; ++g)
                                Add(A, r, f + e * w + g, c[e * ku + g] * cab);
                            continue;
                        }
                        const int row = f + e * w;
                        double* slots = &A.v[A.Index(e - a + kv - 1, r, 0)] + (ku - 1 - b);
                        for (int g = 0; g < ku; ++g)
                            if (row + g >= 0 && row + g < n)
                                slots[g] += c[e * ku + g] * cab;
                    }
                }
        }
    }

    double TraceA() const
    {
        double t = 0.0;
        for (int i = 0; i < n; ++i)
            t += A.Diagonal(i);
        return t;
    }

    // S = sum over control points of (e_i - n_i)(e_i - n_i)^T, at the node parameters; A += alpha' S.
    void AddSmoothingTerm(double traceA)
    {
        if (!d.nodeParamsU || !d.nodeParamsV)
            return;
        S.Init(2 * kv - 1, n, ku, w, kv - 1);
        Basis basis(ku * kv);
        for (int iv = 0; iv <= d.upperIndexV; ++iv)
            for (int iu = 0; iu <= d.upperIndexU; ++iu) {
                const int i = iv * w + iu;
                basis.Eval(d, static_cast<double>(d.nodeParamsU[iu]), static_cast<double>(d.nodeParamsV[iv]));
                const int f = basis.first;
                for (int a = 0; a < kv; ++a)
                    for (int b = 0; b < ku; ++b) {
                        const double nab = basis.c[static_cast<std::size_t>(a * ku + b)];
                        const int j = f + a * w + b;
                        Add(S, j, i, -nab);
                        Add(S, i, j, -nab);
                        for (int e = 0; e < kv; ++e)
                            for (int g = 0; g < ku; ++g) {
                                const int k = f + e * w + g;
                                Add(S, j, k, basis.c[static_cast<std::size_t>(e * ku + g)] * nab);
                            }
                    }
                S.Diagonal(i) += 1.0;
            }
        double traceS = 0.0;
        for (int i = 0; i < n; ++i)
            traceS += S.Diagonal(i);
        const float weight = traceS != 0.0 ? static_cast<float>(static_cast<double>(d.alpha) * traceA / traceS) : 0.0f;
        const double wd = static_cast<double>(weight);
        for (std::size_t k = 0; k < A.v.size(); ++k)
            A.v[k] += wd * S.v[k];
    }

    // Pulls every control point towards its current position with beta' = beta trace(A) / N.
    void AddClosenessTerm(double traceA)
    {
        const double wd = static_cast<double>(static_cast<float>(static_cast<double>(d.beta) * traceA / n));
        for (int i = 0; i < n; ++i) {
            const CCtrlPoint& p = d.ctrlPts[i];
            rhs[0][static_cast<std::size_t>(i)] += wd * p.get_x();
            rhs[1][static_cast<std::size_t>(i)] += wd * p.get_y();
            rhs[2][static_cast<std::size_t>(i)] += wd * p.get_z();
            A.Diagonal(i) += wd;
        }
    }
};

// ---- closed form ----------------------------------------------------------------------------

struct ClosedForm {
    sSurfaceFitData& d;
    int ku, kv, w, nuDistinct, n;
    Band A, S;
    std::vector<float> rhs[3]; // single precision, as the closed form accumulates it

    explicit ClosedForm(sSurfaceFitData& data)
        : d(data), ku(data.orderU), kv(data.orderV), w(data.upperIndexU + 1), nuDistinct(data.upperIndexU + 2 - data.orderU),
          n((data.upperIndexV + 1) * (data.upperIndexU + 2 - data.orderU))
    {
        A.Init(2 * kv + 1, n, ku, nuDistinct, kv);
        S.Init(2 * kv + 1, n, ku, nuDistinct, kv);
        for (int c = 0; c < 3; ++c)
            rhs[c].assign(static_cast<std::size_t>(n), 0.0f);
    }

    // The unknown of control point index c: its row kept, its column folded over the seam.
    int Unknown(int c) const
    {
        if (c < 0 || c >= (d.upperIndexV + 1) * w)
            return -1;
        const int row = c / w;
        const int col = (c % w) % nuDistinct;
        return row * nuDistinct + col;
    }
};

const double kClosedWeight = static_cast<double>(0.1f);

} // namespace

unsigned int SolveCoordinateThread(sCoordinateSolveData* block)
{
    if (block && block->data && block->A && block->x && block->rhs)
        GaussSeidel(OpenView(*block->data, block->A), block->rhs, block->x);
    return 0;
}

void FitOpenSurfaceSolve(sSurfaceFitData& d)
{
    if (!RecordUsable(d))
        return;
    // Below 2 ku - 1 control points per row the band cannot hold the couplings.
    if (d.upperIndexU + 1 < 2 * d.orderU - 1)
        return;
    if (d.alpha != 0.0f && (!d.nodeParamsU || !d.nodeParamsV))
        return;

    OpenForm fit(d);
    fit.AddDataTerm();
    const double traceA = fit.TraceA();
    if (d.alpha != 0.0f)
        fit.AddSmoothingTerm(traceA);
    if (d.beta != 0.0f)
        fit.AddClosenessTerm(traceA);

    for (int i = 0; i < fit.n; ++i) {
        fit.x[0][static_cast<std::size_t>(i)] = d.ctrlPts[i].get_x();
        fit.x[1][static_cast<std::size_t>(i)] = d.ctrlPts[i].get_y();
        fit.x[2][static_cast<std::size_t>(i)] = d.ctrlPts[i].get_z();
    }

    // One worker per coordinate; they share A and the record read-only and each writes only its
    // own solution. A coordinate whose thread cannot start is solved here instead.
    sCoordinateSolveData blocks[3];
    for (int c = 0; c < 3; ++c)
        blocks[c] = sCoordinateSolveData{&d, fit.A.v.data(), fit.x[c].data(), fit.rhs[c].data()};
    std::thread workers[3];
    bool solveHere[3] = {false, false, false};
    for (int c = 0; c < 3; ++c) {
        try {
            workers[c] = std::thread(SolveCoordinateThread, &blocks[c]);
        } catch (...) {
            solveHere[c] = true;
        }
    }
    for (int c = 0; c < 3; ++c)
        if (solveHere[c])
            SolveCoordinateThread(&blocks[c]);
    for (int c = 0; c < 3; ++c)
        if (workers[c].joinable())
            workers[c].join();

    for (int i = 0; i < fit.n; ++i) {
        CCtrlPoint& p = d.ctrlPts[i];
        p.set_x(fit.x[0][static_cast<std::size_t>(i)]);
        p.set_y(fit.x[1][static_cast<std::size_t>(i)]);
        p.set_z(fit.x[2][static_cast<std::size_t>(i)]);
    }
}

void FitClosedSurfaceSolve(sSurfaceFitData& d)
{
    if (!RecordUsable(d))
        return;
    const int ku = d.orderU;
    const int kv = d.orderV;
    const int w = d.upperIndexU + 1;
    const int nuDistinct = d.upperIndexU + 2 - ku;
    const int vSeam = d.upperIndexV + 2 - kv;
    // The seam columns and the v seam row must exist, and the band must hold the couplings.
    if (ku < 2 || kv < 2 || vSeam < 0 || vSeam > d.upperIndexV || nuDistinct < 2 * ku - 1)
        return;
    if (!d.nodeParamsU || !d.nodeParamsV)
        return;

    CCtrlPoint* P = d.ctrlPts;
    auto sq = [](const CCtrlPoint& a, const CCtrlPoint& b) {
        const double dx = a.get_x() - b.get_x(), dy = a.get_y() - b.get_y(), dz = a.get_z() - b.get_z();
        return dx * dx + dy * dy + dz * dz;
    };
    double closeU = 0.0;
    for (int iv = 0; iv <= d.upperIndexV; ++iv)
        closeU += sq(P[iv * w], P[iv * w + nuDistinct]);
    double closeV = 0.0;
    for (int iu = 0; iu <= d.upperIndexU; ++iu)
        closeV += sq(P[iu], P[vSeam * w + iu]);
    if (closeU > closeV)
        return;

    ClosedForm fit(d);
    const int n = fit.n;
    Basis basis(ku * kv);

    if (d.points && d.numPoints > 0) {
        std::vector<float> c(static_cast<std::size_t>(ku * kv));
        std::vector<int> unk(static_cast<std::size_t>(ku * kv));
        for (int m = 0; m < d.numPoints; ++m) {
            const CPoint3f& q = d.points[m];
            basis.Eval(d, static_cast<double>(d.params[m].u), static_cast<double>(d.params[m].v));
            for (int a = 0; a < kv; ++a)
                for (int b = 0; b < ku; ++b) {
                    const std::size_t k = static_cast<std::size_t>(a * ku + b);
                    c[k] = static_cast<float>(basis.c[k]);
                    unk[k] = fit.Unknown(basis.first + a * w + b);
                }
            for (std::size_t ab = 0; ab < c.size(); ++ab) {
                const int r = unk[ab];
                if (r < 0)
                    continue;
                const float cab = c[ab];
                const std::size_t rr = static_cast<std::size_t>(r);
                fit.rhs[0][rr] += q.x * cab;
                fit.rhs[1][rr] += q.y * cab;
                fit.rhs[2][rr] += q.z * cab;
                for (std::size_t eg = 0; eg < c.size(); ++eg)
                    if (unk[eg] >= 0)
                        Add(fit.A, r, unk[eg], static_cast<double>(c[eg]) * static_cast<double>(cab));
            }
        }
    }

    // Smoothing with a fixed weight: S + I below is (I - N)^T (I - N), which vanishes on a net that
    // matches its surface at the node parameters. Weighting the cross terms once more here would
    // leave a term that pulls every control point towards the origin.
    for (int iv = 0; iv <= d.upperIndexV; ++iv)
        for (int iu = 0; iu < nuDistinct; ++iu) {
            const int i = iv * nuDistinct + iu;
            basis.Eval(d, static_cast<double>(d.nodeParamsU[iu]), static_cast<double>(d.nodeParamsV[iv]));
            for (int a = 0; a < kv; ++a)
                for (int b = 0; b < ku; ++b) {
                    const double nab = basis.c[static_cast<std::size_t>(a * ku + b)];
                    const int j = fit.Unknown(basis.first + a * w + b);
                    if (j < 0)
                        continue;
                    Add(fit.S, j, i, -nab);
                    Add(fit.S, i, j, -nab);
                    for (int e = 0; e < kv; ++e)
                        for (int g = 0; g < ku; ++g) {
                            const int k = fit.Unknown(basis.first + e * w + g);
                            if (k >= 0)
                                Add(fit.S, j, k, basis.c[static_cast<std::size_t>(e * ku + g)] * nab);
                        }
                }
        }

    // A += 0.1 (S + I) + 0.1 I.
    for (int a = 0; a < fit.A.rows; ++a)
        for (int i = 0; i < n; ++i)
            for (int b = 0; b < fit.A.cols; ++b) {
                const std::size_t k = fit.A.Index(a, i, b);
                const double delta = (a == fit.A.rowOffset && b == ku - 1) ? 1.0 : 0.0;
                fit.A.v[k] += kClosedWeight * (fit.S.v[k] + delta) + kClosedWeight * delta;
            }

    // Closeness: rhs += 0.1 P, rounded to float.
    auto distinct = [&](int i) -> CCtrlPoint& { return P[(i / nuDistinct) * w + i % nuDistinct]; };
    for (int i = 0; i < n; ++i) {
        const CCtrlPoint& p = distinct(i);
        const std::size_t ii = static_cast<std::size_t>(i);
        fit.rhs[0][ii] = static_cast<float>(static_cast<double>(fit.rhs[0][ii]) + kClosedWeight * p.get_x());
        fit.rhs[1][ii] = static_cast<float>(static_cast<double>(fit.rhs[1][ii]) + kClosedWeight * p.get_y());
        fit.rhs[2][ii] = static_cast<float>(static_cast<double>(fit.rhs[2][ii]) + kClosedWeight * p.get_z());
    }

    std::vector<double> x(static_cast<std::size_t>(n));
    std::vector<double> r(static_cast<std::size_t>(n));
    for (int c = 0; c < 3; ++c) {
        for (int i = 0; i < n; ++i) {
            const CCtrlPoint& p = distinct(i);
            x[static_cast<std::size_t>(i)] = CtrlPointCoordinate(p, c);
            r[static_cast<std::size_t>(i)] = static_cast<double>(fit.rhs[c][static_cast<std::size_t>(i)]);
        }
        GaussSeidel(View(fit.A), r.data(), x.data());
        for (int i = 0; i < n; ++i)
            SetCtrlPointCoordinate(distinct(i), c, x[static_cast<std::size_t>(i)]);
    }

    // The repeated seam columns follow the columns they repeat, weights included.
    for (int t = 0; t <= ku - 2; ++t)
        for (int iv = 0; iv <= d.upperIndexV; ++iv)
            P[iv * w + nuDistinct + t] = P[iv * w + t];
}

} // namespace VUZ
