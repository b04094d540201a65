// The fields of the per-point extra record CPointEx (VUZ_Triangle.h), who uses which, and a
// scoped claim on them. While a claim lives, a second claim on one of its
// fields of the same triangulation fails with ZPK_INVALID_OPERATION naming the field and the
// holder, so that an operation called from inside another cannot overwrite the caller's scratch
// data unseen. One claim per operation: the check takes a lock, not a cost per point.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Structures/Triangulation/VUZ_Triangle.h"

#include <cstdint>
#include <initializer_list>

namespace VUZ {

class CTriangulation_Base;

// The nine fields are scratch space that operations lend each other: which operation writes (w)
// or reads (r) which field, and what it holds there. Marks that one operation leaves for a later
// one stay in the field at rest, unclaimed; the next writer clears them first.
//
//   f1  squared distance to the margin line: CCopingGenerator::ComputeMarginDistances (w);
//       CBallooning::Balloon (r, no raise inside the exclusion radius), CCopingGenerator's
//       TypeMarginBand (r, < 1 is the margin band) and BuildSurface (r, the offset's blend)
//   f2  the offset a point was moved by: CCopingGenerator::BuildSurface (w), SmoothOuterSurface (r)
//   i1  side of a split: CTriangulationSplitter (w: 1 the point kept, 2 the point moved onto the
//       crossing); CCopingGenerator::PrepareForSplit (w, clears), ExtractConditionedPrep (r),
//       ComputeSmoothNormals with ignore_edges_if_status_is_set (r, 2 keeps its normal), the
//       add-in's CGeneralTools (r); the add-in's own working meshes: CUnitReduction (w, the nearest
//       limiting triangle, -1 none), the ridge lap (w, 1 a dropped point)
//   i2  a point mark, read as 1: ComputeReentrancy (w, reentrant), RemoveReentrancy and
//       CCopingGenerator::FillUndercuts (r, then cleared), the design core's reentrancy data (r);
//       CBallooning::Balloon (w, raised), CCopingGenerator::BuildSurface (r); the model file
//       reader (w, the vertex tag); the stitcher (w, a loop point met, cleared on both inputs).
//       The reentrancy and ballooned marks share it: a caller clears it between the two.
//   i3  "point judged" of SmoothByType and MoveVerticesOfTriangleTypeToStart (w, cleared first)
//   p1  smoothed unit normal: ComputeSmoothNormals (w); RemoveReentrancy, CCopingGenerator
//       (FillUndercuts, BuildSurface, RemoveUndercut, SmoothOuterSurface), the ridge lap (r)
//   p2  the crossing a split point moves to: CTriangulationSplitter (w, then r)
//   p3  the neighbour mean of a point SmoothByType moves (w, then r)
//   i4  CCopingGenerator::RemoveUndercut's band mark (w, cleared first); the stitcher's segment
//       list handle, index + 1 (w, cleared on its inputs and its output)
//
// The fields of CPointEx, in record order.
enum EPointExField : uint8_t { PTX_F1, PTX_F2, PTX_I1, PTX_I2, PTX_I3, PTX_P1, PTX_P2, PTX_P3, PTX_I4 };

class VUZ_API CPointExClaim {
public:
    // user names the holder in the failure's message (a function name); it must outlive the claim.
    CPointExClaim(const CTriangulation_Base& mesh, std::initializer_list<EPointExField> fields, const char* user);
    ~CPointExClaim();
    CPointExClaim(const CPointExClaim&) = delete;
    CPointExClaim& operator=(const CPointExClaim&) = delete;

    // Whether a live claim holds the field of the mesh.
    static bool IsClaimed(const CTriangulation_Base& mesh, EPointExField field);

private:
    const void* m_owner;
    uint16_t m_fields;
};

} // namespace VUZ
