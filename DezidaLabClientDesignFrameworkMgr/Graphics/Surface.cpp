// Surface generation: preparing the copies, choosing and running the wave fronts, collecting the
// mesh, snapping the open edge and removing duplicate triangles.
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Surface.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Tavimore::Dezida::Graphics {

namespace {
constexpr const char* kUnit = "Surface";
#define SURFACE_FN(op) DEZIDA_FN("CSurface", op)
// Passed to both kinds of generation as the largest gap an infill may bridge. A spiral's infill
// reports a wider gap as a surfacing error, not a failure, so callers of the generators have to
// read *pSurfacingError as well as the HRESULT.
constexpr float kMaxGap = 1.25f;
constexpr float kInfillTolerance = 1e-5f;
} // namespace

CSurfaceObserver::~CSurfaceObserver() = default;

// The inputs of one front growth, gathered before GrowAndFinish is called. The scan set, the point
// lists and the stop flag are borrowed pointers, so what they point to has to outlive the run.
struct CSurface::Run {
    Run(CScanSet* set, float height, float r, float step, unsigned maxV, bool rev, bool* stopped)
        : scanSet(set), terminationHeight(height), radius(r), stepLength(step), maxVertices(maxV), reverse(rev),
          pStopped(stopped)
    {}
    CScanSet* scanSet; // chooses the front and its limit
    CPoint3<float> boxMin, boxMax;
    // Entry i goes with entry i of directions. RunSeeds walks both with one counter, which is why
    // unequal counts are refused before a run starts.
    CDynamicArray<CPoint3<float>> seeds{0, 1000};
    CDynamicArray<CVector3<float>> directions{0, 1000};
    float terminationHeight, radius, stepLength;
    unsigned maxVertices;
    // Each point list travels with the message to record if the front refuses it, so RunSeeds can
    // name the list that failed without knowing where it came from.
    std::vector<std::pair<CDynamicArray<CPoint3<float>>*, const char*>> points;
    bool reverse;
    bool* pStopped;
};

CSurface::CSurface() : m_mesh(10000, 10000, 10000, 10000, 10000, 10000) {}

CSurface::~CSurface() { delete m_triangleIndex; }

HRESULT CSurface::FailHere(HRESULT hr, const char* message, const char* op)
{
    return Fail(Own(), hr, message, kUnit, op);
}

// Any failure code becomes E_FAIL and any success code becomes S_OK. The callee's own description
// is not carried over; FailAfter does that.
HRESULT CSurface::Checked(HRESULT result, const char* message, const char* op)
{
    return Failed(result) ? FailHere(E_FAIL, message, op) : S_OK;
}

// The callee's description is appended first, so the cause stands ahead of the message from this
// level.
HRESULT CSurface::FailAfter(const CErrorImpl& callee, HRESULT hr, const char* message, const char* op)
{
    Own().AppendDescription(callee);
    return FailHere(hr, message, op);
}

HRESULT CSurface::SetObserver(CSurfaceObserver* pObserver)
{
    // Null is refused, so an observer can be replaced here but not taken away again.
    // ShouldContinue and UpdateMeshProgress cover the time before one is set.
    if (!pObserver)
        return FailHere(E_FAIL, "pObserver must not be null.", SURFACE_FN("SetObserver"));
    m_observer = pObserver;
    return S_OK;
}

// ---- observer forwards ----

HRESULT CSurface::AddVertex(const CPoint3<float>* pPoint, const CVector3<float>* pNormal,
                            uint32_t* pIndexAssignedToVertex)
{
    // Dropping the old description first keeps messages of earlier calls out of this one's report.
    // pPoint and pNormal are dereferenced directly, so both must point to real objects.
    Own().ClearDescription();
    if (!pIndexAssignedToVertex)
        return FailHere(E_FAIL, "pIndexAssignedToVertex is null.", SURFACE_FN("AddVertex"));
    if (Failed(m_mesh.AddVertex(*pPoint, *pNormal, pIndexAssignedToVertex, kVertexColour)))
        return FailAfter(m_mesh, E_FAIL, "Failed to add vertex to mesh", SURFACE_FN("AddVertex"));
    return S_OK;
}

HRESULT CSurface::RemoveVertex(const uint32_t* pVertexIndex, bool* pOutLastTriangleRemoved)
{
    Own().ClearDescription();
    if (Failed(m_mesh.RemoveVertex(*pVertexIndex, pOutLastTriangleRemoved)))
        return FailAfter(m_mesh, E_FAIL, "Failed to remove the vertex from mesh", SURFACE_FN("RemoveVertex"));
    return S_OK;
}

HRESULT CSurface::RemoveLastVertex()
{
    Own().ClearDescription();
    return Checked(m_mesh.RemoveLastVertex(), "Failed to remove the last vertex from mesh",
                   SURFACE_FN("RemoveLastVertex"));
}

HRESULT CSurface::AddTriangle(const uint32_t* pA, const uint32_t* pB, const uint32_t* pC, const int32_t* pNeighbourA,
                              const int32_t* pNeighbourB, int32_t* pIndexAssignedToTriangle)
{
    Own().ClearDescription();
    if (!pIndexAssignedToTriangle)
        return FailHere(E_FAIL, "pIndexAssignedToTriangle is null.", SURFACE_FN("AddTriangle"));
    // Stored r -> q -> p: *t across (r, q), *s across (q, p), none yet across (p, r).
    uint32_t index = 0;
    // Reversing the corners flips the winding, and the neighbours swap so that each stays on its
    // own edge: corners 5, 6, 7 with neighbours 10 and 11 are stored as 7, 6, 5 with 11, 10, -1.
    // The local index means the caller's value is written only on success.
    if (Failed(m_mesh.AddTriangle(*pC, *pB, *pA, *pNeighbourB, *pNeighbourA, -1, &index)))
        return FailHere(E_FAIL, "Failed to add triangle to mesh", SURFACE_FN("AddTriangle"));
    *pIndexAssignedToTriangle = int32_t(index);
    return S_OK;
}

HRESULT CSurface::RemoveLastTriangle()
{
    Own().ClearDescription();
    return Checked(m_mesh.RemoveLastTriangle(), "Failed to remove the last triangle from mesh",
                   SURFACE_FN("RemoveLastTriangle"));
}

// Without an observer nothing can ask for a stop, so the work runs to its end.
bool CSurface::ShouldContinue() { return !m_observer || m_observer->ShouldContinue(); }

void CSurface::UpdateMeshProgress()
{
    if (m_observer)
        m_observer->UpdateMeshProgress();
}

// ---- generation ----

HRESULT CSurface::CalculateInfillPitch(const float& offsetDistance, const float& surfaceAccuracy, float* pInfillPitch)
{
    // Two spheres of radius R with centres p apart meet at height sqrt(R² - p²/4) above the line
    // of centres. Setting that height to R - a, where a is the accuracy, gives p = sqrt(8Ra -
    // 4a²). For R = 1 and a = 0.01 that is sqrt(0.0796), about 0.282.
    static const char* const op = SURFACE_FN("CalculateInfillPitch");
    if (!pInfillPitch)
        return FailHere(E_FAIL, "pInfillPitch is null.", op);
    // Written as a negated comparison so that NaN is refused too; a plain test for zero or less
    // would let it through.
    if (!(surfaceAccuracy > 0.0f))
        return FailHere(E_FAIL, "SurfaceAccuracy is zero or less.", op);
    // With R above a, the term under the root, 8Ra - 4a², is larger than 4a², so the root is
    // always of a positive number.
    if (!(offsetDistance > surfaceAccuracy))
        return FailHere(E_FAIL, "OffsetDistance is less than or equal to OffsetDistance.", op);
    *pInfillPitch = Sqrt(8.0f * offsetDistance * surfaceAccuracy - 4.0f * surfaceAccuracy * surfaceAccuracy);
    return S_OK;
}

// Returns a new front that the caller owns. It also sets m_snapEdge, which FinishEdge reads after
// the growth, so that flag describes the front made last.
CWaveFront* CSurface::MakeWaveFront(CScanSet& scanSet, float terminationHeight, float radius, float stepLength)
{
    m_snapEdge = false;
    const uint32_t type = scanSet.GetScanSetType();
    if (type == eScanSetFreeBound || type == eScanSetQuad || type == eScanSetSpiral) {
        const bool spiral = type == eScanSetSpiral;
        auto* front = new CPolygonLimitedWaveFront(terminationHeight, radius, stepLength, spiral, spiral, this);
        front->SetPolygon(scanSet.GetLimitingPolygon());
        if (spiral) {
            // With the planes gone, SmoothEdges takes its other branch and levels the whole edge
            // to one height instead of projecting it onto planes.
            m_planes.RemoveAll(false);
            m_smoothFlags.RemoveAll(false);
            m_snapEdge = true;
        }
        return front;
    }
    auto* front = new CPlaneLimitedWaveFront(terminationHeight, radius, stepLength, this);
    // The front takes its limits from m_planes as they are now, so they have to be loaded before
    // this call.
    for (const CPlane3<float>& plane : m_planes)
        front->AddPlane(plane);
    // The other plane-limited kinds keep the open edge as the front left it.
    if (type == eScanSetRaster || type == eScanSetGrid)
        m_snapEdge = true;
    if (type == eScanSetTurnover)
        front->SetStitchUnprogressableNodes(true);
    return front;
}

// Tries the seeds in order and stops at the first that grows. A seed that does not grow only leads
// to the next one, while a failed initialisation or a refused point list ends the run at once. If
// no seed grows the result is still S_OK, with *pSucceeded false. The caller must delete *ppFront
// on every path.
HRESULT CSurface::RunSeeds(Run& run, CWaveFront** ppFront, bool* pSucceeded, const char* op)
{
    *pSucceeded = false;
    for (uint32_t i = 0; i < run.seeds.GetElementCount(); ++i) {
        // Each try starts from an empty mesh; otherwise triangles left by a failed seed would mix
        // with those of the next.
        m_mesh.Clear();
        // The front of the failed try goes only when another seed follows, so the last one
        // survives for its description. On the first round this deletes null, which does nothing.
        delete *ppFront;
        *ppFront = MakeWaveFront(*run.scanSet, run.terminationHeight, run.radius, run.stepLength);
        CWaveFront& front = **ppFront;
        front.SetLimitingBox(run.boxMin, run.boxMax);
        if (Failed(front.Initialise(run.boxMin.x, run.boxMin.y, run.boxMin.z, run.boxMax.x, run.boxMax.y, run.boxMax.z,
                                    run.maxVertices)))
            return FailAfter(front, E_FAIL, "Wave front failed to initialise.", op);
        for (auto& [points, message] : run.points)
            if (Failed(front.AddScanPoints(*points)))
                return FailAfter(front, E_FAIL, message, op);
        if (Failed(front.ConstructAndProgressWaveFront(run.seeds[i], run.directions[i], run.reverse, run.pStopped)))
            continue;
        *pSucceeded = true;
        return S_OK;
    }
    return S_OK;
}

HRESULT CSurface::FinishEdge(CWaveFront* pFront, float terminationHeight, const char* op)
{
    // A stitched front that closed completely has no open edge left.
    if (!pFront->GetOrigin())
        return S_OK;
    // The call fills both lists, but the snapping below needs only the vertices.
    CDynamicArray<unsigned int> vertices(0, 1000);
    CDynamicArray<unsigned int> triangles(0, 1000);
    if (Failed(pFront->GetWaveFrontIndices(&vertices, &triangles)))
        return FailAfter(*pFront, E_FAIL, "Failed to get edge indices.", op);
    if (m_snapEdge && Failed(SmoothEdges(vertices, terminationHeight)))
        return FailHere(E_FAIL, "Failed to get edge indices.", op);
    return S_OK;
}

// Gives both outputs a defined value before any other check, so a caller can read them even when
// the generation returns early.
HRESULT CSurface::StartGenerating(bool* pStoppedByObserver, ESurfacingError* pSurfacingError, const char* op)
{
    Own().ClearDescription();
    if (!pStoppedByObserver)
        return FailHere(E_FAIL, "pStoppedByObserver cannot be null.", op);
    if (!pSurfacingError)
        return FailHere(E_FAIL, "pSurfacingError cannot be null.", op);
    *pStoppedByObserver = false;
    *pSurfacingError = eSurfacingErrorNone;
    return S_OK;
}

HRESULT CSurface::GrowAndFinish(Run& run, bool* pGrown, const char* op)
{
    *pGrown = false;
    CWaveFront* raw = nullptr;
    bool succeeded = false;
    const HRESULT hr = RunSeeds(run, &raw, &succeeded, op);
    // Ownership is taken before the result is looked at, so the front is freed on the failure path
    // as well.
    std::unique_ptr<CWaveFront> front(raw);
    if (Failed(hr))
        return hr;
    // Two cases end here. Without seeds no front was ever made, and the result is success with
    // *pGrown false. If every seed failed, the last front is still there and its description
    // becomes the error text.
    if (!succeeded) {
        if (!front)
            return S_OK;
        std::string text;
        front->GetDescription(text);
        return FailHere(E_FAIL, text.c_str(), op);
    }
    *pGrown = true;
    return FinishEdge(front.get(), run.terminationHeight, op);
}

HRESULT CSurface::ReadRun(CScanSet& scanSet, Run& run, const char* planesText, const char* boxText,
                          const char* seedsText, const char* op)
{
    // m_planes and m_smoothFlags are shared state: filled here, read by MakeWaveFront and
    // SmoothEdges. Each call replaces what an earlier one loaded.
    m_planes.RemoveAll(false);
    m_smoothFlags.RemoveAll(false);
    if (Failed(scanSet.GetTerminationPlanes(&m_planes, &m_smoothFlags)))
        return FailAfter(scanSet, E_FAIL, planesText, op);
    // The box depends on run.radius, so the run must already carry its final radius.
    if (Failed(scanSet.GetSurfacingBoundingBox(run.radius, &run.boxMin, &run.boxMax)))
        return FailAfter(scanSet, E_FAIL, boxText, op);
    if (Failed(scanSet.GetIntersectionParams(&run.seeds, &run.directions)))
        return FailAfter(scanSet, E_FAIL, seedsText, op);
    if (run.seeds.GetElementCount() != run.directions.GetElementCount())
        return FailHere(E_FAIL, "Invalid intersect parameters.", op);
    return S_OK;
}

namespace {
// Reads a scan set's planes, surfacing box and seeds into a run.
struct Reader {
    // Only a reference, so a Reader must not outlive the surface whose errors it writes to.
    CErrorImpl& errors;
    const char* op;
    HRESULT Fail(CErrorImpl& callee, const char* message)
    {
        errors.AppendDescription(callee);
        // The qualification is needed: inside this struct a plain Fail would find the member
        // function instead.
        return Graphics::Fail(errors, E_FAIL, message, kUnit, op);
    }
};

std::unique_ptr<CScanSet> CopyOf(CScanSet& scanSet, HRESULT* pHr)
{
    // The raw pointer is wrapped whatever the result, so a copy handed back together with a
    // failure is still freed. Callers test both the HRESULT and the pointer.
    CScanSet* raw = nullptr;
    *pHr = scanSet.GetCopy(&raw);
    return std::unique_ptr<CScanSet>(raw);
}
} // namespace

// Works on a copy, because lowering the bottom plane and infilling both change the scan set. The
// order matters: the infill comes after the plane has moved, and the run is read from the infilled
// copy.
HRESULT CSurface::Generate(CScanSet* pScanSet, const float& terminationHeight, const float& offsetDistance,
                           const float& stepLength, const float& surfaceAccuracy, const bool& reverse,
                           bool* pStoppedByObserver, ESurfacingError* pSurfacingError)
{
    static const char* const op = SURFACE_FN("Generate");
    if (const HRESULT checked = StartGenerating(pStoppedByObserver, pSurfacingError, op); Failed(checked))
        return checked;
    if (!pScanSet)
        return FailHere(E_FAIL, "pScanSet must not be null.", op);
    Reader read{Own(), op};
    const float R = offsetDistance;
    const float L = stepLength;

    HRESULT hr = S_OK;
    std::unique_ptr<CScanSet> copy = CopyOf(*pScanSet, &hr);
    if (Failed(hr) || !copy)
        return read.Fail(*pScanSet, "Failed to copy the scan set.");
    // Two steps plus the radius: with L = 0.2 and R = 1 the plane moves by 1.4. A spiral is left
    // as it is.
    if (copy->GetScanSetType() != eScanSetSpiral)
        copy->MoveBottomPlane(2.0f * L + R);
    float pitch = 0.0f;
    if (Failed(CalculateInfillPitch(R, surfaceAccuracy, &pitch)))
        return FailHere(E_FAIL, "Failed to calculate infill pitch.", op);
    copy->SetObserver(this);
    if (Failed(copy->Infill(pitch, kMaxGap, kInfillTolerance, pStoppedByObserver, pSurfacingError)))
        return read.Fail(*copy, "Failed to infill scan points.");
    // Both outcomes return S_OK without a surface; the caller tells them apart by the two output
    // values.
    if (*pSurfacingError != eSurfacingErrorNone || *pStoppedByObserver)
        return S_OK;

    // The vertex limit of 0 is only a start value. It is replaced below, before GrowAndFinish
    // hands it to the front.
    Run run(copy.get(), terminationHeight, R, L, 0, reverse, pStoppedByObserver);
    hr = ReadRun(*copy, run, "Failed to get termination planes.", "Failed to get scan set bounding box.",
                 "Failed to get intersection parameters.", op);
    if (Failed(hr))
        return hr;
    const uint32_t type = copy->GetScanSetType();
    run.maxVertices = (type == eScanSetCurve || type == eScanSetTurnover) ? 1000000u : 200000u;
    // The list belongs to the copy and the run keeps only its address, so the copy has to stay
    // alive until the growth is over.
    CDynamicArray<CPoint3<float>>& points = const_cast<CDynamicArray<CPoint3<float>>&>(copy->GetPoints());
    run.points.push_back({&points, "Failed to connect scan points to wave front."});

    bool grown = false;
    hr = GrowAndFinish(run, &grown, op);
    // Not grown with a good result means there were no seeds; S_OK is then passed on and the steps
    // below are skipped.
    if (Failed(hr) || !grown)
        return hr;
    if (Failed(RemoveDuplicateTriangles()))
        return FailHere(E_FAIL, "Failed to remove duplicate triangles.", op);
    return S_OK;
}

// Grows two surfaces. The temporary one lies at the difference of the offsets from the scan with
// the larger offset; the final one rolls the smaller offset over both the other scan and points
// taken from the temporary surface. Offsets 1 and 1.5 give 0.5 first, then 1 on top, so the second
// scan ends up 1.5 away while the first is 1 away.
HRESULT CSurface::GenerateFromTwoScanSets(CScanSet* pScanSetA, const float& offsetDistanceA, CScanSet* pScanSetB,
                                          const float& offsetDistanceB, const float& stepLengthA,
                                          const float& stepLengthB, const float& terminationHeight,
                                          const float& surfaceAccuracy, const bool& reverse, bool* pStoppedByObserver,
                                          ESurfacingError* pSurfacingError)
{
    static const char* const op = SURFACE_FN("GenerateFromTwoScanSets");
    if (const HRESULT checked = StartGenerating(pStoppedByObserver, pSurfacingError, op); Failed(checked))
        return checked;
    if (!pScanSetA || !pScanSetB)
        return FailHere(E_FAIL, pScanSetA ? "pScanSetB must not be null." : "pScanSetA must not be null.", op);
    Reader read{Own(), op};
    const float RA = offsetDistanceA, RB = offsetDistanceB, LA = stepLengthA, LB = stepLengthB;

    HRESULT hr = S_OK;
    std::unique_ptr<CScanSet> copyA = CopyOf(*pScanSetA, &hr);
    if (Failed(hr) || !copyA)
        return read.Fail(*pScanSetA, "Failed to copy scan set A.");
    std::unique_ptr<CScanSet> copyB = CopyOf(*pScanSetB, &hr);
    if (Failed(hr) || !copyB)
        return read.Fail(*pScanSetB, "Failed to copy scan set B.");
    // first is the scan set with the smaller offset: RA = 1 and RB = 1.5 make it A, with r = 1 and
    // dR = 0.5. Equal offsets make it B, with dR = 0.
    const bool aFirst = RB > RA;
    CScanSet& first = aFirst ? *copyA : *copyB;
    CScanSet& second = aFirst ? *copyB : *copyA;
    const float r = RA < RB ? RA : RB;
    const float dR = (RA < RB ? RB : RA) - r;
    if (second.GetScanSetType() != eScanSetSpiral)
        second.MoveBottomPlane(2.0f * LA + RB);

    float pitchA = 0.0f, pitchB = 0.0f;
    if (Failed(CalculateInfillPitch(RA, surfaceAccuracy, &pitchA)) ||
        Failed(CalculateInfillPitch(RB, surfaceAccuracy, &pitchB)))
        return FailHere(E_FAIL, "Failed to calculate infill pitch.", op);
    // Has to be set before the infill, which is the step that would do the stitching.
    first.SetStitchToBottomPlane(false);
    first.SetObserver(this);
    second.SetObserver(this);
    if (Failed(first.Infill(pitchA, kMaxGap, kInfillTolerance, pStoppedByObserver, pSurfacingError)))
        return read.Fail(first, "Failed to infill scan points A.");
    if (*pSurfacingError != eSurfacingErrorNone || *pStoppedByObserver)
        return S_OK;
    if (Failed(second.Infill(pitchB, kMaxGap, kInfillTolerance, pStoppedByObserver, pSurfacingError)))
        return read.Fail(second, "Failed to infill scan points B.");
    if (*pSurfacingError != eSurfacingErrorNone || *pStoppedByObserver)
        return S_OK;

    // The temporary surface over the larger stylus's scan, at the difference of the radii.
    Run temp(&second, terminationHeight, dR, LA, 200000u, reverse, pStoppedByObserver);
    hr = ReadRun(second, temp, "Failed to get termination planes for scan set B.",
                 "Failed to get scan set B bounding box.", "Failed to get intersection parameters for scan set B.", op);
    if (Failed(hr))
        return hr;
    // The spiral kind empties the planes when its front is made; the final front needs them back.
    CDynamicArray<CPlane3<float>> planesB(m_planes);
    CDynamicArray<bool> flagsB(m_smoothFlags);
    CDynamicArray<CPoint3<float>>& pointsB = const_cast<CDynamicArray<CPoint3<float>>&>(second.GetPoints());
    temp.points.push_back({&pointsB, "Failed to connect scan points to wave front."});
    bool grown = false;
    if (Failed(GrowAndFinish(temp, &grown, op)))
        return E_FAIL;
    // A stop during the temporary growth leaves a partial helper surface in the mesh. It is
    // cleared so that the caller does not take it for a result.
    if (*pStoppedByObserver) {
        m_mesh.Clear();
        return S_OK;
    }
    CDynamicArray<CPoint3<float>> surfacePoints(0, 10000);
    // The points go into their own list because the mesh is about to be cleared and reused for the
    // final surface.
    if (Failed(m_mesh.ExtractInfilledPointSet(pitchA, surfacePoints)))
        return FailAfter(m_mesh, E_FAIL, "Failed to get infilled point set from temporary surface.", op);
    // The extent is read before Clear empties the mesh. The flag keeps the bounds of a mesh
    // without vertices out of the box below.
    const bool tempHasVertices = m_mesh.GetVertices().GetElementCount() > 0;
    const CPoint3<float> tempMin = m_mesh.GetMinimum();
    const CPoint3<float> tempMax = m_mesh.GetMaximum();
    m_mesh.Clear();

    Run final(&first, terminationHeight, r, LB, 0, reverse, pStoppedByObserver);
    // These are the planes of the second scan set, not the first. They were saved before the
    // temporary growth, so this also undoes the shift SmoothEdges may have given them.
    m_planes = planesB;
    m_smoothFlags = flagsB;
    // The final front starts below the first copy, as one surface starts below its copy: a seed on
    // the copy's own lowest level lies inside the spheres there, and the first hit is made on a
    // sphere beyond. The plane serves nothing else now (its infill did not stitch to it).
    if (first.GetScanSetType() != eScanSetSpiral)
        first.MoveBottomPlane(2.0f * LB + r);
    // The box and the seeds are fetched one by one here, because ReadRun would overwrite the
    // planes just put back.
    if (Failed(first.GetSurfacingBoundingBox(r, &final.boxMin, &final.boxMax)))
        return read.Fail(first, "Failed to get scan set A bounding box.");
    if (tempHasVertices) {
        // The final front runs over spheres of radius r around the temporary surface's points, so
        // it may lie r beyond that surface's own box (below its lowest edge, for one).
        final.boxMin = {std::min(final.boxMin.x, tempMin.x - r), std::min(final.boxMin.y, tempMin.y - r),
                        std::min(final.boxMin.z, tempMin.z - r)};
        final.boxMax = {std::max(final.boxMax.x, tempMax.x + r), std::max(final.boxMax.y, tempMax.y + r),
                        std::max(final.boxMax.z, tempMax.z + r)};
    }
    if (Failed(first.GetIntersectionParams(&final.seeds, &final.directions)))
        return read.Fail(first, "Failed to get intersection parameters for scan set A.");
    if (final.seeds.GetElementCount() != final.directions.GetElementCount())
        return FailHere(E_FAIL, "Invalid intersect parameters.", op);
    // Set only now, but still before the growth, which is the first use of the limit.
    final.maxVertices = first.GetScanSetType() == eScanSetCurve ? 1000000u : 200000u;
    CDynamicArray<CPoint3<float>>& pointsA = const_cast<CDynamicArray<CPoint3<float>>&>(first.GetPoints());
    final.points.push_back({&pointsA, "Failed to connect scan points to wave front."});
    final.points.push_back({&surfacePoints, "Failed to connect surface points to wave front."});
    if (Failed(GrowAndFinish(final, &grown, op)))
        return E_FAIL;
    return S_OK;
}

// ---- finishing ----

HRESULT CSurface::MovePlaneToSurface(CPlane3<float>* pPlane)
{
    static const char* const op = SURFACE_FN("MovePlaneToSurface");
    if (!pPlane)
        return FailHere(E_POINTER, "pPlane is null.", op);
    const CDynamicArray<CVertex>& vertices = m_mesh.GetVertices();
    if (vertices.GetElementCount() == 0)
        return FailHere(E_FAIL, "No points for moving plane.", op);
    // Looks for the vertex lying furthest against the normal. Signed distances of 0.3, 1.2 and
    // -0.1 give -0.1, so with a unit normal the plane moves back by 0.1, touches that vertex and
    // has all the others on its normal side.
    float smallest = FLT_MAX;
    for (const CVertex& v : vertices) {
        const float d = (v.position - pPlane->point) % pPlane->normal;
        if (d < smallest)
            smallest = d;
    }
    pPlane->point = pPlane->point + pPlane->normal * smallest;
    return S_OK;
}

// Changes only vertex positions, never the triangles. With planes, each edge vertex is judged
// against the nearest one; without planes the whole edge is brought to one height.
HRESULT CSurface::SmoothEdges(const CDynamicArray<unsigned int>& edgeVertexIndices, const float& terminationHeight)
{
    static const char* const op = SURFACE_FN("SmoothEdges");
    // The planes are shifted onto the mesh first, so the projection below pulls the edge to where
    // the mesh really ends. The shift is made in m_planes itself and stays after the call. With
    // planes present, a mesh without vertices fails here.
    for (CPlane3<float>& plane : m_planes) {
        const HRESULT hr = MovePlaneToSurface(&plane);
        if (Failed(hr))
            return FailHere(hr, "Failed to move plane onto surface.", op);
    }
    CDynamicArray<CVertex>& vertices = m_mesh.GetVertices();
    // The common height is the lowest edge vertex, but never above the termination height: for 2.0
    // and edge heights of 1.8 and 2.1 it is 1.8, for 2.2 and 2.1 it is 2.0.
    float zLow = terminationHeight;
    for (unsigned int v : edgeVertexIndices)
        if (v < vertices.GetElementCount() && vertices[v].position.z < zLow)
            zLow = vertices[v].position.z;
    for (unsigned int v : edgeVertexIndices) {
        if (v >= vertices.GetElementCount())
            continue;
        CPoint3<float>& p = vertices[v].position;
        if (m_planes.GetElementCount() == 0) {
            p.z = zLow;
            continue;
        }
        uint32_t nearest = 0;
        float nearestD = 0.0f;
        // The distance is compared without its sign but kept with it, because the projection needs
        // the direction. On a tie the plane with the lower index wins.
        for (uint32_t k = 0; k < m_planes.GetElementCount(); ++k) {
            const float d = (p - m_planes[k].point) % m_planes[k].normal;
            if (k == 0 || std::fabs(d) < std::fabs(nearestD)) {
                nearest = k;
                nearestD = d;
            }
        }
        // A vertex whose nearest plane is not flagged stays where it is; it is not moved to the
        // next nearest flagged plane. A plane without a flag entry counts as not flagged.
        const bool smooth = nearest < m_smoothFlags.GetElementCount() && m_smoothFlags[nearest];
        if (smooth)
            p = p - m_planes[nearest].normal * nearestD;
    }
    return S_OK;
}

// The cells hold pointers into the mesh's triangle array, so that array must not grow, shrink or
// be reordered while the index is still being read.
HRESULT CSurface::BuildTriangleIndex(std::unique_ptr<CTriangleVolumetricIndex>& index, const char* initMessage,
                                     const char* op)
{
    CPoint3<float> lo, hi;
    if (Failed(m_mesh.GetBoundingBox(&lo, &hi)))
        return FailAfter(m_mesh, E_FAIL, "Failed to retrieve the bounding box.", op);
    // The counts cover the upper faces too: the mesh's own vertices lie inside.
    constexpr float kCell = 0.1f;
    index.reset(new CTriangleVolumetricIndex(lo, kCell, CVolumetricIndex::CountCovering(hi.x - lo.x, kCell),
                                             CVolumetricIndex::CountCovering(hi.y - lo.y, kCell),
                                             CVolumetricIndex::CountCovering(hi.z - lo.z, kCell)));
    // A full arch in 0.1 mm cells is a grid of about 10^8 mostly empty cells: keep only the occupied.
    index->UseSparseCells();
    if (Failed(index->Initialise()))
        return FailAfter(*index, E_FAIL, initMessage, op);
    if (Failed(index->AddTriangleArray(m_mesh.GetTriangles(), m_mesh.GetVertices())))
        return FailAfter(*index, E_FAIL, "Failed to add triangle array to volumetric index.", op);
    return S_OK;
}

// Runs in two phases: the first only marks triangles, through the index; the second compacts the
// arrays. Keeping them apart matters because the index points into the array that the second phase
// rewrites.
HRESULT CSurface::RemoveDuplicateTriangles()
{
    static const char* const op = SURFACE_FN("RemoveDuplicateTriangles");
    CDynamicArray<CTriangle>& triangles = m_mesh.GetTriangles();
    const uint32_t count = triangles.GetElementCount();
    if (count == 0)
        return S_OK;
    std::unique_ptr<CTriangleVolumetricIndex> index;
    if (const HRESULT built = BuildTriangleIndex(index, "Failed to initialise volumetric index.", op); Failed(built))
        return built;
    const CDynamicArray<CVertex>& vertices = m_mesh.GetVertices();
    // Compares positions axis by axis rather than vertex indices, so two triangles built from
    // separate vertices at the same place still match.
    auto same = [](const CPoint3<float>& a, const CPoint3<float>& b) {
        return std::fabs(a.x - b.x) <= 1e-6f && std::fabs(a.y - b.y) <= 1e-6f && std::fabs(a.z - b.z) <= 1e-6f;
    };
    // True if every corner of t lies on some corner of u. The order of the corners plays no part,
    // so triangles of opposite winding match as well.
    auto covered = [&](const CTriangle& t, const CTriangle& u) {
        const CPoint3<float> up[3] = {vertices[u.a].position, vertices[u.b].position, vertices[u.c].position};
        for (uint32_t v : {t.a, t.b, t.c}) {
            const CPoint3<float>& p = vertices[v].position;
            if (!same(p, up[0]) && !same(p, up[1]) && !same(p, up[2]))
                return false;
        }
        return true;
    };
    std::vector<uint8_t> removed(count, 0);
    // Cells hold addresses, and subtracting the start of the array turns one back into a triangle
    // index.
    const CTriangle* base = triangles.GetData();
    // Empty cells compare nothing, so the occupied ones in grid order are the whole visit.
    std::vector<std::array<uint32_t, 3>> occupied;
    index->GetOccupiedCells(occupied);
    for (const std::array<uint32_t, 3>& at : occupied) {
        CTriangleVolumetricIndex::Cell* cell = nullptr;
        if (Failed(index->GetCell(&at[0], &at[1], &at[2], &cell)))
            return FailAfter(*index, E_FAIL, "Failed to get cell from volumetric index.", op);
        if (!cell)
            continue;
        const uint32_t n = cell->GetElementCount();
        // A match marks both triangles, and the break ends the search for i only, since j gets its
        // own turn. With three copies 0, 1, 2, the pair 0-1 marks the first two and 1-2 marks the
        // third. A pair that shares several cells is just marked again.
        for (uint32_t i = 0; i < n; ++i)
            for (uint32_t j = i + 1; j < n; ++j)
                if (covered(*(*cell)[i], *(*cell)[j])) {
                    removed[(*cell)[i] - base] = 1;
                    removed[(*cell)[j] - base] = 1;
                    break;
                }
    }
    // Triangles and their connection records go together; neighbour indices are renumbered.
    std::vector<int32_t> renumber(count, -1);
    uint32_t kept = 0;
    // Kept triangles get consecutive new numbers and removed ones stay at -1: of five triangles
    // with 1 and 3 removed, the table reads 0, -1, 1, -1, 2.
    for (uint32_t t = 0; t < count; ++t)
        if (!removed[t])
            renumber[t] = int32_t(kept++);
    if (kept == count)
        return S_OK;
    CDynamicArray<CConnection>& connections = m_mesh.GetConnections();
    const uint32_t connectionCount = connections.GetElementCount();
    uint32_t out = 0;
    uint32_t outConnections = 0;
    for (uint32_t t = 0; t < count; ++t) {
        if (removed[t])
            continue;
        // The write position never passes the read position, so compacting in place does not
        // overwrite a triangle that is still to be read.
        triangles[out++] = triangles[t];
        // The connection list may be shorter than the triangle list, so it has its own write
        // position.
        if (t < connectionCount) {
            CConnection c = connections[t];
            // An edge towards a removed triangle becomes open, because the table holds -1 there;
            // an index beyond the old count becomes open too. With the table above, neighbour 4
            // turns into 2 and neighbour 3 into -1.
            for (int e = 0; e < 3; ++e)
                if (c[e] >= 0)
                    c[e] = uint32_t(c[e]) < count ? renumber[c[e]] : -1;
            connections[outConnections++] = c;
        }
    }
    // Cut from the back, so that no kept element changes its place.
    while (triangles.GetElementCount() > out)
        triangles.RemoveElement(triangles.GetElementCount() - 1);
    while (connections.GetElementCount() > outConnections)
        connections.RemoveElement(connections.GetElementCount() - 1);
    return S_OK;
}

// ---- re-entrancy ----

bool CSurface::LineHitsTriangle(const CLine3<float>& line, const CPoint3<float>& A, const CPoint3<float>& B,
                                const CPoint3<float>& C, float e)
{
    // Works in the triangle's plane with A as origin, one axis along AB and the other across it.
    // At the height of the hit point it finds where the edges AC and BC lie and asks whether the
    // point is between them.
    CVector3<float> n = (B - A) * (C - B);
    n.Normalise();
    const CPlane3<float> plane(A, n);
    CPoint3<float> P;
    if (!plane.IntersectLine(line, e, P))
        return false;
    CVector3<float> u = B - A;
    u.Normalise();
    CVector3<float> v = (B - A) * plane.normal;
    v.Normalise();
    auto map = [&](const CPoint3<float>& X) { return std::pair<float, float>(u % (X - A), v % (X - A)); };
    const auto [bx, by] = map(B);
    const auto [cx, cy] = map(C);
    const auto [px, py] = map(P);
    // The x of edge AC at the height of the hit. If C is straight above or below A, the slope
    // would divide by nearly zero, and x is simply 0.
    float x1 = 0.0f;
    if (std::fabs(cx) > e) {
        const float m1 = cy / cx;
        x1 = m1 == 0.0f ? 0.0f : py / m1;
    }
    // The same for edge BC. With B at (1, 0), C at (0, -1) and the hit at y = -0.5, the slope is
    // 1, the intercept -1 and x2 = 0.5, so x may run from 0 to 0.5.
    float x2 = bx;
    if (std::fabs(bx - cx) > e) {
        const float m2 = (by - cy) / (bx - cx);
        const float c2 = cy - m2 * cx;
        x2 = m2 == 0.0f ? bx : (py - c2) / m2;
    }
    // Beyond C the two edges have crossed, x1 is greater than x2 and nothing fits, so no separate
    // test against the height of C is needed.
    if (!(x1 <= px && px <= x2))
        return false;
    // On the far side of AB the range is not empty, so the hit must also lie on C's side. C may
    // have either sign here; a height of exactly 0 means a triangle without area, which is never
    // hit.
    if (cy > 0.0f)
        return py >= 0.0f;
    if (cy < 0.0f)
        return py <= 0.0f;
    return false;
}

// Called back by the index during the Search in DetReentrancy, once this surface has been passed
// in as the receiver. It relies on the current ray, vertex index and triangle index that
// DetReentrancy set just before, and answers through m_unobstructed.
HRESULT CSurface::PopulatedCellFound(const uint32_t* pX, const uint32_t* pY, const uint32_t* pZ, bool* pbContinue)
{
    static const char* const op = SURFACE_FN("PopulatedCellFound");
    CTriangleVolumetricIndex::Cell* cell = nullptr;
    if (Failed(m_triangleIndex->GetCell(pX, pY, pZ, &cell)))
        return FailAfter(*m_triangleIndex, E_FAIL, "Failed to retrieve cell.", op);
    if (!cell || !m_unobstructed)
        return S_OK;
    const CDynamicArray<CVertex>& vertices = m_mesh.GetVertices();
    for (const CTriangle* t : *cell) {
        // The ray starts at this vertex, so each triangle around it would count as hit at once and
        // no vertex could ever be visible.
        if (t->UsesVertex(m_currentVertexIndex))
            continue;
        if (LineHitsTriangle(*m_currentRay, vertices[t->a].position, vertices[t->b].position, vertices[t->c].position,
                             0.001f)) {
            // One hit settles this direction, so the search is told to stop.
            m_unobstructed = false;
            *pbContinue = false;
            return S_OK;
        }
    }
    return S_OK;
}

// Colours each vertex by whether at least one direction leaves it unobstructed. With an empty list
// of directions no vertex is visible and all get the re-entrant colour.
HRESULT CSurface::DetReentrancy(CDynamicArray<CVector3<float>> directions, uint32_t reentrantColour,
                                uint32_t visibleColour)
{
    static const char* const op = SURFACE_FN("DetReentrancy");
    Own().ClearDescription();
    if (m_mesh.GetTriangles().GetElementCount() == 0)
        return S_OK;
    std::unique_ptr<CTriangleVolumetricIndex> index;
    if (const HRESULT built = BuildTriangleIndex(index, "Failde to intialise the volumetric index", op); Failed(built))
        return built;
    // The rays run from the surface back against the given directions. The list was passed by
    // value, so the caller's own stays as it was.
    for (CVector3<float>& d : directions)
        d = -d;
    // Lent to PopulatedCellFound for the length of the loop; the local pointer keeps the
    // ownership.
    m_triangleIndex = index.get();
    CDynamicArray<CVertex>& vertices = m_mesh.GetVertices();
    HRESULT result = S_OK;
    for (uint32_t v = 0; v < vertices.GetElementCount() && !Failed(result); ++v) {
        m_currentVertex = &vertices[v];
        m_currentVertexIndex = v;
        bool visible = false;
        for (const CVector3<float>& d : directions) {
            m_unobstructed = true;
            CVector3<float> unit = d;
            unit.Normalise();
            CLine3<float> ray(vertices[v].position, unit);
            m_currentRay = &ray;
            // A direction that has no finite unit vector is not searched, and the vertex then
            // counts as unobstructed along it.
            const bool walkable = std::isfinite(unit.x) && std::isfinite(unit.y) && std::isfinite(unit.z);
            if (walkable) {
                const HRESULT hr = index->Search(vertices[v].position, unit, this);
                if (Failed(hr)) {
                    result = FailAfter(*index, hr, "Failed to search.", op);
                    break;
                }
            }
            // One free direction is enough, so the remaining ones are not searched.
            if (m_unobstructed) {
                visible = true;
                break;
            }
        }
        vertices[v].colour = visible ? visibleColour : reentrantColour;
    }
    // Reached on failure too, since the loops only break. The index dies with this call, and the
    // destructor deletes m_triangleIndex, so a pointer left here would be freed twice.
    m_triangleIndex = nullptr;
    m_currentRay = nullptr;
    m_currentVertex = nullptr;
    return result;
}

} // namespace Tavimore::Dezida::Graphics
