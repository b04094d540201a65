#include "DUD_UravadADA/CrossSection.h"

#include "DUD_UravadADA/WorkingEntity.h"
#include "VUZ/Commands/GUI_Handlers/ScopedEntity.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace RuraraZuvoda {

using VUZ::CPoint3f;
using VUZ::CPointSet;
using VUZ::CTriangulation;

DUD_TOOL_CLASS_BODIES(CCrossSection)

namespace {

constexpr float kSlabHalfWidth = 0.01f;

// The cut edge of the mesh's part on the plane's positive side that lies within the slab, added to
// the result as one section.
void AddCut(const CTriangulation& mesh, const VUZ::CPlane3f& cut, const VUZ::CZPK_Array<VUZ::CPlane3f>& slab,
            CPointSet& result)
{
    CTriangulation upper(Unlisted<CTriangulation>), lower(Unlisted<CTriangulation>);
    mesh.Segment.ByPlane(cut, &upper, &lower);
    CPointSet edge(Unlisted<CPointSet>);
    upper.Extract.EdgePointsOrdered(&edge, false);
    CPointSet outside(Unlisted<CPointSet>), inside(Unlisted<CPointSet>);
    (void)edge.Segment.ByPlanes(slab, &outside, &inside);
    if (outside.GetNumPts() == 0 && inside.GetNumPts() == 0)
        inside.Copy(edge);
    const int n = inside.GetNumPts();
    if (n == 0)
        return;
    inside.Modify.MakeBasic();
    auto* section = new VUZ::CPointSet_Section(n, VUZ::PTS_DATA_PTS, nullptr, nullptr);
    const VUZ::CPointSet_Section& from = inside.GetSection(0);
    for (int i = 0; i < n; ++i)
        section->set_Pts(i, from.get_Pts(i));
    result.Modify.InsertSection(section, nullptr);
}

} // namespace

void CCrossSection::PerformCrossSection_GUI()
{
    const VUZ::CEntityListSelected<VUZ::CVector> vecs;
    if (vecs.Size() != 1) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("This routine requires one vector");
        return;
    }
    const VUZ::CEntityListSelected<CTriangulation> tris;
    VUZ::CDiagnostics clock;
    const CPoint3f origin(vecs[0]->GetOrigin());
    const CPoint3f n = CPoint3f(vecs[0]->GetDirection()).GetNormalised();
    const VUZ::CPlane3f cut(origin, n);
    VUZ::CZPK_Array<VUZ::CPlane3f> slab;
    slab.PushBack(VUZ::CPlane3f(origin - n * kSlabHalfWidth, -n));
    slab.PushBack(VUZ::CPlane3f(origin + n * kSlabHalfWidth, n));

    // A failing cut ends the command; the sections gathered so far stay.
    VUZ::CScopedEntity<CPointSet> result(1);
    for (int i = 0; i < tris.Size(); ++i)
        AddCut(*tris[i], cut, slab, *result);
    clock.StopClock();
    clock.ShowClock("Time to find Crossection: ");
}

} // namespace RuraraZuvoda
