/*
 * Turns a selected set of tooth meshes into library files, one per tooth. The command takes one
 * point set, one arch curve and as many meshes as there are points, and pairs mesh and point by
 * index. The curve's tangent nearest to a point gives that tooth's direction; a copy of the mesh
 * is centred on the origin, rotated and exported under its tooth number. The selected meshes are
 * left as they were.
 */
#include "DUD_UravadADA/AnatomicalTools.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "DUD_UravadADA/ToolSelection.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Types/VUZ_Quaternion.h"
#include "VUZ/Window/VUZ_Input.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace RuraraZuvoda {

using VUZ::CPoint3f;
using VUZ::CPointSet;
using VUZ::CTriangulation;

CAnatomicalTools::CAnatomicalTools() = default;
CAnatomicalTools::CAnatomicalTools(const CAnatomicalTools& other) : ::VUZ::CAbstractEntity(other) {}
CAnatomicalTools& CAnatomicalTools::operator=(const CAnatomicalTools& other) { return AssignToolBase(*this, other); }
CAnatomicalTools::~CAnatomicalTools() = default;

namespace {

// Tooth numbers: 1 to 16 in the upper jaw, 17 to 32 in the lower.
constexpr int kUpperFirstTooth = 1;
constexpr int kLowerFirstTooth = 17;

std::string LibraryFileName(int tooth)
{
    // The longest int gives 16 characters with the letter, the extension and the closing zero, so
    // 32 are enough.
    char name[32];
    std::snprintf(name, sizeof name, "a%d.vuv", tooth);
    return name;
}

} // namespace

void CAnatomicalTools::AllignAnatomicals_GUI()
{
    const VUZ::CEntityListSelected<CPointSet> pts;
    if (!SelectedOne(pts, "No point set selected", "Single point set only"))
        return;
    const VUZ::CEntityListSelected<VUZ::CNURBS_Curve> crvs;
    if (!SelectedOne(crvs, "No curve selected", "Single curve only"))
        return;
    const VUZ::CEntityListSelected<CTriangulation> tris;
    const CPointSet& places = *pts[0];
    if (tris.Size() != places.GetNumPts()) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("Size don't match..");
        return;
    }
    const char answer = VUZ::Input.GetChar("Is this for Lower jaw? - y/n");
    // tolower needs a value in the range of unsigned char, hence the cast. An answer other than y
    // or Y means the upper jaw.
    const bool lower = std::tolower(static_cast<unsigned char>(answer)) == 'y';
    const VUZ::CNURBS_Curve& arch = *crvs[0];
    const CPoint3f up = CPoint3f::PosZ();
    for (int d = 0; d < places.GetNumPts(); ++d) {
        const float u = arch.Analyse.ComputeClosestUToPoint(places.get_Pts(d));
        const CPoint3f t = arch.Analyse.ComputeTangent(u);
        // Swapping the factors flips the sign: for a tangent along +X the lower jaw gets -Y and
        // the upper jaw +Y.
        const CPoint3f m = lower ? VUZ::CVectorOps::Cross(t, up) : VUZ::CVectorOps::Cross(up, t);
        VUZ::CMatrix4 rotation;
        VUZ::CQuaternion(m, CPoint3f(0.0f, -1.0f, 0.0f)).ConvertToMatrix(&rotation);

        CTriangulation tooth(VUZ::kFreeEntity);
        tooth.Copy(*tris[d]);
        // The centre is taken before the rotation, so the tooth turns about its own centre.
        const CPoint3f centre = tooth.GetCenMass();
        tooth.Modify.Translate(-centre.x, -centre.y, -centre.z);
        tooth.Modify.Transform(rotation);
        // The order of the points decides the number: index 2 gives 19 in the lower jaw and 3 in
        // the upper.
        const int number = d + (lower ? kLowerFirstTooth : kUpperFirstTooth);
        VUZ::CWMQParser::ExportSingleEnt(LibraryFileName(number).c_str(), &tooth, VUZ::CWMQ_Encryption_Key());
    }
}

} // namespace RuraraZuvoda
