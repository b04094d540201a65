// The coping generator: builds a closed coping mesh (inner cement-gap surface, outer surface and
// the skirt between them) from a preparation mesh and its margin line, or, for a waxed design,
// with the wax-up as its outer surface; and the limiting surface of the coping's outer part.
// Callers create one on the stack, set parameters and inputs, run ConstructCoping and take the
// outputs, model entities that they publish (or abandon) from then on. The inputs and every
// surface between are free entities: nothing of them reaches the model.
#pragma once

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Misc/VUZ_Export.h"

#include <cstdint>

namespace VUZ {

class CPointSet;
class CTriangulation;

// A collar is built only when both indices differ from -1; they address points of the margin
// line's first section.
struct VUZ_API sCollarParams {
    sCollarParams() : collarHeight(0.0f), collarWidth(0.0f), marginStartIndex(-1), marginEndIndex(-1) {}

    float collarHeight;
    float collarWidth;
    int32_t marginStartIndex;
    int32_t marginEndIndex;
};

// Extra thickness of the outer surface near the margin where the ballooning raised the die.
struct VUZ_API sBalloonThickeningParams {
    sBalloonThickeningParams() : extraThickness(0.0f), marginIncludeDist(0.0f), smoothDist(0.0f), includeDist(0.0f) {}

    float extraThickness;
    float marginIncludeDist; // compared with the squared margin distance
    float smoothDist;
    float includeDist; // the rise above which the ballooning marks a point
};

enum eCopingResult : int32_t {
    COPING_OK = 0,
    COPING_PREP_FAILED = 1,    // the split along the margin failed, or nothing lay inside it
    COPING_SURFACE_FAILED = 2, // an offset surface failed
    COPING_WAX_FAILED = 3      // the wax-up outer surface failed; no coping model is left
};

class VUZ_API CCopingGenerator {
public:
    // Defaults, then SetCopingDefaultParams (which may apply the debug override file).
    CCopingGenerator();
    // Owns its inputs and outputs.
    CCopingGenerator(const CCopingGenerator&) = delete;
    CCopingGenerator& operator=(const CCopingGenerator&) = delete;
    ~CCopingGenerator();

    // The twelve coping parameters back to their defaults; then, only when the "CopingParams" ini
    // names a file in [Debug] ParamsOverrideFile, that file's six label/value pairs (cement and
    // coping thickness, cement and coping fixed land, cement and coping fixed distance) override
    // them and smooth joins are switched on, with a warning. Reading stops at the first value that
    // is unreadable, not finite or negative.
    void SetCopingDefaultParams();

    // ---- parameters: plain stores, not validated ----
    void SetCementThickness(float v) { m_fCementThickness = v; }
    void SetCopingThickness(float v) { m_fCopingThickness = v; }
    void SetCementFixedLand(float v) { m_fCementFixedLand = v; }
    void SetCopingFixedLand(float v) { m_fCopingFixedLand = v; }
    void SetCementFixedDist(float v) { m_fCementFixedDist = v; }
    void SetCopingFixedDist(float v) { m_fCopingFixedDist = v; }
    // Passed on unchanged to the cut triangles, which take it in radians.
    void SetWaxCollarAngle(float v) { m_fWaxCollarAngle = v; }
    void SetToolRadius(float v) { m_fToolRadius = v; }
    void SetBalloonExclusionRadius(float v) { m_fBalloonExclusionRadius = v; }
    void SetNumCollarSmoothingIterations(int v) { m_iCollarSmoothingIterations = v; }
    void SetCollarSmoothingExpansion(int v) { m_iCollarSmoothingExpansion = v; }
    void SetCollarSmoothingExpDepth(int v) { m_iCollarSmoothingExpDepth = v; }
    void SetCollarParams(float height, float width, int start, int end);
    void SetBalloonExtraThickness(float v) { m_BalloonThickening.extraThickness = v; }
    void SetBalloonMarginIncludeDist(float v) { m_BalloonThickening.marginIncludeDist = v; }
    void SetBalloonSmoothDist(float v) { m_BalloonThickening.smoothDist = v; }
    void SetBalloonIncludeDist(float v) { m_BalloonThickening.includeDist = v; }
    void SetUseSmoothJoins(bool v) { m_bUseSmoothJoins = v; }
    void SetNumOfSubDivisions(int v) { m_iNumOfSubDivisions = v; }

    float GetCementThickness() const { return m_fCementThickness; }
    float GetCopingThickness() const { return m_fCopingThickness; }
    float GetCementFixedLand() const { return m_fCementFixedLand; }
    float GetCopingFixedLand() const { return m_fCopingFixedLand; }
    float GetCementFixedDist() const { return m_fCementFixedDist; }
    float GetCopingFixedDist() const { return m_fCopingFixedDist; }
    float GetWaxCollarAngle() const { return m_fWaxCollarAngle; }
    float GetToolRadius() const { return m_fToolRadius; }
    float GetBalloonExclusionRadius() const { return m_fBalloonExclusionRadius; }
    int GetNumCollarSmoothingIterations() const { return m_iCollarSmoothingIterations; }
    int GetCollarSmoothingExpansion() const { return m_iCollarSmoothingExpansion; }
    int GetCollarSmoothingExpDepth() const { return m_iCollarSmoothingExpDepth; }
    const sCollarParams& GetCollarParams() const { return m_CollarParams; }
    const sBalloonThickeningParams& GetBalloonThickeningParams() const { return m_BalloonThickening; }
    bool GetUseSmoothJoins() const { return m_bUseSmoothJoins; }
    int GetNumOfSubDivisions() const { return m_iNumOfSubDivisions; }
    // Index of the first point of the coping model that belongs to its outer part; -1 before a
    // construction.
    int GetInnerSurfaceIndex() const { return m_iInnerSurfaceIndex; }

    // ---- inputs: each replaces the input held so far, named "prep_surface", "wax_surface",
    // "marginline", "waxmarginline". From a pointer: a free copy, the argument neither changed nor
    // kept; from a free entity: taken as it is, no copy (the construction changes it). A null
    // argument: ZPK_NULL_PARAMETER, the input held stays. ----
    void SetPrepModel(CTriangulation* pPrepModel);
    void SetWaxModel(CTriangulation* pWaxModel);
    void SetMarginLine(CPointSet* pMarginLine);
    void SetWaxMarginLine(CPointSet* pWaxMarginLine);
    void SetPrepModel(Working<CTriangulation> pPrepModel);
    void SetWaxModel(Working<CTriangulation> pWaxModel);
    void SetMarginLine(Working<CPointSet> pMarginLine);
    void SetWaxMarginLine(Working<CPointSet> pWaxMarginLine);

    // Builds the coping model and the limiting surface; any not taken from an earlier run are
    // deleted first. Without a preparation or margin line: ZPK_NULL_PARAMETER before anything changes.
    eCopingResult ConstructCoping();

    // Hand over the output held (null when none), still locked by its maker: the caller owns it
    // from now on, to publish or delete. The generator forgets it, so a second call gives null.
    CTriangulation* GetCopingModel();
    CPointSet* GetLimitingSurface();
    // The same hand-over in a holder that shows the entity in the model when it ends, unless it
    // is released or abandoned first.
    ModelEntity<CTriangulation> TakeCopingModel();
    ModelEntity<CPointSet> TakeLimitingSurface();

    // Straightens the band of triangles of the type between its two boundary lines: a point of
    // the band that lies inside the straight segment between its nearest points on the two lines
    // moves onto it. Nothing happens unless the band has exactly two boundary lines. Null tri:
    // ZPK_NULL_PARAMETER.
    void RemoveUndercut(CTriangulation* tri, int type);

private:
    friend struct CCopingGeneratorTestAccess;

    bool InitialisePrep();
    bool ExtractConditionedPrep();
    bool BuildSurface(CTriangulation* tri, float thickness, float fixedDist, float fixedLand, bool thicken);
    bool SmoothOuterSurface();
    void SmoothCollarArea(CTriangulation* tri, int iterations, int expansions, int depth);
    bool AddDentalCollar(CTriangulation* tri);
    bool BuildWaxOuterSurface();
    bool EnsureMinWaxThickness(CTriangulation* T, CPointSet* P);
    bool CreateLimitingSurface(const CTriangulation& T, CPointSet* P);

    // The offset of a point at squared margin distance s.
    static float SurfaceOffset(float s, float thickness, float fixedDist, float fixedLand);
    // Closes every section of a margin line and drops its per-point data.
    static void PrepareMarginLine(CPointSet& line);
    // Basic mesh, smoothed once, smooth normals, split marks cleared, status 1 everywhere.
    static void PrepareForSplit(CTriangulation& mesh);
    // Writes the last n points of T into the coping model from the inner surface index on.
    void CopyOuterPointsBack(const CTriangulation& T);
    // Step 4: the die's undercuts seen along +z filled; the marks the block-out used cleared.
    static void FillUndercuts(CTriangulation& F);
    // First float of every point: the squared distance to the margin line in-filled to 0.15.
    void ComputeMarginDistances(CTriangulation& F) const;
    // Raises F where a ball of the tool radius cannot reach.
    void Balloon(CTriangulation& F) const;
    // Type 9 for a triangle with a corner at squared margin distance below 1.0, else 8.
    static void TypeMarginBand(CTriangulation& outer);
    // Five smoothing passes over the type-9 band only; types restored.
    static void SmoothMarginBand(CTriangulation& outer);
    // The surface typed 3 and merged into the coping model; T receives the merged outer part.
    void AppendOuterPart(CTriangulation& outer, CTriangulation* T);
    void DeleteOutputs();

    float m_fCementThickness;
    float m_fCopingThickness;
    float m_fCementFixedLand;
    float m_fCopingFixedLand;
    float m_fCementFixedDist;
    float m_fCopingFixedDist;
    float m_fWaxCollarAngle;
    float m_fToolRadius;
    float m_fBalloonExclusionRadius;
    int32_t m_iCollarSmoothingIterations;
    int32_t m_iCollarSmoothingExpansion;
    int32_t m_iCollarSmoothingExpDepth;
    sCollarParams m_CollarParams;
    sBalloonThickeningParams m_BalloonThickening;
    bool m_bUseSmoothJoins;
    Working<CTriangulation> m_prepModel;
    Working<CTriangulation> m_waxModel;
    Working<CPointSet> m_marginLine;
    Working<CPointSet> m_waxMarginLine;
    Working<CTriangulation> m_innerSurface;
    Working<CTriangulation> m_outerSurface;
    Working<CTriangulation> m_waxOuterSurface;
    ModelEntity<CTriangulation> m_copingModel;
    ModelEntity<CPointSet> m_limitingSurface;
    int32_t m_iInnerSurfaceIndex;
    int32_t m_iNumOfSubDivisions;
};

} // namespace VUZ
