// Healing of a mesh: degenerate triangles dropped, small holes closed, and the remaining boundary
// loops filled with flat patches, all but the one loop a policy leaves open (the rim of a disc).
// CHoleFill, CFixReport and CModelFix stand as interfaces with fixed results: hole filling does
// nothing, a fix report is "report is empty", and a model never needs or gets a fix.
#pragma once

#include <cstdint>

#include "DUD_UravadADA/DUD_Export.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Containers/VUZ_String.h"

namespace VUZ {
class CPointSet;
} // namespace VUZ

namespace RuraraZuvoda {

// The boundary loop left open; other values leave none open.
enum EIgnoreLoop : int32_t {
    eIgnoreNoLoop = 0,
    eIgnoreLoopWithMostPoints = 1,
    eIgnoreLoopWithMinZ = 2,
    eIgnoreLoopWithMaxZ = 3,
};

enum EModelType : int32_t {
    eModelTypeUnknown = 0,
};

// The layout healing and hole filling share: the policy, a working copy and the caller's mesh.
class DUD_API CMeshRepair {
public:
    CMeshRepair(const CMeshRepair& other);
    CMeshRepair& operator=(const CMeshRepair& other);
    ~CMeshRepair();

protected:
    // A null mesh gives an empty working mesh; an empty one throws (it cannot be copied).
    CMeshRepair(EIgnoreLoop policy, VUZ::CTriangulation* mesh, bool keep);

    EIgnoreLoop m_ePolicy;
    VUZ::CTriangulation m_Working;
    VUZ::CTriangulation* m_pMesh;
};

class DUD_API CHealTris : public CMeshRepair {
public:
    CHealTris(EIgnoreLoop policy, VUZ::CTriangulation* mesh);

    // Heals the working copy, fills its loops but the policy's and writes it into the mesh.
    void PerformHealing();

private:
    friend struct HealTrisAccess;

    void RemoveSectionWithMostPoints(VUZ::CPointSet* loops);
    void RemoveSectionWithMinZ(VUZ::CPointSet* loops);
    void RemoveSectionWithMaxZ(VUZ::CPointSet* loops);
    // Each loop triangulated flat and merged when the patch is sound.
    void HealFill(const VUZ::CPointSet& loops);
};

class DUD_API CHoleFill : public CMeshRepair {
public:
    // Keeps neither the policy nor the mesh.
    CHoleFill(EIgnoreLoop policy, VUZ::CTriangulation* mesh);
    void PerformHoleFill();
};

class DUD_API CFixReport {
public:
    CFixReport();
    CFixReport(const CFixReport& other);
    CFixReport& operator=(const CFixReport& other);
    ~CFixReport();

    VUZ::CZPK_String Report() const;
    bool Result() const;

private:
    VUZ::CZPK_String m_Report;
};

class DUD_API CModelFix {
public:
    CModelFix(EModelType type, VUZ::CTriangulation* mesh);
    CModelFix(const CModelFix& other);
    CModelFix& operator=(const CModelFix& other);
    virtual ~CModelFix();

    CFixReport& Report();
    bool FixModel();
    bool IsFixRequired();

private:
    CFixReport m_Report;
};

} // namespace RuraraZuvoda
