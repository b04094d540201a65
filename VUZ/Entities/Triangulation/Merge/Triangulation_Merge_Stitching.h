// Joins two overlapping triangulations into one mesh: both are cut open along the curves where
// their triangles meet, the pieces that lie inside or outside the other model (as the stitch type
// asks) are kept, a band of join triangles (type 7) closes each cut, and everything is merged into
// the output. Serves union, intersection and the true splits of one model by the other.
#pragma once

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace VUZ {

class CTriangle;
class CTriangulation;
template <class T>
class CSubDivision;

// Which regions survive: first model's, second model's.
enum EStitchType : int32_t {
    STITCH_INTERNAL = 0,        // internal, internal (the intersection of two closed models)
    STITCH_EXTERNAL = 1,        // external, external (the union)
    STITCH_FIRST_EXTERNAL = 2,  // external, none
    STITCH_FIRST_INTERNAL = 3,  // internal, none
    STITCH_SECOND_EXTERNAL = 4, // none, external
    STITCH_SECOND_INTERNAL = 5  // none, internal
};

enum EStitchingResult : int32_t {
    STITCH_OK = 0,
    STITCH_NO_OVERLAP = 1,
    STITCH_OPEN_EDGE_OR_TERMINATE = 6, // an intersected open-edge or terminate-type triangle
    STITCH_BAD_TYPE = 7,
    STITCH_EMPTY_MODEL = 8,
    STITCH_POINT_MET_TWICE = 10, // a boundary point of a kept region met twice by the join surfaces
    STITCH_UNSOUND = 11          // the stitched mesh would have edges of three or more triangles,
                                 // misoriented, duplicate or degenerate triangles the models had not
};

enum ESurfaceType : int32_t { SURFACE_INTERNAL = 1, SURFACE_EXTERNAL = 2, SURFACE_UNDETERMINED = 3 };

class VUZ_API CStitching {
public:
    // One cell of the overlap grid: the triangles of each model whose box reaches it.
    struct sOverLapCell {
        CZPK_Array<int> first;
        CZPK_Array<int> second;
    };

    CStitching();
    ~CStitching();
    CStitching(const CStitching&) = delete;
    CStitching& operator=(const CStitching&) = delete;

    void SetCloseHoles(bool close) { m_bCloseHoles = close; }
    // Whether a stitch with more faults than its models brought is refused (result 11); on unless
    // a caller that checks its own result turns it off.
    void SetRefuseUnsound(bool refuse) { m_refuseUnsound = refuse; }
    // Whether join triangles that cross the mesh count as faults without smoothing too (a smoothed
    // join is always searched): for the callers that keep a join exactly where the cut made it.
    void SetRefuseCrossingJoins(bool refuse) { m_refuseCrossingJoins = refuse; }
    // Both stay set once given.
    void SetIgnoreTriStatus(int type) { m_ignoreType = type; }
    void SetTerminateTriStatus(int type) { m_terminateType = type; }

    // The models are only read; the output gets the stitched mesh appended and is left alone on
    // every result but 0 and on a throw. A stitched mesh with more faults than the two models
    // brought (see FaultsAddedInWords) is not given: result 11, with a warning that names them. Smoothing of the join zone runs only when depth and iterations are both
    // non-zero. A null output: ZPK_NULL_PARAMETER "output". A region that is neither inside nor outside the
    // other model throws with the text the callers export the models on.
    EStitchingResult StitchTriangulations(const CTriangulation& first, const CTriangulation& second, EStitchType type,
                                          CTriangulation* output, bool reduce_lines, int expansion_depth,
                                          int smoothing_iterations);
    // As above with models the caller gives up: they serve as the working copies, so none is made,
    // and are freed by the stitch whatever its result. A null model: ZPK_NULL_PARAMETER "first" or "second".
    EStitchingResult StitchTriangulations(std::unique_ptr<CTriangulation> first, std::unique_ptr<CTriangulation> second,
                                          EStitchType type, CTriangulation* output, bool reduce_lines,
                                          int expansion_depth, int smoothing_iterations);
    // Closes every loop of open sides (passing over type-2 triangles): three sides with one
    // triangle, more with a fan around their mean point. A null mesh: ZPK_NULL_PARAMETER "tri".
    void CloseHolesInTriangulation(CTriangulation* tri);
    // Drops the working copies and their segment lists; the box back to zero. Settings stay.
    void Reset();

private:
    friend struct CStitchingTestAccess;

    // With working copies already held (the models given up), the models are not copied.
    EStitchingResult Stitch(const CTriangulation& first, const CTriangulation& second, EStitchType type,
                            CTriangulation* output, bool reduce_lines, int expansion_depth, int smoothing_iterations);
    // Stitch on the given output, the working copies dropped on every way out.
    EStitchingResult Run(const CTriangulation& first, const CTriangulation& second, EStitchType type,
                         CTriangulation* output, bool reduce_lines, int expansion_depth, int smoothing_iterations);
    ESurfaceType GetRegionType(CTriangulation& region);
    void AddTrianglesToSubDivision(CTriangulation& model, int model_number, CSubDivision<sOverLapCell>* grid);
    // The mean side of the triangles of both models that enter the overlap grid; 0 for none.
    double MeanEnteredSide(const CTriangulation& first, const CTriangulation& second) const;
    // Whether the triangle enters the overlap grid: flagged, and not of the ignore type.
    bool Entered(const CTriangle& t) const;
    // Adds to `entries` the cells the model's entered triangles reach at that cell size, and to
    // `triangles` how many they are.
    void GridLoad(const CTriangulation& model, double cell, double* entries, double* triangles) const;
    // The segment list of a point through its handle (the last extra-point field: index + 1).
    std::vector<int>& SegmentList(int32_t& handle);

    // Free copies of the two inputs (or the inputs given up by the caller) while a stitch runs.
    Working<CTriangulation> m_first;
    Working<CTriangulation> m_second;
    CPoint3f m_boxMin;
    CPoint3f m_boxMax;
    double m_cellSize;
    // The cell of the stitch that runs: the set size, or larger where that would give too many cells.
    double m_gridCell = 0.1;
    std::optional<int> m_ignoreType;
    std::optional<int> m_terminateType;
    bool m_bCloseHoles;
    bool m_refuseUnsound = true;
    bool m_refuseCrossingJoins = false;
    // Per-point lists of intersection segments, reached through the points' handles.
    std::vector<std::vector<int>> m_segmentLists;
    // Intersection segments found by the last stitch, before any reduction.
    int m_numSegments;
};

} // namespace VUZ
