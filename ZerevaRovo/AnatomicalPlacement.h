// Anatomical placement and element angles: the tooth height table that sets how far above its
// preparation an anatomical shape stands, the angle of an element or of the whole framework about
// the vertical axis (radians in [0, 2 pi), counter-clockwise from +X), the framework's height,
// and the turn of a shape mesh to the arch direction at a tooth.
#pragma once

#include "ZerevaRovo/CoreTypes.h"
#include "ZerevaRovo/ZR_Export.h"
#include "VUZ/Types/VUZ_Points.h"

#include <cstdint>
#include <vector>

namespace RuraraZuvoda::Dovezuze {

class CDentalCore;
class CJawCurve;

// The table value of the tooth (1 .. 32); any other number: invalid situation. A shape's top is
// lifted this plus 2.0 above its preparation's top.
ZR_API float GetToothPlacementEntry(int32_t toothNumber);

// The turn about Z that takes a mesh standing in the library orientation (buccal along -Y) to the
// arch whose direction at the tooth is the tangent; a library pontic is stored turned back by it.
ZR_API double ArchTurnAngle(const VUZ::CPoint3f& tangent);

// Turns the mesh about the vertical through its centre to the jaw curve's direction at the
// tooth (the curve is made when the case has none). A number outside 1 .. 32: eInvalidToothNumber.
ZR_API bool AlignMeshToArch(VUZ::CTriangulation* mesh, const int32_t* toothNumber);

// The work of one placement of the anatomical teeth, made on the stack: anatomical copings scaled
// to their margins' width along the arch, turned to it and lifted over their preparations;
// anatomical pontics placed on the arch and given the scale and height of their recorded
// neighbours; neighbouring shapes made to touch; section sets for the anatomical preparations.
// Per tooth in framework order it records a width scale, a height (1e9 until recorded) and a centre.
class ZR_API CAnatomicalPlacement {
public:
    static constexpr float kUnrecorded = 1e9f;

    CAnatomicalPlacement();
    CAnatomicalPlacement(const CAnatomicalPlacement&) = delete;
    CAnatomicalPlacement& operator=(const CAnatomicalPlacement&) = delete;

    // Every step in order; the answer of the last section set made, true when none was made.
    bool Place();

    const std::vector<float>& Scales() const { return m_scale; }
    const std::vector<float>& Heights() const { return m_height; }
    const std::vector<VUZ::CPoint3f>& Centres() const { return m_centre; }

private:
    void Prepare();
    void PlaceCopings();
    void PlacePontics();
    void AdjustContacts();
    bool CreateSectionSets();
    std::vector<Framework::ITooth*> Teeth() const;

    CDentalCore* m_pCore = nullptr;
    Framework::IDentalFramework* m_pFramework = nullptr;
    const CJawCurve* m_pJaw = nullptr;
    std::vector<float> m_scale;
    std::vector<float> m_height;
    std::vector<VUZ::CPoint3f> m_centre;
};

} // namespace RuraraZuvoda::Dovezuze
