// The merge family of the triangulation entity: gathers other triangulations into this one.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CTriangulation;
template <class T>
class CZPK_ObjectList;

class VUZ_API CTriangulation_Merge {
public:
    explicit CTriangulation_Merge(CTriangulation& triangulation) : m_triangulation(triangulation) {}

    // Replaces this mesh by the welded merge of the listed ones (corners at equal positions one
    // point, sides shared by two triangles linked, new-triangle marks).
    void Basic(const CZPK_ObjectList<CTriangulation>& list) const;
    // Appends the points and triangles of the listed meshes behind this mesh's own, in list order,
    // without welding: part L's point i and triangle i land at P + (points before L) + i and
    // T + (triangles before L) + i. Error values (and, separately, extra point data) survive only
    // when this mesh and every listed one hold them. With rebuild, open sides with coincident
    // ends are joined afterwards (CRebuildConnectivity). This mesh may be listed: it takes part as
    // it was before the call. A listed mesh whose error or extra array is shorter than its points
    // gives ZPK_INDEX_OUT_OF_RANGE before anything changes.
    void Ordered(const CZPK_ObjectList<CTriangulation>& list, bool rebuild) const;
    void Ordered(CTriangulation& other, bool rebuild) const;

private:
    CTriangulation& m_triangulation;
};

} // namespace VUZ
