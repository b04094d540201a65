#include "DUD_UravadADA/TrisCurvatureTools.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

namespace RuraraZuvoda {

CTrisCurvatureTools::CTrisCurvatureTools() = default;
CTrisCurvatureTools::CTrisCurvatureTools(const CTrisCurvatureTools& other) : ::VUZ::CAbstractEntity(other) {}
CTrisCurvatureTools& CTrisCurvatureTools::operator=(const CTrisCurvatureTools& other)
{
    return AssignToolBase(*this, other);
}
CTrisCurvatureTools::~CTrisCurvatureTools() = default;

bool CTrisCurvatureTools::SetRandomColors(VUZ::CTriangulation* mesh)
{
    if (!mesh)
        return false;
    VUZ::CTriangulation copy(VUZ::kFreeEntity);
    copy.Copy(*mesh);
    mesh->Analyse.ErrorFromTriangulation(copy);
    return false;
}

// The menu binds handlers without a result: the command's answer is that of SetRandomColors.
void CTrisCurvatureTools::SetRandomColors_GUI()
{
    const VUZ::CEntityListSelected<VUZ::CTriangulation> tris;
    if (tris.Size() != 1) {
        VUZ::Output.DebugOut("Please select 1 input triangulation");
        return;
    }
    (void)SetRandomColors(tris[0]);
}

} // namespace RuraraZuvoda
