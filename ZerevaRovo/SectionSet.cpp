/*
 * Cuts a preparation's main mesh into a fan of half profiles about a vertical axis and keeps
 * spans, ranges of section indices, over that fan. Construction builds the fan: for each index a
 * profile is cut, then its points, normals and closest-point search are stored, and a cut that
 * fails ends in an exception. A position is turned into the index of its section, and spans are
 * laid around that index. Indices run round the fan, so a span may start at a higher index than it
 * ends. The part span is held by the set itself and the collar span by the margin line, but both
 * go through the same wrap, resize and shift helpers.
 */
#include "ZerevaRovo/SectionSet.h"

#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "ZerevaRovo/DentalCore.h"
#include "outside/design_element_model/CXception.h"
#include "outside/design_element_model/Framework.h"

#include <cmath>
#include <memory>

namespace RuraraZuvoda::Dovezuze {

using Framework::CXception;
using Framework::eXception;
using VUZ::CPoint3f;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Compared with the point count after infilling, not with the raw points of the cut.
constexpr int32_t kMinSectionPoints = 20;

bool IsWaxedPreparation(const Framework::IPreparation& prep)
{
    const int32_t t = prep.GetElementType().ToInt();
    return t == Framework::eWaxPrepOfTooth || t == Framework::eCustomAbutmentWaxPrep;
}

CPoint3f Normalised(const CPoint3f& v)
{
    // Summed in double to limit rounding. A zero vector returns the default point instead of
    // dividing by zero, so coincident neighbours in a profile do not produce NaN.
    const double len = std::sqrt(static_cast<double>(v.get_x()) * v.get_x() +
                                 static_cast<double>(v.get_y()) * v.get_y() +
                                 static_cast<double>(v.get_z()) * v.get_z());
    if (len == 0.0)
        return CPoint3f();
    return CPoint3f(static_cast<float>(v.get_x() / len), static_cast<float>(v.get_y() / len),
                    static_cast<float>(v.get_z() / len));
}

CPoint3f Cross(const CPoint3f& a, const CPoint3f& b)
{
    return CPoint3f(a.get_y() * b.get_z() - a.get_z() * b.get_y(), a.get_z() * b.get_x() - a.get_x() * b.get_z(),
                    a.get_x() * b.get_y() - a.get_y() * b.get_x());
}

// Normals in the profile's plane and their tilt from +Z, in degrees.
void ComputeNormals(sHalfSection& s)
{
    const int32_t m = s.NumPts;
    const CPoint3f* p = s.Pts;
    // The plane's normal comes from the first, last and middle points. Because it depends on which
    // side of the chord the middle point lies, the normals face that bulging side whichever way
    // the points are ordered.
    const CPoint3f k = Normalised(Cross(p[m - 1] - p[0], p[m / 2] - p[0]));
    for (int32_t i = 0; i < m; ++i) {
        // Both differences point back towards the earlier point, so the two edge perpendiculars
        // lie on the same side and their sum bisects them. Each is normalised first so that a long
        // edge does not outweigh a short one. For points (0,0,0), (1,0,0), (1,0,1) k is (0,1,0);
        // at the middle point v is (0,0,-1), w is (1,0,0), and the direction (0.71,0,-0.71) has a
        // tilt of 135 degrees. An end point has one edge, so the default point fills the other
        // side.
        const CPoint3f v = i > 0 ? Normalised(Cross(p[i - 1] - p[i], k)) : CPoint3f();
        const CPoint3f w = i < m - 1 ? Normalised(Cross(p[i] - p[i + 1], k)) : CPoint3f();
        const CPoint3f dir = Normalised(v + w);
        s.Normals[i].Dir = dir;
        // Rounding can leave z slightly beyond 1 or -1, where acos would return NaN.
        const double c = std::max(-1.0, std::min(1.0, static_cast<double>(dir.get_z())));
        s.Normals[i].TiltAngle = static_cast<float>(std::acos(c) * 180.0 / kPi);
    }
}

int32_t Wrap(int32_t i, int32_t n)
{
    // Corrects by one turn at most, so i must lie from -n to 2n - 1. A valid index moved by no
    // more than n steps meets this.
    if (i < 0)
        i += n;
    else if (i >= n)
        i -= n;
    return i;
}

// A span counts as undefined when both ends are -1; a single -1 does not make it so.
bool IsSpanDefined(int32_t start, int32_t end) { return !(start == -1 && end == -1); }

int32_t SpanWidth(int32_t start, int32_t end, int32_t n)
{
    // A negative difference means the span crosses index 0: with n = 100, start 90 and end 10 give
    // -80, hence a width of 20. Equal ends give 0, not a full turn.
    const int32_t w = end - start;
    return w < 0 ? w + n : w;
}

// Widens or narrows a span in place by steps at both ends; false and no change when the result
// would reach the whole fan or fall to 20 sections or fewer.
bool ResizeSpan(int32_t& start, int32_t& end, int32_t steps, bool widen, int32_t n)
{
    const int32_t w = SpanWidth(start, end, n);
    if (widen) {
        // With n = 100 and a span from 90 to 10, widening by 5 tests 20 + 10 < 100 and gives 85 to
        // 15. Narrowing that by 5 tests 30 - 10 > 20, which fails, so the span stays as it is.
        if (!(w + 2 * steps < n))
            return false;
        start = Wrap(start - steps, n);
        end = Wrap(end + steps, n);
    } else {
        if (!(w - 2 * steps > 20))
            return false;
        start = Wrap(start + steps, n);
        end = Wrap(end - steps, n);
    }
    return true;
}

void ShiftSpan(int32_t& start, int32_t& end, int32_t steps, bool forward, int32_t n)
{
    const int32_t d = forward ? steps : -steps;
    start = Wrap(start + d, n);
    end = Wrap(end + d, n);
}

} // namespace

// A custom abutment tooth whose preparation is not waxed gets a set with no fan built, and no
// exception.
CSectionSet::CSectionSet(Framework::IPreparation* parent) : ISectionSet(parent)
{
    CXception::NullPtrCheckException(parent);
    Framework::ITooth* tooth = parent->GetTooth();
    if (tooth && tooth->IsCustomAbutmentTooth() && !IsWaxedPreparation(*parent))
        return;
    try {
        Build();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so a partly built
        // fan has to be released here.
        FreeSections();
        throw;
    }
}

CSectionSet::~CSectionSet() { FreeSections(); }

void CSectionSet::FreeSections()
{
    for (int32_t r = 0; r < NumSections; ++r) {
        if (Sections) {
            delete[] Sections[r].Pts;
            delete[] Sections[r].Normals;
        }
        if (SectionSearches)
            delete SectionSearches[r];
    }
    delete[] Sections;
    delete[] SectionSearches;
    // Cleared so that a further call finds nothing left to delete.
    Sections = nullptr;
    SectionSearches = nullptr;
    NumSections = 0;
}

// Does not return. With a full wax-up present and a waxed parent, the parent's metadata is cleared
// before ePartitionSetInvalid is thrown; in other cases the metadata is left alone and the error
// is eInvalidSituation.
void CSectionSet::FailBuild()
{
    Framework::IDentalFramework* framework = Framework::IDentalFramework::GetFramework();
    CXception::NullPtrCheckException(framework);
    Framework::IPreparation* parent = GetParent();
    if (framework->IsFullWaxupPresent() && IsWaxedPreparation(*parent)) {
        parent->ClearAllMetaData();
        throw CXception(eXception::ePartitionSetInvalid);
    }
    CXception::ThrowInvalidSituation(true);
    throw CXception(eXception::eInvalidSituation); // not reached
}

void CSectionSet::Build()
{
    Axis = CPoint3f(0.0f, 0.0f, 1.0f);
    Framework::IPreparation* parent = GetParent();
    Framework::IMarginLine* margin = GetMarginLine();
    CXception::NullPtrCheckException(margin);
    VUZ::CTriangulation* mesh = GetMainMesh(parent);
    CXception::NullPtrCheckException(mesh);
    // For a margin that is not the base preparation's, the fan is centred on the mesh of the
    // tooth's eNoWax preparation, while the profiles are still cut from this preparation's own
    // mesh. The tooth must therefore have that preparation with a mesh.
    if (margin->IsBasePreparationMargin()) {
        Centre = mesh->GetCenMass();
    } else {
        Framework::ITooth* tooth = parent->GetTooth();
        CXception::NullPtrCheckException(tooth);
        Framework::IPreparation* base = tooth->GetPreparation(Framework::eWaxing::eNoWax);
        CXception::NullPtrCheckException(base);
        VUZ::CTriangulation* baseMesh = GetMainMesh(base);
        CXception::NullPtrCheckException(baseMesh);
        Centre = baseMesh->GetCenMass();
    }

    const int32_t n = kSections;
    Sections = new sHalfSection[n];
    // The trailing parentheses set the pointers to null, so FreeSections can delete the entries a
    // failed build never reached. NumSections is set once both arrays exist, because FreeSections
    // loops by it.
    SectionSearches = new VUZ::CClosestPointVector*[n]();
    NumSections = n;
    VUZ::CPointSet cut(VUZ::kFreeEntity);
    for (int32_t r = 0; r < n; ++r) {
        // The angle is negative so that t starts at +Y and turns towards +X as r grows: r = 0
        // gives t = (0,1,0), and a quarter of the way round b is -90 degrees, d is (0,-1,0) and t
        // is (1,0,0). SectionOfPoint counts in this same order, so the two must be changed
        // together.
        const float b = -2.0f * static_cast<float>(kPi) * static_cast<float>(r) / static_cast<float>(n);
        const CPoint3f d(std::cos(b), std::sin(b), 0.0f);
        const CPoint3f t = Cross(Axis, d);
        if (!CutSection(VUZ::CPlane3f(Centre, d), VUZ::CPlane3f(Centre, t), *mesh, &cut))
            FailBuild();
        const VUZ::CPointSet_Section* head = cut.GetHead();
        sHalfSection& s = Sections[r];
        s.NumPts = head->GetNumPts();
        // The points are copied out because the next pass resets and refills cut. They must be in
        // place before the search is built and the normals are computed from them.
        s.Pts = new CPoint3f[static_cast<std::size_t>(s.NumPts)];
        for (int32_t i = 0; i < s.NumPts; ++i)
            s.Pts[i] = head->get_Pts(i);
        s.Normals = new sHalfSectionNormals[static_cast<std::size_t>(s.NumPts)];
        SectionSearches[r] = new VUZ::CClosestPointVector(s.Pts, s.NumPts, 0);
        ComputeNormals(s);
    }
}

// Tries an ordered cut first and, if that has too few points, cuts again and keeps the section
// with the most points. Returning false means the profile is still too short; no section at all
// goes straight to FailBuild and throws.
bool CSectionSet::CutSection(const VUZ::CPlane3f& cutPlane, const VUZ::CPlane3f& limit, const VUZ::CTriangulation& mesh,
                             VUZ::CPointSet* out)
{
    CXception::NullPtrCheckException(out);
    out->Reset();
    mesh.Extract.OrderedCrossSection(cutPlane, out, true, &limit);
    out->Modify.InFillMaxDistance(0.02);
    if (out->GetNumPts() >= kMinSectionPoints)
        return true;
    out->Reset();
    VUZ::CPointSet all(VUZ::kFreeEntity);
    mesh.Extract.OrderedCrossSection(cutPlane, &all, false, &limit);
    if (all.GetNumSec() == 0)
        FailBuild();
    int32_t longest = 0, most = 0;
    // Sections are ranked by point count before infilling, not by length; on a tie the earlier one
    // stays.
    for (int32_t i = 0; i < all.GetNumSec(); ++i)
        if (all.GetSection(i).GetNumPts() > most) {
            longest = i;
            most = all.GetSection(i).GetNumPts();
        }
    out->AddSection(all.GetSection(longest));
    out->Modify.InFillMaxDistance(0.02);
    return out->GetNumPts() >= kMinSectionPoints;
}

Framework::IMarginLine* CSectionSet::GetMarginLine()
{
    Framework::IPreparation* parent = GetParent();
    CXception::NullPtrCheckException(parent);
    return parent->GetMarginLine();
}

sHalfSection* CSectionSet::GetSections()
{
    CXception::NullPtrCheckException(Sections);
    return Sections;
}

// The pointer refers into the set's own array, so it must not be deleted or kept beyond the set's
// life.
sHalfSection* CSectionSet::GetSection(int32_t index)
{
    CXception::NullPtrCheckException(Sections);
    if (index < 0 || index >= NumSections)
        throw CXception(eXception::eInvalidPtrExp);
    return &Sections[index];
}

int32_t CSectionSet::SectionOfPoint(const CPoint3f& p) const
{
    // Height is ignored. A point directly above or below Centre has no direction and is refused.
    const CPoint3f v(p.get_x() - Centre.get_x(), p.get_y() - Centre.get_y(), 0.0f);
    if (v.get_x() == 0.0f && v.get_y() == 0.0f)
        CXception::ThrowInvalidSituation(true);
    const double theta = VUZ::CAngle::FromReference(v, CPoint3f(0.0f, 1.0f, 0.0f), CPoint3f(-1.0f, 0.0f, 0.0f));
    // Reverses the angle to match the build order and rounds to the nearest section. With 100
    // sections, an angle of a quarter turn gives 75. An angle of 0.02 radians gives 99.68, which
    // rounds to 100 and is wrapped to 0 below.
    int32_t index = static_cast<int32_t>((2.0 * kPi - theta) * NumSections / (2.0 * kPi) + 0.5);
    if (index >= NumSections)
        index -= NumSections;
    return index;
}

bool CSectionSet::GetSectionPair(CPoint3f* direction, int32_t* first, int32_t* second)
{
    CXception::NullPtrCheckException(direction);
    CXception::NullPtrCheckException(first);
    CXception::NullPtrCheckException(second);
    // The argument is a direction, not a position, so Centre is not subtracted; its height is
    // dropped.
    CPoint3f v(direction->get_x(), direction->get_y(), 0.0f);
    if (v.get_x() == 0.0f && v.get_y() == 0.0f)
        CXception::ThrowInvalidSituation(true);
    v = Normalised(v);
    const double theta = VUZ::CAngle::FromReference(v, CPoint3f(0.0f, 1.0f, 0.0f), CPoint3f(-1.0f, 0.0f, 0.0f));
    const int32_t n = NumSections;
    int32_t k = static_cast<int32_t>(n * theta / (2.0 * kPi));
    *first = k >= n ? k - n : k;
    // The second index lies half the fan further on, rounded up when n is odd. With n = 100 and k
    // = 80 it is 130, wrapped to 30.
    int32_t o = static_cast<int32_t>(k + n / 2.0 + 0.5);
    *second = o >= n ? o - n : o;
    return true;
}

bool CSectionSet::SetPartSpanAtPoint(CPoint3f* point)
{
    CXception::NullPtrCheckException(point);
    const int32_t i = SectionOfPoint(*point);
    // Replaces the previous span with kHalfSpan sections on either side of the point's section.
    // Near index 0 Start wraps to the top of the range and ends up above End.
    PartSpan = {Wrap(i - kHalfSpan, NumSections), Wrap(i + kHalfSpan, NumSections)};
    return true;
}

bool CSectionSet::ResizePartSpan(int32_t steps, bool widen)
{
    // ResizeSpan and ShiftSpan do not know the -1 marker and would treat it as an index, so
    // undefined spans are turned away first.
    if (!IsSpanDefined(PartSpan.Start, PartSpan.End))
        return false;
    return ResizeSpan(PartSpan.Start, PartSpan.End, steps, widen, NumSections);
}

bool CSectionSet::ShiftPartSpan(int32_t steps, bool forward)
{
    if (!IsSpanDefined(PartSpan.Start, PartSpan.End))
        return false;
    ShiftSpan(PartSpan.Start, PartSpan.End, steps, forward, NumSections);
    return true;
}

bool CSectionSet::SetCollarSpanAtPoint(CPoint3f* point)
{
    CXception::NullPtrCheckException(point);
    Framework::IMarginLine* margin = GetMarginLine();
    CXception::NullPtrCheckException(margin);
    // The zone is a local copy: its two indices are changed, its other contents are kept, and it
    // takes effect through SetCollarZone.
    Framework::sCollarZone zone = margin->GetCollarZone();
    const int32_t i = SectionOfPoint(*point);
    zone.StartIndex = Wrap(i - kHalfSpan, NumSections);
    zone.EndIndex = Wrap(i + kHalfSpan, NumSections);
    margin->SetCollarZone(zone);
    return IsSpanDefined(zone.StartIndex, zone.EndIndex);
}

bool CSectionSet::ResizeCollarSpan(int32_t steps, bool widen)
{
    Framework::IMarginLine* margin = GetMarginLine();
    CXception::NullPtrCheckException(margin);
    Framework::sCollarZone zone = margin->GetCollarZone();
    bool changed = false;
    // A closed collar is not widened; narrowing opens nothing and stays allowed.
    if (IsSpanDefined(zone.StartIndex, zone.EndIndex) && !(widen && margin->IsCollarClosed()))
        changed = ResizeSpan(zone.StartIndex, zone.EndIndex, steps, widen, NumSections);
    // Written back even when the resize was refused, in which case the span is unchanged and the
    // result is false.
    margin->SetCollarZone(zone);
    return changed;
}

bool CSectionSet::ShiftCollarSpan(int32_t steps, bool forward)
{
    Framework::IMarginLine* margin = GetMarginLine();
    CXception::NullPtrCheckException(margin);
    Framework::sCollarZone zone = margin->GetCollarZone();
    const bool defined = IsSpanDefined(zone.StartIndex, zone.EndIndex);
    if (defined)
        ShiftSpan(zone.StartIndex, zone.EndIndex, steps, forward, NumSections);
    // An undefined span is written back as it was, and the result is false.
    margin->SetCollarZone(zone);
    return defined;
}

bool CDentalCore::CreateSectionSet(IElement* element)
{
    CXception::NullPtrCheckException(element);
    // The update has to come before the set is constructed, since the constructor cuts the main
    // mesh as it finds it.
    if (element->GetElementType() == Framework::eElementType::eAnatomicalPrepOfTooth) {
        int32_t id = element->GetUniqueID();
        UpdateElementFromShapeMesh(&id, true, false);
    }
    auto* prep = dynamic_cast<Framework::IPreparation*>(element);
    CXception::NullPtrCheckException(prep);
    // The preparation takes the set only once it is built.
    auto set = std::make_unique<CSectionSet>(prep);
    prep->SetSectionSet(set.release());
    return true;
}

} // namespace RuraraZuvoda::Dovezuze
