#include "VUZ/Support/Externals/Dental/DentalCollarGenerator.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

namespace VUZ {

template class CParallelLinkListHeader<CDentalCollarGenerator>;
template class CParallelLinkListElement<CDentalCollarGenerator>;

CEdgePointFinder::CEdgePointFinder(const CTriangulation&)
    : m_pointSet(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr))
{
}

CEdgePointFinder::CEdgePointFinder(const CEdgePointFinder& other)
    : m_pointSet(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr)), m_centre(other.m_centre)
{
    m_pointSet.Copy(other.m_pointSet);
}

CEdgePointFinder& CEdgePointFinder::operator=(const CEdgePointFinder& other)
{
    if (this != &other) {
        m_pointSet.Copy(other.m_pointSet);
        m_centre = other.m_centre;
    }
    return *this;
}

CEdgePointFinder::~CEdgePointFinder() = default;

CPoint3f CEdgePointFinder::FindEdgePoint(CPoint3f) const { return CPoint3f(); }
float CEdgePointFinder::FindPointAngle(CPoint3f) const { return 0.0f; }
int CEdgePointFinder::GetNumEdgePoints() const { return 0; }

CDentalCollarGenerator::CDentalCollarGenerator() = default;

CDentalCollarGenerator::CDentalCollarGenerator(const CDentalCollarGenerator& other)
    : CAbstractEntity(other), CParallelLinkListElement<CDentalCollarGenerator>()
{
    *this = other;
}

CDentalCollarGenerator& CDentalCollarGenerator::operator=(const CDentalCollarGenerator& other)
{
    if (this == &other)
        return *this;
    CAbstractEntity::operator=(other);
    m_mesh = other.m_mesh;
    m_limiting = other.m_limiting;
    m_margin = other.m_margin;
    m_numFixed = other.m_numFixed;
    m_startIndex = other.m_startIndex;
    m_endIndex = other.m_endIndex;
    m_collarHeight = other.m_collarHeight;
    m_collarWidth = other.m_collarWidth;
    m_vertKinds = other.m_vertKinds;
    m_collarWeights = other.m_collarWeights;
    return *this;
}

CDentalCollarGenerator::~CDentalCollarGenerator() { delete m_finder; }

void CDentalCollarGenerator::AddCollar(const CPointSet&, int, int, float, const CTriangulation&, CTriangulation*) {}
void CDentalCollarGenerator::AddCollar(const CPointSet&, int, int, float, float, CTriangulation*) {}
void CDentalCollarGenerator::MarkVertAndTriTypes() {}
void CDentalCollarGenerator::AddCollar() {}

} // namespace VUZ
