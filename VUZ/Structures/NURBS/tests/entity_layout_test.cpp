// The NURBS entities take their record, render hooks and list part through one template base, and
// the records their real-entity part through another; the exported layouts must stay those of the
// direct derivations. The figures are those of the direct derivations on this platform (x86-64,
// gcc). The shared steps keep their trace names.
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

using namespace VUZ;

namespace {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(CNURBS_Curve_Base) == 488 && sizeof(CNURBS_Surface_Base) == 624);
static_assert(sizeof(CNURBS_Curve) == 672 && alignof(CNURBS_Curve) == 8);
static_assert(offsetof(CNURBS_Curve, Cache) == 528 && offsetof(CNURBS_Curve, Analyse) == 616 &&
              offsetof(CNURBS_Curve, Create) == 624 && offsetof(CNURBS_Curve, Debug) == 632 &&
              offsetof(CNURBS_Curve, Extract) == 640 && offsetof(CNURBS_Curve, Merge) == 648 &&
              offsetof(CNURBS_Curve, Modify) == 656 && offsetof(CNURBS_Curve, Segment) == 664);
static_assert(sizeof(CNURBS_Surface) == 960 && alignof(CNURBS_Surface) == 8);
static_assert(offsetof(CNURBS_Surface, Cache) == 664 && offsetof(CNURBS_Surface, Analyse) == 904 &&
              offsetof(CNURBS_Surface, Create) == 912 && offsetof(CNURBS_Surface, Debug) == 920 &&
              offsetof(CNURBS_Surface, Extract) == 928 && offsetof(CNURBS_Surface, Merge) == 936 &&
              offsetof(CNURBS_Surface, Modify) == 944 && offsetof(CNURBS_Surface, Segment) == 952);
#pragma GCC diagnostic pop

// The first and last steps are framed in the entity's own name, as when each class held them.
static_assert(std::string_view(detail::EntityMemberName<CNURBS_Curve>("::Init").data()) == "VUZ::CNURBS_Curve::Init");
static_assert(std::string_view(detail::EntityMemberName<CNURBS_Surface>("::Free").data()) ==
              "VUZ::CNURBS_Surface::Free");

// Where each part of the entity starts, from a built entity (base offsets are no constant
// expression).
template <class Part, class Entity>
std::ptrdiff_t PartOffset(Entity& e)
{
    return reinterpret_cast<const char*>(static_cast<Part*>(&e)) - reinterpret_cast<const char*>(&e);
}

TEST(NurbsEntityLayout, PartsStandWhereTheDirectDerivationPutThem)
{
    CNURBS_Curve curve(nullptr);
    EXPECT_EQ(PartOffset<CNURBS_Curve_Base>(curve), 0);
    EXPECT_EQ(PartOffset<CRenderCallbacks<CNURBS_Curve>>(curve), 0);
    EXPECT_EQ(PartOffset<CParallelLinkListElement<CNURBS_Curve>>(curve), 488);

    CNURBS_Surface surface(nullptr);
    EXPECT_EQ(PartOffset<CNURBS_Surface_Base>(surface), 0);
    EXPECT_EQ(PartOffset<CRenderCallbacks<CNURBS_Surface>>(surface), 0);
    EXPECT_EQ(PartOffset<CParallelLinkListElement<CNURBS_Surface>>(surface), 624);
}

// The records' members, past the real-entity part, where they stood when the records derived from
// it directly.
TEST(NurbsEntityLayout, RecordMembersFollowTheRealEntityPart)
{
    CNURBS_Curve curve(nullptr);
    const char* c = reinterpret_cast<const char*>(static_cast<CNURBS_Curve_Base*>(&curve));
    EXPECT_EQ(PartOffset<CRealEntity>(curve), 0);
    EXPECT_EQ(reinterpret_cast<const char*>(&curve.GetCtrlPtArray()) - c, 336);
    EXPECT_EQ(reinterpret_cast<const char*>(&curve.GetKnotVector()) - c, 408);

    CNURBS_Surface surface(nullptr);
    const char* s = reinterpret_cast<const char*>(static_cast<CNURBS_Surface_Base*>(&surface));
    EXPECT_EQ(PartOffset<CRealEntity>(surface), 0);
    EXPECT_EQ(reinterpret_cast<const char*>(&surface.GetCtrlPtGrid()) - s, 376);
    EXPECT_EQ(reinterpret_cast<const char*>(&surface.GetKnotVectorU()) - s, 456);
    EXPECT_EQ(reinterpret_cast<const char*>(&surface.GetKnotVectorV()) - s, 536);
}

} // namespace
