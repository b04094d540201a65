/*
 * Seats a coping mesh on a preparation mesh and measures the fit. Both fitting searches shift and
 * turn the coping to enlarge its smallest clearance over a height field of the preparation, then
 * lower it by that clearance; stage 1 tries a full turn in coarse steps, stage 3 refines the pose
 * it is given. The opening and land statistics read error values that must already be stored on
 * the coping, and either fill a CopingErrors or write text reports. CalculateMarginalOpening
 * starts the statistics report and DumpCopingError continues it, so they run in that order.
 */
#include "VUZ/Support/Externals/Dental/CopingChecker.h"

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/Externals/Dental/CopingMoves.h"
#include "VUZ/Support/General/Intersection/HeightField.h"
#include "platform/file/file_read.h"
#include "platform/file/file_write.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace VUZ {

namespace {

using namespace detail::coping;

// One step is 360 / 96 = 3.75 degrees.
constexpr int kRotationSteps = 96;
constexpr double kCoarseStep = 0.05;
constexpr int kMinPointsOverField = 100;
// The coarse search makes trial steps of 1 and 2 units and takes them back by moving kCoarseLimit
// units. That fits only because 1 + 2 = 3, so another limit needs another way back.
constexpr int kCoarseLimit = 3;
constexpr double kFineStep = 0.0001;
constexpr double kFineTurn = 0.001;
// Trials in one direction use steps of 1 to 19 units, since the count stops on reaching 20.
constexpr int kFineLimit = 20;
constexpr int kMarginSamples = 400;
constexpr double kReferenceDepth = 5.0;
constexpr const char* kStatisticsFile = "error_statistics.txt";
constexpr const char* kOpeningsFile = "errors_min_marginal_openings.txt";
// A statistics report is a few hundred bytes; a larger file under the name is not ours to continue.
constexpr std::uint64_t kMaxReportBytes = std::uint64_t(1) << 20;

const double kPi = 4.0 * std::atan(1.0);
const double kTwoPi = 8.0 * std::atan(1.0);

const char* Hyphens() { return "----------------------------------------------------------------------"; }

// The four translations of the coarse search: +x, +y, -x, -y.
CPoint3f CompassStep(int d, double amount)
{
    const float a = static_cast<float>(amount);
    switch (d) {
    case 0: return CPoint3f(a, 0, 0);
    case 1: return CPoint3f(0, a, 0);
    case 2: return CPoint3f(-a, 0, 0);
    default: return CPoint3f(0, -a, 0);
    }
}

struct sStats {
    int n = 0;
    double min = 0.0, max = 0.0, mean = 0.0, stdDev = 0.0;
};

// Over no value: count 0 and four zeros, with a warning.
sStats Statistics(const std::vector<double>& v)
{
    sStats s;
    s.n = static_cast<int>(v.size());
    if (v.empty()) {
        Output.Warning("No points for the error statistics");
        return s;
    }
    double lo = kNone, hi = -kNone, sum = 0.0;
    for (double e : v) {
        lo = std::min(lo, e);
        hi = std::max(hi, e);
        sum += e;
    }
    s.min = lo;
    s.max = hi;
    s.mean = sum / s.n;
    // The deviations need the finished mean, hence a second pass. The divisor is n, not n - 1: for
    // 1, 2, 3, 4 the mean is 2.5 and the result sqrt(5 / 4), about 1.118.
    double dev = 0.0;
    for (double e : v)
        dev += (e - s.mean) * (e - s.mean);
    s.stdDev = std::sqrt(dev / s.n);
    return s;
}

// Appends printf-style text to a report being built.
[[gnu::format(printf, 2, 3)]] void Print(std::string& to, const char* format, ...)
{
    // One call adds at most 511 characters. vsnprintf returns the full length even when it cuts
    // the text, so the count is capped before appending; a negative result adds nothing.
    char line[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (n > 0)
        to.append(line, static_cast<std::size_t>(std::min(n, static_cast<int>(sizeof line) - 1)));
}

void WriteStatsLines(std::string& to, const sStats& s)
{
    Print(to, "      Total number of points:       %d\n", s.n);
    Print(to, "      Minimum error:                %.5g\n", s.min);
    Print(to, "      Maximum error:                %.5g\n", s.max);
    Print(to, "      Mean error:                   %.5g\n", s.mean);
    Print(to, "      Standard deviation:           %.5g\n", s.stdDev);
}

// A report goes through the one writer: written whole, or, when it continues one, the old text and
// the new written whole together, so a failure leaves the report as it stood.
void WriteReport(const std::filesystem::path& path, const std::string& text, bool continues)
{
    // Continuing a report that does not exist yet simply starts one. An existing file that cannot
    // be read is left alone after the warning, because writing would lose its text.
    std::string whole;
    if (continues && platform::file::IsRegularFile(path.string()) &&
        !platform::file::ReadWholeFile(path.string(), &whole, kMaxReportBytes)) {
        Output.Warning("Unable to open file %s", path.c_str());
        return;
    }
    whole += text;
    if (!platform::file::WriteWholeFile(path.string(), whole))
        Output.Warning("Unable to open file %s", path.c_str());
}

} // namespace

CCopingChecker::~CCopingChecker() = default;

// Points not over the field are passed by and not counted. If none is over it the result is kNone,
// which would pass for a very large clearance, so callers that compare results must check for that
// case first.
double CCopingChecker::MinimumClearance(CHeightField& field, const CTriangulation& coping, int* count)
{
    double m = kNone;
    int n = 0;
    const int np = coping.GetNumPts();
    const CPoint3f* pts = coping.get_Pts();
    for (int i = 0; i < np; ++i) {
        CPoint3f p = pts[i];
        float h;
        if (field.GetIntersection(p, &h)) {
            ++n;
            m = std::min(m, static_cast<double>(h));
        }
    }
    if (count)
        *count = n;
    return m;
}

void CCopingChecker::FitCoping_Stage1(CTriangulation*, CTriangulation*, CPointSet*) {}

// Tries 96 headings and, at each, shifts the coping in x and y to enlarge its smallest clearance.
// Trial moves do not add up to the final pose; that is built afterwards from the best heading, its
// centre and its clearance.
void CCopingChecker::FitCoping_Stage1_no_margin(CTriangulation* A, CTriangulation* B, CPointSet*)
{
    VUZ_FRAME_BEGIN("VUZ::CCopingChecker::FitCoping_Stage1_no_margin")
    detail::RequireArgument(A, vuz_frame_name_, "prep");
    detail::RequireArgument(B, vuz_frame_name_, "coping");
    ModelEntity<CTransform> record;
    // The moves that make up the placement go through the mover given the transform. The trial
    // moves use the one without it, which keeps them out of that record.
    detail::CCopingMover recorded(*B, record.Get());
    detail::CCopingMover searching(*B, nullptr);

    // Flip, centre over the preparation, lift by the coping's own height.
    const CPoint3f c = B->GetCenMass();
    CMatrix4 flip;
    flip.RotateX(kPi);
    // Rotate turns about the origin, so the centre of mass is brought there first and put back
    // afterwards.
    recorded.Translate(-c);
    recorded.Rotate(flip);
    recorded.Translate(c);
    recorded.Translate(A->GetCenMass() - B->GetCenMass());
    recorded.Translate(0.0, 0.0, static_cast<double>(B->GetMax().z) - B->GetMin().z);

    CHeightField field(A, kFieldDirection, kFieldSpacing);
    double best = -kNone;
    int bestStep = -1;
    CPoint3f savedCentre;
    CMatrix4 turn;
    turn.RotateZ(kTwoPi / kRotationSteps);
    for (int step = 0; step < kRotationSteps; ++step) {
        bool flags[4] = {true, true, true, true};
        int k = 1, d = 0;
        bool first = true;
        double stepBest = -kNone;
        // A direction is given up after two trials without gain, 0.05 and 0.15 away from the best
        // place. Any gain sets all four flags again and makes the new place the starting point, so
        // the loop normally ends only when the four directions have failed in turn from one place.
        while (flags[0] || flags[1] || flags[2] || flags[3]) {
            if (!first)
                searching.Translate(CompassStep(d, k * kCoarseStep));
            int count = 0;
            const double m = MinimumClearance(field, *B, &count);
            if (m == kNone || count < kMinPointsOverField) {
                // Losing the field during a trial drops the whole heading: -kNone cannot exceed
                // best.
                stepBest = -kNone;
                break;
            }
            if (first) {
                stepBest = m;
                k = 1;
                first = false;
            } else if (m > stepBest) {
                stepBest = m;
                k = 1;
                std::fill(std::begin(flags), std::end(flags), true);
            } else if (++k == kCoarseLimit) {
                flags[d] = false;
            }
            if (!flags[d] && k == kCoarseLimit) {
                // Undoes the two failed steps, 0.05 + 0.10 = 3 * 0.05, so the next direction
                // starts from the best place.
                searching.Translate(CompassStep(d, -(kCoarseLimit * kCoarseStep)));
                d = (d + 1) % 4;
                k = 1;
            }
        }
        // An equal later step does not replace an earlier one.
        if (stepBest > best) {
            best = stepBest;
            bestStep = step;
            // The shift is remembered as a centre of mass, because the coping is turned and
            // recentred next.
            savedCentre = B->GetCenMass();
        }
        // The turns add up, so step n is tried at n * 3.75 degrees. Recentring in x and y removes
        // this heading's shifts but leaves the height alone, which keeps the clearances of
        // different headings comparable.
        searching.Rotate(turn);
        const CPoint3f a = A->GetCenMass(), b = B->GetCenMass();
        searching.Translate(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y, 0.0);
        Output.Redraw();
    }

    if (bestStep < 0) {
        Output.Warning("%s", kNotSeated);
        return;
    }
    CMatrix4 chosen;
    // After 96 turns the coping faces its starting direction again, so the chosen angle counts
    // from there: step 10 means 37.5 degrees.
    chosen.RotateZ(bestStep * kTwoPi / kRotationSteps);
    recorded.Rotate(chosen);
    const CPoint3f b = B->GetCenMass();
    // Moving the centre onto the z axis first lets the next move use the saved coordinates as they
    // are. That move also lowers the coping by the best clearance, so its closest point comes down
    // to the preparation.
    recorded.Translate(-static_cast<double>(b.x), -static_cast<double>(b.y), 0.0);
    recorded.Translate(savedCentre.x, savedCentre.y, -best);
    VUZ_FRAME_END
}

// Refines a pose with growing steps as in stage 1, but over ten moves that include turns, and
// restores the original points if the coping is not over the preparation to begin with.
void CCopingChecker::FitCoping_Stage3(CTriangulation* A, CTriangulation* B, CPointSet*)
{
    VUZ_FRAME_BEGIN("VUZ::CCopingChecker::FitCoping_Stage3")
    detail::RequireArgument(A, vuz_frame_name_, "prep");
    detail::RequireArgument(B, vuz_frame_name_, "coping");
    detail::CCopingMover mover(*B, nullptr);
    detail::CSavedPoints before(*B);
    const double lift = static_cast<double>(B->GetMax().z) - B->GetMin().z;
    // The lift is not taken back as such: the last move lowers the coping by the best clearance,
    // which was measured from the lifted pose.
    mover.Translate(0.0, 0.0, lift);
    Output.Redraw();
    CHeightField field(A, kFieldDirection, kFieldSpacing);

    // Moves 0-3 translate along +x, +y, -x, -y; 4-6 turn about x, y, z, 7-9 back about them.
    const auto move = [&](int d, int steps) {
        if (d < 4) {
            mover.Translate(CompassStep(d, steps * kFineStep));
            return;
        }
        static const CPoint3f kAxis[3] = {CPoint3f(1, 0, 0), CPoint3f(0, 1, 0), CPoint3f(0, 0, 1)};
        const double sign = d < 7 ? 1.0 : -1.0;
        // Turning about the centre of mass leaves that centre in place, so successive turns about
        // one axis add up and can be undone by a single one.
        mover.RotateAbout(kAxis[(d - 4) % 3], sign * steps * kFineTurn, B->GetCenMass());
    };

    bool flags[10];
    std::fill(std::begin(flags), std::end(flags), true);
    int k = 1, d = 0;
    bool first = true;
    double best = -kNone;
    const auto anySet = [&] { return std::any_of(std::begin(flags), std::end(flags), [](bool f) { return f; }); };
    while (anySet()) {
        if (!first)
            move(d, k);
        int count = 0;
        double m = MinimumClearance(field, *B, &count);
        Output.Redraw();
        if (first) {
            if (count < kMinPointsOverField) {
                before.Restore(); // exactly the pose of before the lift
                Output.Redraw();
                Output.Warning("%s", kNotSeated);
                return;
            }
            best = m;
            k = 1;
            first = false;
        } else if (count > 0 && m > best) {
            // The count is tested along with the clearance because no points over the field gives
            // kNone, which would look like a gain.
            best = m;
            k = 1;
            std::fill(std::begin(flags), std::end(flags), true);
        } else if (++k == kFineLimit) {
            flags[d] = false;
        }
        if (!flags[d] && k == kFineLimit) {
            // The failed trials moved 1 + 2 + ... + 19 = 190 units in all, so one move of -190
            // units returns to the best pose; for a shift that is 0.019.
            move(d, -(kFineLimit * (kFineLimit - 1) / 2));
            d = (d + 1) % 10;
            k = 1;
        }
    }
    mover.Translate(0.0, 0.0, -best);
    VUZ_FRAME_END
}

void CCopingChecker::CalculateInterference(CTriangulation* prep, CTriangulation* coping, CNURBS_Curve*, double* result)
{
    VUZ_FRAME_BEGIN("VUZ::CCopingChecker::CalculateInterference")
    detail::RequireArgument(prep, vuz_frame_name_, "prep");
    detail::RequireArgument(coping, vuz_frame_name_, "coping");
    CHeightField field(prep, kFieldDirection, kFieldSpacing);
    // The coping is only measured, not moved. If none of its points is over the field, the caller
    // receives kNone.
    const double m = MinimumClearance(field, *coping, nullptr);
    if (result)
        *result = m;
    VUZ_FRAME_END
}

float CCopingChecker::ComputeMinErrorInSphericalRegion(const CTriangulation* tri, CPoint3f centre,
                                                       float regionRadius) const
{
    // This value is returned when no point lies in the sphere, so the caller has to tell it apart
    // from a real error.
    float result = static_cast<float>(kNone);
    VUZ_FRAME_BEGIN("VUZ::CCopingChecker::ComputeMinErrorInSphericalRegion")
    detail::RequireArgument(tri, vuz_frame_name_, "tri");
    // The negated range test refuses NaN as well.
    if (!(regionRadius >= 1e-6f && regionRadius <= 1e9f))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "regionRadius", "Parameter out of range");
    const CPoint3f& first = tri->get_Pts(0); // a mesh without points: ZPK_INDEX_OUT_OF_RANGE
    (void)first;
    const double* errors = tri->get_Error();
    if (!errors)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "tri", "The triangulation has no error values.");
    // Squared distances are compared, and a point exactly on the sphere counts as inside.
    const double r2 = static_cast<double>(regionRadius) * regionRadius;
    const int n = tri->GetNumPts();
    for (int i = 0; i < n; ++i) {
        const CPoint3f& p = tri->get_Pts(i);
        const double dx = static_cast<double>(p.x - centre.x), dy = static_cast<double>(p.y - centre.y),
                     dz = static_cast<double>(p.z - centre.z);
        if (dx * dx + dy * dy + dz * dz <= r2)
            result = std::min(result, static_cast<float>(tri->get_Error(i)));
    }
    VUZ_FRAME_END
    return result;
}

// The opening at each of 400 margin samples is the smallest coping error within a sphere set
// beside the curve there.
void CCopingChecker::CalculateMarginalOpening(CTriangulation* coping, CTriangulation*, CNURBS_Curve* margin,
                                              const char* folder, CopingErrors* errors)
{
    VUZ_FRAME_BEGIN("VUZ::CCopingChecker::CalculateMarginalOpening")
    detail::RequireArgument(coping, vuz_frame_name_, "coping");
    detail::RequireArgument(margin, vuz_frame_name_, "margin");
    const float r = static_cast<float>(errors ? errors->marginDistance : 0.5);
    const CPoint3f q = margin->GetCenMass() - CPoint3f(0.0f, 0.0f, static_cast<float>(kReferenceDepth));
    const double start = margin->GetStartU(), range = margin->GetRangeU(), end = margin->GetEndU();

    std::vector<double> openings(kMarginSamples);
    std::vector<CPoint3f> samples(kMarginSamples);
    for (int i = 0; i < kMarginSamples; ++i) {
        // Dividing by the full sample count stops one step short of the end, so a closed margin
        // does not have its first point sampled twice. The cap catches float rounding past the
        // end.
        const float u = std::min(static_cast<float>(start + range * i / kMarginSamples), static_cast<float>(end));
        const CPoint3f P = margin->Analyse.ComputePoint(u);
        const CPoint3f t = margin->Analyse.ComputeTangent(u);
        // R points to P from a spot below the margin's centre, so its cross product with the
        // tangent runs crosswise to the curve, and dropping z makes it level. A sphere of radius r
        // centred r along it touches P and lies to one side; the side swaps if the curve runs the
        // other way.
        const CPoint3f R = (P - q).GetNormalised();
        CPoint3f across;
        across.Cross(R, t);
        across.z = 0.0f;
        across.Normalise();
        const float e = ComputeMinErrorInSphericalRegion(coping, P + across * r, r);
        // A sphere without coping points counts as opening 0, which also enters the file and the
        // statistics.
        openings[static_cast<std::size_t>(i)] = e == static_cast<float>(kNone) ? 0.0 : e;
        samples[static_cast<std::size_t>(i)] = P;
    }
    // The length is the sum of 399 chords; the stretch from the last sample back to the first is
    // not in it.
    double L = 0.0;
    for (int i = 1; i < kMarginSamples; ++i)
        L += PointDistance(samples[static_cast<std::size_t>(i - 1)], samples[static_cast<std::size_t>(i)]);

    double b = errors ? errors->bandLength : 1.0;
    // A band longer than the margin is cut to its length, and the caller sees the shorter value in
    // errors.
    if (b > L) {
        b = L;
        if (errors)
            errors->bandLength = b;
    }
    // Band length in samples, rounded down: L = 40 and b = 1 give a window of 400 * 1 / 40 = 10.
    const int w = L > 0.0 ? static_cast<int>(kMarginSamples * b / L) : kMarginSamples;

    // The folder is joined as given, so it must end with its own separator; null means the current
    // directory.
    const std::filesystem::path openingsPath(std::string(folder ? folder : "") + kOpeningsFile);
    std::string openingsText;
    for (double v : openings)
        Print(openingsText, "%.6g\n", v);
    WriteReport(openingsPath, openingsText, false);

    const sStats s = Statistics(openings);
    // The band: the best, over every start, of the window's smallest opening (round the margin).
    double band = 0.0;
    for (int i = 0; i < kMarginSamples; ++i) {
        double lo = kNone;
        for (int j = 0; j < w; ++j)
            lo = std::min(lo, openings[static_cast<std::size_t>((i + j) % kMarginSamples)]);
        // Windows whose smallest openings are 0.02, 0.05 and 0.03 give a band of 0.05. Starting
        // from 0 keeps the result from being negative.
        band = std::max(band, lo);
    }

    // The openings file has been written by now in either case; the statistics report is written
    // only when no errors are given.
    if (errors) {
        errors->marginMin = s.min;
        errors->marginMax = s.max;
        errors->marginMean = s.mean;
        errors->marginStdDev = s.stdDev;
        errors->marginBand = band;
        return;
    }
    std::string report;
    Print(report, "%s\n   Marginal opening\n%s\n\n", Hyphens(), Hyphens());
    WriteStatsLines(report, s);
    Print(report, "      Error band:                   %.5g\n\n\n", band);
    WriteReport(kStatisticsFile, report, false);
    VUZ_FRAME_END
}

// Takes statistics over the coping points that are fully shown and lie away from the margin.
void CCopingChecker::DumpCopingError(CTriangulation* coping, CTriangulation*, CNURBS_Curve* margin,
                                     CopingErrors* errors)
{
    VUZ_FRAME_BEGIN("VUZ::CCopingChecker::DumpCopingError")
    detail::RequireArgument(coping, vuz_frame_name_, "coping");
    detail::RequireArgument(margin, vuz_frame_name_, "margin");
    if (coping->GetNumPts() > 0 && !coping->get_Error())
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "coping", "The triangulation has no error values.");
    const double d = errors ? errors->marginDistance : 1.0;
    std::vector<double> land;
    const int n = coping->GetNumPts();
    for (int i = 0; i < n; ++i) {
        const CPtsToTris_Element& around = coping->PtsToTris[i];
        // One hidden triangle is enough to leave a point out, while a point without triangles
        // counts as shown.
        bool shown = true;
        for (int t = 0; t < around.Count() && shown; ++t)
            shown = around[t]->GetTriShow().m_bShow;
        if (!shown)
            continue;
        const CPoint3f p = coping->get_Pts(i);
        // A point at exactly distance d is kept.
        if (PointDistance(p, margin->Analyse.ComputeClosestPointToPoint(p)) < d)
            continue;
        land.push_back(coping->get_Error(i));
    }
    const sStats s = Statistics(land);
    if (errors) {
        errors->landMin = s.min;
        errors->landMax = s.max;
        errors->landMean = s.mean;
        errors->landStdDev = s.stdDev;
        return;
    }
    std::string report;
    Print(report, "%s\n   Non margin land \n%s\n\n", Hyphens(), Hyphens());
    WriteStatsLines(report, s);
    Print(report, "\n\n%s\n", Hyphens());
    WriteReport(kStatisticsFile, report, true);
    VUZ_FRAME_END
}

} // namespace VUZ
