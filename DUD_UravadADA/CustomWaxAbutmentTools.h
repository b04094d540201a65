// Custom wax abutment tools: an abutment built from a wax model and its margin line as four
// surfaces (upper, skirt, optional platform, lower), each on its own or all at once, and the merged
// abutment mesh. Heights are along +Z. Every operation answers false at once, changing nothing,
// for a null pointer argument; the caller owns every mesh it passes in, and working objects are
// freed before return. eDezidaSkirtNotSound reports a skirt that does not divide as
// it must. A tool class: one object per command or per call of the design core.
#pragma once

#include "DUD_UravadADA/ToolClass.h"
#include "VUZ/Types/VUZ_Points.h"

namespace RuraraZuvoda {

// The four surfaces of an abutment; the caller makes the meshes and owns them.
struct DUD_API sCustomWaxAbutment {
    sCustomWaxAbutment() = default;
    sCustomWaxAbutment(const sCustomWaxAbutment&) = default;
    sCustomWaxAbutment& operator=(const sCustomWaxAbutment&) = default;

    VUZ::CTriangulation* pPlatform = nullptr;
    VUZ::CTriangulation* pSkirt = nullptr;
    VUZ::CTriangulation* pUpper = nullptr;
    VUZ::CTriangulation* pLower = nullptr;
};

class DUD_API CCustomWaxAbutmentTools : public VUZ::CAbstractEntity {
public:
    DUD_TOOL_CLASS_FRAME(CCustomWaxAbutmentTools)

    // The surfaces above the emergence length e over the margin, with a platform raised by the
    // vertical offset v when v > 0 (the platform mesh must then be set). Passes eDezidaSkirtNotSound on.
    bool GenerateCustomAbutment(VUZ::CPointSet* margin, VUZ::CTriangulation* model, const float& emergence,
                                const float& verticalOffset, sCustomWaxAbutment* record);
    // The same with the upper surface cut along a second margin; without a platform mesh the
    // platform is left out.
    bool GenerateCustomAbutment(VUZ::CPointSet* baseMargin, VUZ::CTriangulation* model, VUZ::CPointSet* secondMargin,
                                const float& verticalOffset, sCustomWaxAbutment* record);

    // A band from the profile up to its copy at z = height, normals away from its centre.
    bool GeneratePlatformSurface(VUZ::CPointSet* profile, const float& height, VUZ::CTriangulation* out);
    // The band joining the skirt's far rim, capped, down to the margin. eDezidaSkirtNotSound when the skirt
    // has not two rims or the band does not divide into two regions.
    bool GeneratePlatformSurface(VUZ::CTriangulation* skirt, VUZ::CPointSet* margin, const float& offset,
                                 const VUZ::CPoint3f& centre, VUZ::CTriangulation* out);

    // The band from the model's part above the emergence height down to the margin.
    bool GenerateSkirtSurface(VUZ::CTriangulation* model, VUZ::CPointSet* margin, const float& emergence,
                              VUZ::CTriangulation* out);
    // The band from the model's part inside the limit line down to the margin.
    bool GenerateSkirtSurface(VUZ::CTriangulation* model, VUZ::CPointSet* limit, VUZ::CPointSet* margin,
                              VUZ::CTriangulation* out);

    // The model's part above the emergence height (e > 0).
    bool GenerateUpperSurface(VUZ::CTriangulation* model, VUZ::CPointSet* margin, const float& emergence,
                              VUZ::CTriangulation* out);
    // The model's part inside the limit line.
    bool GenerateUpperSurface(VUZ::CTriangulation* model, VUZ::CPointSet* limit, VUZ::CTriangulation* out);

    // A flat cap on the margin loop (one section of three points or more).
    bool GenerateLowerSurface(VUZ::CPointSet* margin, VUZ::CTriangulation* out);

    // The record's surfaces, upper, skirt, platform and lower (those set), as one mesh.
    bool MergeAllAbutmentSurfaces(sCustomWaxAbutment* record, VUZ::CTriangulation* out);

    // Menu commands.
    void GeneratePlatformSurface_GUI();
    void GenerateSkirtSurface_GUI();
    void GenerateUpperSurface_GUI();
    void GenerateLowerSurface_GUI();
    void GenerateCustomAbutment_GUI();

private:
    // Upper and skirt surfaces split along the second margin and skirted to the base margin;
    // every failure leaves as eDezidaSkirtNotSound.
    bool GenerateSkirtAndUpperSurfaces(VUZ::CTriangulation* model, VUZ::CPointSet* secondMargin,
                                       VUZ::CPointSet* baseMargin, VUZ::CTriangulation* skirt,
                                       VUZ::CTriangulation* upper);
};

} // namespace RuraraZuvoda
