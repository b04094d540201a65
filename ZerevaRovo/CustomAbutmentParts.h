// What the custom-abutment sources share inside the core: the triangle types of a generated
// abutment, the element lookups and the working entities (unlisted, freed with their holders).
#pragma once

#include "ZerevaRovo/CoreTypes.h"
#include "VUZ/Types/VUZ_Points.h"

#include <cstdint>
#include <memory>

namespace RuraraZuvoda::Dovezuze::abutment_detail {

constexpr int kUpperType = 5;
constexpr int kSkirtType = 10;
constexpr int kPlatformType = 15;
constexpr int kLowerType = 20;

// The element as a custom abutment; null or another kind: eInvalidPtrExp.
Framework::ICustomAbutment* AbutmentOf(Framework::IElement* element);
std::unique_ptr<VUZ::CTriangulation> NewMesh();
std::unique_ptr<VUZ::CPointSet> NewPoints();
// The points replace what the set held, as its one section.
void FillOneSection(VUZ::CPointSet* points, const VUZ::CPoint3f* data, int32_t count);
// Scaled by (f, f, 1) about the set's centre of mass.
void ScaleAboutCentre(VUZ::CPointSet& points, float factor);
[[noreturn]] void InvalidSituation();

} // namespace RuraraZuvoda::Dovezuze::abutment_detail
