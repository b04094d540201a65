// Shared by the sources of GUI_Triangulation only: the frame that every triangulation command opens,
// the walk over the verified triangulations of one request that several command groups use, and
// the plane a vector stands for.
#pragma once

#include "VUZ/Commands/GUI_Handlers/HandlerFrame.h"
#include "VUZ/Commands/VUZ_SelectionList.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Types/VUZ_LinePlane.h"

#define TRIANGULATION_HANDLER_BEGIN(method) VUZ_GUI_HANDLER_BEGIN(GUI_Triangulation, method)

namespace VUZ {

namespace {

constexpr const char* kSegmentRequest = "The triangulation(s) to segment.";

// The verified triangulations of one request (and of a second request of exactly one entity of
// otherKind, when other is given), in the list's order: prepare(list) runs once after the
// verification, then each(list, i, prepared) for every triangulation. False when the selection did
// not verify; meshes treated before a failure keep their changes.
template <class Prepare, class Each>
bool WalkVerifiedMeshes(const char* description, const char* request, CSelectionList::EntityType otherKind,
                        const char* other, Prepare prepare, Each each)
{
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::Triangulation, request, 1, CSelectionList::kNoUpperBound);
    if (other)
        list.SetMultipleEntityRequest(otherKind, other, 1);
    if (!list.VerifyRequestedEntities())
        return false;
    const auto prepared = prepare(list);
    for (int i = 0; i < list.GetTrisListCount(); ++i)
        each(list, i, prepared);
    return true;
}

// The plane through the vector's origin with the vector's direction as its normal.
inline CPlane3f PlaneOf(const CVector& v) { return CPlane3f(CPoint3f(v.GetOrigin()), CPoint3f(v.GetDirection())); }

} // namespace

} // namespace VUZ
