#include "ZerevaRovo/SectionSet.h"

#include "outside/design_element_model/CXception.h"

namespace RuraraZuvoda::Dovezuze {

using Framework::CXception;
using Framework::eXception;

namespace {
[[noreturn]] void MarginNotYetBuilt() { throw CXception(eXception::eToDoFeature); }
} // namespace

bool CSectionSet::DetectMargin(VUZ::CPoint3f*) { MarginNotYetBuilt(); }
bool CSectionSet::CopyMarginFromBase(Framework::ITooth*) { MarginNotYetBuilt(); }
bool CSectionSet::SetMarginFromPoints(Framework::PointArray<VUZ::CPoint3f>*) { MarginNotYetBuilt(); }
bool CSectionSet::MoveMargin(bool, int32_t) { MarginNotYetBuilt(); }
bool CSectionSet::NudgePartSpan(bool, int32_t) { MarginNotYetBuilt(); }
bool CSectionSet::SmoothMargin(int32_t) { MarginNotYetBuilt(); }
bool CSectionSet::SmoothMarginSpan(int32_t, int32_t, int32_t) { MarginNotYetBuilt(); }
bool CSectionSet::GetMarginIndices(int32_t*) { MarginNotYetBuilt(); }
bool CSectionSet::SetMarginIndices(const int32_t*) { MarginNotYetBuilt(); }
bool CSectionSet::SetMarginIndices(std::array<int32_t, kSections>) { MarginNotYetBuilt(); }
bool CSectionSet::IsMarginValid() { MarginNotYetBuilt(); }
bool CSectionSet::UpdateMarginIndices() { MarginNotYetBuilt(); }
bool CSectionSet::SetMarginFromPlane(const VUZ::CPoint3f&, const VUZ::CPoint3f&) { MarginNotYetBuilt(); }

} // namespace RuraraZuvoda::Dovezuze
