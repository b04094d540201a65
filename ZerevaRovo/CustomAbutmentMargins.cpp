// The custom abutment's further margins (secondary, at the emergence length, from a seed), the
// comparison of a tooth's two margins, and the reduction of the abutment's body along the split
// line its model margin cuts into the mesh.
#include "ZerevaRovo/CustomAbutment.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Cache/VUZ_Triangulation_Cache.h"
#include "VUZ/Entities/Triangulation/Segment/Triangulation_Segment_Splitter.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "ZerevaRovo/CustomAbutmentParts.h"
#include "ZerevaRovo/DentalCore.h"
#include "ZerevaRovo/MetaData.h"
#include "ZerevaRovo/SectionSet.h"
#include "outside/design_element_model/CXception.h"
#include "outside/design_element_model/Framework.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace RuraraZuvoda::Dovezuze {

using namespace abutment_detail;
using Framework::CXception;
using Framework::eMetaDataType;
using VUZ::CPoint3f;
using VUZ::CPointSet;
using VUZ::CTriangle;
using VUZ::CTriangulation;
using VUZ::CVectorOps;

namespace {

// Up is +Z for every plane, cut and height in these sources, so a model in another orientation
// would get wrong margins.
const CPoint3f kUp(0.0f, 0.0f, 1.0f);
// The lowest emergence length a margin is defined at, and the seed height that picks detection.
constexpr float kMinEmergence = 0.2f;
// The margin points a reduction projects onto the mesh (one per section of the section set).
constexpr int32_t kProjectedPoints = 210;
// Statuses that mark the regions of a reduction: the splitter's triangles are recognised by 2 and
// turned into the band 25, and the flooded body becomes 40, while the rest stay at 0. The value 2
// is compared here and never written, so it has to match what the splitter leaves on the triangles
// it made.
constexpr int kBandStatus = 25;
constexpr int kAreaStatus = 40;
constexpr int kSplitStatus = 2;

// Copies the head section alone into a new array, which the margin record built from it takes
// over. The null check runs before the allocation, so a set without a section leaks nothing.
Framework::PointArray<CPoint3f> FirstSectionCopy(const CPointSet& points)
{
    const VUZ::CPointSet_Section* head = points.GetHead();
    CXception::NullPtrCheckException(head);
    Framework::PointArray<CPoint3f> arr;
    arr.count = head->GetNumPts();
    arr.data = new CPoint3f[static_cast<std::size_t>(arr.count)];
    for (int32_t i = 0; i < arr.count; ++i)
        arr.data[i] = head->get_Pts(i);
    return arr;
}

// The model element's section set and the centre of the unscaled margin, once the emergence
// length, the model mesh and the model's still undefined margin pass.
struct ModelMargin {
    // Borrowed from the model element and not freed through this struct.
    CSectionSet* sections;
    // Already includes the abutment's vertical offset when that is positive.
    CPoint3f centre;
    // At least kMinEmergence: lengths of 0 and 0.1 both come out as 0.2, and 1.5 stays 1.5.
    float emergence;
};

// Runs the checks shared by the emergence-length and seed definitions. Nothing is attached here,
// so a refusal leaves the model's margin undefined, as it was.
ModelMargin PrepareModelMargin(const CCustomAbutmentProcessor& processor, IElement* element)
{
    Framework::ICustomAbutment* abutment = AbutmentOf(element);
    const float d = abutment->GetEmergenceLength();
    if (d < 0.0f)
        InvalidSituation();
    Framework::IPreparation* model = abutment->GetModelElement();
    CXception::NullPtrCheckException(model);
    if (!model->IsSpecificMetadataLoaded(eMetaDataType::eInterMainMeshData))
        InvalidSituation();
    Framework::IMarginLine* margin = model->GetMarginLine();
    CXception::NullPtrCheckException(margin);
    if (margin->IsSpecificMetadataLoaded(eMetaDataType::ePointFlagData))
        InvalidSituation();
    auto points = NewPoints();
    // Reduction 0 takes nothing off the diameter, but the vertical offset still applies: a margin
    // centred at z 1 with an offset of 3 gives a centre at z 4.
    processor.ScaleMarginPoints(abutment, points.get(), 0.0f);
    auto* sections = dynamic_cast<CSectionSet*>(model->GetSectionSet());
    CXception::NullPtrCheckException(sections);
    return {sections, points->GetCenMass(), std::max(d, kMinEmergence)};
}

CPoint3f Centroid(const CTriangle& t) { return (*t.get_pt(0) + *t.get_pt(1) + *t.get_pt(2)) / 3.0f; }

// The mesh's triangle types, saved through each triangle's user data and put back on every way
// out of the reduction.
class SavedTypes {
public:
    // Each triangle receives a pointer into m_types, so the vector gets its full size in the
    // initialiser and must not be resized while those pointers are out. Build this object before
    // any type is overwritten, because it records the types as they stand.
    explicit SavedTypes(CTriangulation& mesh) : m_mesh(mesh), m_types(static_cast<std::size_t>(mesh.GetNumTris()))
    {
        for (int i = 0; i < mesh.GetNumTris(); ++i) {
            CTriangle& t = mesh.get_Tris(i);
            m_types[static_cast<std::size_t>(i)] = t.get_type();
            t.set_userData(&m_types[static_cast<std::size_t>(i)]);
        }
    }
    // A copy would hold its own vector while the triangles still pointed into the first one, and
    // both destructors would write to the mesh.
    SavedTypes(const SavedTypes&) = delete;
    SavedTypes& operator=(const SavedTypes&) = delete;
    ~SavedTypes() { Restore(); }

    // Does its work once, whether called directly or by the destructor. The loop uses the mesh's
    // present triangle count, not the saved one; a triangle without user data keeps its current
    // type. Clearing the user data keeps pointers into m_types from outliving it.
    void Restore()
    {
        if (m_restored)
            return;
        m_restored = true;
        for (int i = 0; i < m_mesh.GetNumTris(); ++i) {
            CTriangle& t = m_mesh.get_Tris(i);
            if (const auto* saved = static_cast<const int*>(t.get_userData()))
                t.set_type(*saved);
            t.set_userData(nullptr);
        }
    }

private:
    CTriangulation& m_mesh;
    std::vector<int> m_types;
    bool m_restored = false;
};

// One point of the split line with the frame the splitter starts from: direction runs to the next
// point and cross is direction x normal. The last point gets neither, since no segment starts
// there. The triangle is held by index, and -1 means not yet assigned.
struct SplitPoint {
    CPoint3f point, normal, direction, cross;
    int triangle = -1;
};

} // namespace

void CCustomAbutmentProcessor::ScaleMarginPoints(IElement* element, CPointSet* out, float reduction) const
{
    Framework::ICustomAbutment* abutment = AbutmentOf(element);
    GetAbutmentMarginPoints(abutment, out);
    // Taken before the scaling, because the plane below is set from the original height. With a
    // positive offset all points land on z = c.z + h and the margin becomes flat; otherwise they
    // keep their own heights.
    const CPoint3f c = out->GetCenMass();
    ScaleAboutCentre(*out, GetMarginScaleFactor(abutment, reduction));
    const float h = abutment->GetVerticalOffset();
    if (h > 0.0f)
        out->Modify.ProjectToPlane(VUZ::CPlane3f(CPoint3f(c.x, c.y, c.z + h), kUp));
}

// Writes the scaled margin to the axis element's margin line. With the factor (D - b) / D, a
// diameter of 8 and a reduction of 2 give 0.75, while a reduction of 8 gives 0 and is refused. The
// test is a negated comparison so that a NaN factor is refused too.
bool CCustomAbutmentProcessor::DefineSecondaryMargin(IElement* element, float reduction) const
{
    Framework::ICustomAbutment* abutment = AbutmentOf(element);
    // A factor of 0 or below collapses or mirrors the margin: refused before anything changes.
    if (!(GetMarginScaleFactor(abutment, reduction) > 0.0f))
        InvalidSituation();
    auto points = NewPoints();
    ScaleMarginPoints(abutment, points.get(), reduction);
    Framework::IPreparation* axis = abutment->GetAxisElement();
    CXception::NullPtrCheckException(axis);
    Framework::IMarginLine* margin = axis->GetMarginLine();
    CXception::NullPtrCheckException(margin);
    // An axis margin that already has its points is refused, not replaced.
    if (margin->IsSpecificMetadataLoaded(eMetaDataType::ePointFlagData))
        InvalidSituation();
    const CPoint3f reference = points->GetCenMass();
    auto data = std::make_unique<CMarginLineMetaData>(FirstSectionCopy(*points), reference);
    // The margin line takes the record over, with the centre of the scaled points as its
    // reference.
    return margin->AttachMetaData(data.release());
}

// Cuts the model with a horizontal plane above the margin centre. A centre at z 4 with an
// emergence length of 1.5 puts the plane at 5.5; a length of 0 puts it at 4.2.
bool CCustomAbutmentProcessor::DefineMarginAtEmergenceLength(IElement* element) const
{
    try {
        const ModelMargin m = PrepareModelMargin(*this, element);
        return m.sections->SetMarginFromPlane(CPoint3f(m.centre.x, m.centre.y, m.centre.z + m.emergence), kUp);
    } catch (...) {
        InvalidSituation();
    }
}

// Chooses between a flat margin and detection by the seed's height. With the centre at z 4 the
// limit is 4.2: a seed at 4.1 gives the flat margin at 4.2, and a seed at exactly 4.2 or higher
// starts detection.
bool CCustomAbutmentProcessor::FindMarginFromSeed(IElement* element, const CPoint3f& seed) const
{
    try {
        const ModelMargin m = PrepareModelMargin(*this, element);
        const float lowest = m.centre.z + kMinEmergence;
        if (seed.z < lowest)
            return m.sections->SetMarginFromPlane(CPoint3f(m.centre.x, m.centre.y, lowest), kUp);
        // DetectMargin takes a non-const pointer, so it gets a copy and the caller's seed stays
        // unchanged.
        CPoint3f at = seed;
        return m.sections->DetectMargin(&at);
    } catch (...) {
        InvalidSituation();
    }
}

// Adds its points to out, which has to arrive empty: the final count must be exactly 210.
bool CCustomAbutmentProcessor::ProjectMarginOntoMesh(IElement* element, CTriangulation* mesh, CPointSet* out) const
{
    Framework::ICustomAbutment* abutment = AbutmentOf(element);
    CXception::NullPtrCheckException(mesh);
    CXception::NullPtrCheckException(out);
    Framework::IPreparation* model = abutment->GetModelElement();
    CXception::NullPtrCheckException(model);
    CXception::NullPtrCheckException(GetMainMesh(model));
    Framework::IMarginLine* margin = model->GetMarginLine();
    CXception::NullPtrCheckException(margin);
    if (!margin->IsDefined())
        InvalidSituation();
    auto points = NewPoints();
    GetMarginPoints(margin, points.get());
    // Only the first 210 are read: a shorter margin cannot give them.
    if (points->GetNumPts() < kProjectedPoints)
        InvalidSituation();
    const CPoint3f c = mesh->GetCenMass();
    auto section = NewPoints();
    for (int32_t i = 0; i < kProjectedPoints; ++i) {
        const CPoint3f p = points->get_Pts(i);
        // The cut is the vertical plane through p and the mesh centre. For c - p = (-3, 0, 0) the
        // cross product with up is (0, 3, 0), so the normal is (0, 1, 0) and the plane is y = p.y.
        // A point straight above or below the centre would give no direction.
        const CPoint3f normal = CVectorOps::Cross(c - p, kUp).GetNormalised();
        section->Reset();
        mesh->Extract.OrderedCrossSection(VUZ::CPlane3f(p, normal), section.get(), true, nullptr);
        // A squared distance, so a section point about 1000 units away or farther is never taken.
        // An empty cut leaves found at -1 and ends in the refusal below. On equal distances the
        // first point wins.
        double best = 999999.0;
        int found = -1;
        for (int k = 0; k < section->GetNumPts(); ++k) {
            const CPoint3f d = section->get_Pts(k) - p;
            const double sq = CVectorOps::Dot(d, d);
            if (sq < best) {
                best = sq;
                found = k;
            }
        }
        if (found < 0)
            InvalidSituation();
        out->Modify.AddPoint(section->get_Pts(found), false);
    }
    if (out->GetNumPts() != kProjectedPoints)
        InvalidSituation();
    return true;
}

// Splits the mesh along the projected margin, floods the part above it, and places that part's
// vertices between the tooth's unit mesh and a scaled copy of it. The mesh is edited in place
// while its triangle types serve as region marks.
bool CCustomAbutmentProcessor::ReduceAbutment(IElement* element, float reduction) const
{
    Framework::ICustomAbutment* abutment = AbutmentOf(element);
    Framework::ITooth* tooth = abutment->GetTooth();
    CXception::NullPtrCheckException(tooth);
    CXception::NullPtrCheckException(tooth->GetUnitElement());
    // Written as a negated range so that NaN is refused as well. This check and the ones above
    // still throw; from the try block on, failures become false.
    if (!(reduction >= -2.0f && reduction <= 0.0f))
        CXception::ThrowInvalidOperation();
    CTriangulation* mesh = GetMainMesh(abutment);
    CXception::NullPtrCheckException(mesh);

    try {
        auto margin = NewPoints();
        if (!ProjectMarginOntoMesh(abutment, mesh, margin.get()))
            InvalidSituation();
        // Has to come before SetAllTypes, which wipes the types it saves. Statuses are cleared
        // too, so that a leftover 2, 25 or 40 cannot pass for a mark of this run.
        SavedTypes saved(*mesh);
        mesh->Modify.SetAllTypes(0);
        mesh->Modify.SetAllStatus(0);

        margin->Modify.CloseProfile();
        // Read after the profile is closed, so the segments between neighbours go all the way
        // round.
        const int n = margin->GetNumPts();
        std::vector<SplitPoint> split(static_cast<std::size_t>(n));

        mesh->Analyse.ComputeSmoothNormals(6, true, false);
        // Finds for each margin point its triangle and the closest point on the mesh, which the
        // loop reads through get_Ind and get_CPt.
        margin->Analyse.ErrorFromTriangulation(*mesh);
        for (int j = 0; j < n; ++j) {
            SplitPoint& s = split[static_cast<std::size_t>(j)];
            s.triangle = margin->get_Ind(j);
            s.point = margin->get_CPt(j);
            const CTriangle& t = mesh->get_Tris(s.triangle);
            // Into the triangle, so the split line starts inside it.
            s.point = Centroid(t) * 0.2f + s.point * 0.8f;
            // The moved point goes back into the set, so the centre used for the height search
            // below belongs to the line that was really split.
            margin->set_Pts(j, s.point);
            s.normal = t.GetTriEx().m_vec;
        }
        // Five passes of a three-point average, done in place: the left neighbour is already the
        // new value of the same pass. The two end normals stay fixed.
        for (int pass = 0; pass < 5; ++pass)
            for (int m = 1; m + 1 < n; ++m)
                split[m].normal = (split[m - 1].normal + split[m].normal + split[m + 1].normal) / 3.0f;
        for (int m = 0; m + 1 < n; ++m) {
            split[m].direction = (split[m + 1].point - split[m].point).GetNormalised();
            split[m].cross = CVectorOps::Cross(split[m].direction, split[m].normal);
        }

        VUZ::CTriangulationSplitter splitter;
        // Triangles are looked up by index for each segment, because a split changes the mesh and
        // an older pointer could dangle.
        for (int o = 0; o + 1 < n; ++o) {
            SplitPoint& s = split[static_cast<std::size_t>(o)];
            if (!splitter.CreateSplitLine(mesh, &mesh->get_Tris(s.triangle), &mesh->get_Tris(split[o + 1].triangle),
                                          s.point, s.direction, s.cross, false)) {
                VUZ::Output.Warning("SplitLine returned error on point %d", o);
                return false;
            }
        }

        for (int i = 0; i < mesh->GetNumTris(); ++i) {
            CTriangle& t = mesh->get_Tris(i);
            if (t.get_status() == kSplitStatus) {
                t.set_type(kBandStatus);
                t.set_status(kBandStatus);
            }
        }
        mesh->Modify.ExpandTypeRegion(2, kBandStatus, -1);

        const CPoint3f c = margin->GetCenMass();
        // The triangle whose centroid is highest seeds the flood, which makes the part above the
        // split line the body. The comparison is strict, so the first of equal heights is kept; a
        // mesh without triangles leaves start null.
        double highest = -9999.0;
        CTriangle* start = nullptr;
        for (int i = 0; i < mesh->GetNumTris(); ++i) {
            CTriangle& t = mesh->get_Tris(i);
            const double h = CVectorOps::Dot(Centroid(t) - c, kUp);
            if (h > highest) {
                highest = h;
                start = &t;
            }
        }
        if (!start)
            InvalidSituation();
        start->set_status(kAreaStatus);
        mesh->Modify.FloodFillStatus(kAreaStatus, kBandStatus, *start);
        // Types take over the statuses (0, 25 or 40), since the vertex test and the smoothing
        // below select by type.
        for (int i = 0; i < mesh->GetNumTris(); ++i)
            mesh->get_Tris(i).set_type(mesh->get_Tris(i).get_status());

        auto unit = NewMesh();
        CopyToothUnitMesh(abutment, unit.get());
        auto scaled = NewMesh();
        scaled->Copy(*unit);
        ScaleForBaseVertices(scaled.get());
        // Vertices are paired by index across the three meshes, so differing counts would combine
        // unrelated points.
        if (unit->GetNumTris() != mesh->GetNumTris() || unit->GetNumTris() != scaled->GetNumTris() ||
            unit->GetNumPts() != mesh->GetNumPts())
            InvalidSituation();

        const float depth = std::fabs(reduction);
        VUZ::CPtsToTris& users = mesh->PtsToTris;
        CPoint3f* pts = mesh->get_Pts();
        for (int e = 0; e < mesh->GetNumPts(); ++e) {
            const CPoint3f o = unit->get_Pts(e);
            // Zero puts all vertices back to their unit positions, outside the body too.
            if (reduction == 0.0f) {
                pts[e] = o;
                continue;
            }
            const VUZ::CPtsToTris_Element& around = users[e];
            // A vertex moves when all triangles around it belong to the body; one band triangle is
            // enough to keep it in place, which leaves the transition to the smoothing.
            bool inArea = true;
            for (int k = 0; k < around.Count() && inArea; ++k)
                inArea = around[k]->get_type() == kAreaStatus;
            if (!inArea)
                continue;
            const CPoint3f towards = scaled->get_Pts(e) - o;
            // The step stops at the scaled position. For a unit vertex (4, 0, 4) the scaled one is
            // (2, 0, 3), about 2.24 away, so a reduction of -0.5 gives roughly (3.55, 0, 3.78).
            // For (0.4, 0, 0) the distance is 0.2, and the vertex moves 0.2, not 0.5.
            const float t = std::min(depth, towards.Mag());
            pts[e] = o + towards.GetNormalised() * t;
        }
        // The positions were written through a raw pointer, so the mesh has to be told that its
        // cached data is out of date.
        mesh->Cache.SetModified();

        for (int i = 0; i < 10; ++i)
            mesh->Modify.ExpandTypeRegion(1, kBandStatus, -1);
        for (int i = 0; i < 15; ++i)
            mesh->Modify.SmoothByType(1, kBandStatus, true);
        // Must follow the smoothing, which finds its triangles by the band type.
        saved.Restore();

        abutment->ClearMetaData(eMetaDataType::eVrtxIndexData);
        AttachSharedMesh(abutment);
        AttachAbutmentCoreData(abutment);
        return true;
    } catch (...) {
        return false;
    }
}

// ---- the core's operations ----

bool CDentalCore::DefineAbutmentMargin(IElement* element, bool* first, bool* second, CPoint3f* seed, float* reduction)
{
    CXception::NullPtrCheckException(first);
    CXception::NullPtrCheckException(second);
    CCustomAbutmentProcessor processor;
    // The flags are tested in order: first wins over second, and the seed is used when neither is
    // set. Pointers are checked on the path that reads them, so seed may be null with a flag set,
    // and reduction may be null without first.
    if (*first) {
        CXception::NullPtrCheckException(reduction);
        return processor.DefineSecondaryMargin(element, *reduction);
    }
    if (*second)
        return processor.DefineMarginAtEmergenceLength(element);
    CXception::NullPtrCheckException(seed);
    return processor.FindMarginFromSeed(element, *seed);
}

// Compares the second margin's lowest point, less 0.2, with the first margin's centre height. With
// that centre at z 5, a lowest point of 5.1 still counts as below (4.9), while 5.3 does not (5.1).
bool CDentalCore::IsSecondMarginBelowFirst(int32_t toothNumber)
{
    Framework::IDentalFramework* framework = Framework::IDentalFramework::GetFramework();
    CXception::NullPtrCheckException(framework);
    Framework::ITooth* tooth = framework->GetTooth(toothNumber);
    CXception::NullPtrCheckException(tooth);
    Framework::IMarginLine* firstLine = tooth->GetMarginLine();
    Framework::IMarginLine* secondLine = tooth->GetSecondaryMarginLine();
    CXception::NullPtrCheckException(firstLine);
    CXception::NullPtrCheckException(secondLine);
    auto first = NewPoints(), second = NewPoints();
    GetMarginPoints(firstLine, first.get());
    GetMarginPoints(secondLine, second.get());
    return second->GetMin().z - kMinEmergence < first->GetCenMass().z;
}

bool CDentalCore::ReduceCustomAbutment(IElement* element, float* reduction)
{
    CXception::NullPtrCheckException(element);
    CXception::NullPtrCheckException(reduction);
    int32_t id = element->GetUniqueID();
    UpdateElementFromShapeMesh(&id, true, false);
    Framework::ITooth* tooth = element->GetTooth();
    CXception::NullPtrCheckException(tooth);
    IElement* unit = tooth->GetUnitElement();
    CXception::NullPtrCheckException(unit);
    // The reduction measures from the unit mesh, so an existing one is kept. Extracting it again
    // from a reduced abutment would make repeated reductions add up.
    if (!unit->IsSpecificMetadataLoaded(eMetaDataType::eInterMainMeshData))
        ExtractToothUnitMesh(element);
    return CCustomAbutmentProcessor().ReduceAbutment(element, *reduction);
}

} // namespace RuraraZuvoda::Dovezuze
