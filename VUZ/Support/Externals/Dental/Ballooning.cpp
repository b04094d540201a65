#include "VUZ/Support/Externals/Dental/Ballooning.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

namespace VUZ {

CBallooning::CBallooning(CTriangulation* mesh, float toolRadius)
    : m_mesh(mesh), m_toolReach(1.1f * toolRadius)
{
}

CBallooning::~CBallooning() { FreeArrays(); }

void CBallooning::FreeArrays() {}
void CBallooning::Balloon() {}
void CBallooning::InitialiseMainArray() {}
void CBallooning::InitialiseToolArray() {}
void CBallooning::ComputeModel() {}
void CBallooning::MachineModel(int, int) {}
void CBallooning::ComputeStock(int, int) {}
void CBallooning::Sub(int, int, int) {}
void CBallooning::ComputeDistToModel(int, int) {}
void CBallooning::Smooth(int, int, int, double) {}
void CBallooning::Filter(int, double, double, int) {}
void CBallooning::BalloonSurface(int, int, int) {}
void CBallooning::MoveSurface(int) {}
double CBallooning::GetOffset(int, const CPoint3f&) const { return sBalloonCell::kUnset; }

} // namespace VUZ
