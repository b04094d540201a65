// Where the shape-making commands put their shape: an optional selected vector (or point set, for
// a sphere centre) verified beforehand; with none selected the command uses its default placement
// after the selection's help message and a note on the defaults.
#pragma once

#include "VUZ/Commands/VUZ_SelectionList.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Output.h"

namespace VUZ {

// The selected vector, or null after the help message and the note.
inline const CVector* PlacingVector(const CSelectionList& list, const char* defaultNote)
{
    if (list.GetVecListCount() == 1)
        return list.Vecs(0);
    list.PrintHelpMessage();
    Output.ShowText("%s", defaultNote);
    return nullptr;
}

// The vector's origin and direction, (0,0,0) and (0,0,1) without one.
inline CPoint3f PlacingCentre(const CVector* vector)
{
    return vector ? CPoint3f(vector->GetOrigin()) : CPoint3f::Origin();
}
inline CPoint3f PlacingNormal(const CVector* vector)
{
    return vector ? CPoint3f(vector->GetDirection()) : CPoint3f::PosZ();
}

// A sphere's centre: the first point of the selected point set (a warning when it holds other than
// one point), else the origin.
inline CPoint3f PlacingSphereCentre(const CSelectionList& list)
{
    if (list.GetPtsListCount() != 1) {
        list.PrintHelpMessage();
        Output.ShowText("No point selected as origin - using default origin as (0,0,0)");
        return CPoint3f::Origin();
    }
    const CPointSet& given = *list.Pts(0);
    if (given.GetNumPts() != 1)
        Output.Warning("The selected point set contains multiple points - using first point");
    // Checked access: a point set without points fails here (ZPK_INDEX_OUT_OF_RANGE).
    return given.GetSection(0).get_Pts(0);
}

} // namespace VUZ
