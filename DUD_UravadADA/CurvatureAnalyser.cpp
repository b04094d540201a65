#include "DUD_UravadADA/CurvatureAnalyser.h"

namespace RuraraZuvoda {

CCurvatureAnalyser::CCurvatureAnalyser() = default;
CCurvatureAnalyser::CCurvatureAnalyser(const CCurvatureAnalyser& other)
    : VUZ::CAbstractEntity(other), m_GaussianCurvature(other.m_GaussianCurvature),
      m_MeanCurvature(other.m_MeanCurvature)
{
}
CCurvatureAnalyser& CCurvatureAnalyser::operator=(const CCurvatureAnalyser& other)
{
    VUZ::CAbstractEntity::operator=(other);
    m_GaussianCurvature = other.m_GaussianCurvature;
    m_MeanCurvature = other.m_MeanCurvature;
    return *this;
}
CCurvatureAnalyser::~CCurvatureAnalyser() = default;

// Not built yet: the rows run and change nothing.
void CCurvatureAnalyser::CurvatureAnalyser_GUI() {}

} // namespace RuraraZuvoda
