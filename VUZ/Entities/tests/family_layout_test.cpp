// The operation families of every entity kind: each is one reference to its entity (the exported
// layout) and can be neither copied nor assigned, whatever family it is.
#include "VUZ/Entities/LineSet/Create/LineSet_Create.h"
#include "VUZ/Entities/LineSet/Debug/LineSet_Debug.h"
#include "VUZ/Entities/LineSet/Extract/LineSet_Extract.h"
#include "VUZ/Entities/LineSet/Merge/LineSet_Merge.h"
#include "VUZ/Entities/LineSet/Modify/LineSet_Modify.h"
#include "VUZ/Entities/LineSet/Parser/LineSet_Parser.h"
#include "VUZ/Entities/NURBS_Curve/Analyse/NURBS_Curve_Analyse.h"
#include "VUZ/Entities/NURBS_Curve/Create/NURBS_Curve_Create.h"
#include "VUZ/Entities/NURBS_Curve/Debug/NURBS_Curve_Debug.h"
#include "VUZ/Entities/NURBS_Curve/Extract/NURBS_Curve_Extract.h"
#include "VUZ/Entities/NURBS_Curve/Merge/NURBS_Curve_Merge.h"
#include "VUZ/Entities/NURBS_Curve/Modify/NURBS_Curve_Modify.h"
#include "VUZ/Entities/NURBS_Curve/Parser/NURBS_Curve_Parser.h"
#include "VUZ/Entities/NURBS_Curve/Segment/NURBS_Curve_Segment.h"
#include "VUZ/Entities/NURBS_Surface/Analyse/NURBS_Surface_Analyse.h"
#include "VUZ/Entities/NURBS_Surface/Create/NURBS_Surface_Create.h"
#include "VUZ/Entities/NURBS_Surface/Debug/NURBS_Surface_Debug.h"
#include "VUZ/Entities/NURBS_Surface/Extract/NURBS_Surface_Extract.h"
#include "VUZ/Entities/NURBS_Surface/Merge/NURBS_Surface_Merge.h"
#include "VUZ/Entities/NURBS_Surface/Modify/NURBS_Surface_Modify.h"
#include "VUZ/Entities/NURBS_Surface/Parser/NURBS_Surface_Parser.h"
#include "VUZ/Entities/NURBS_Surface/Segment/NURBS_Surface_Segment.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse.h"
#include "VUZ/Entities/PointSet/Create/PointSet_Create.h"
#include "VUZ/Entities/PointSet/Debug/PointSet_Debug.h"
#include "VUZ/Entities/PointSet/Extract/PointSet_Extract.h"
#include "VUZ/Entities/PointSet/Merge/PointSet_Merge.h"
#include "VUZ/Entities/PointSet/Modify/PointSet_Modify.h"
#include "VUZ/Entities/PointSet/Parser/PointSet_Parser.h"
#include "VUZ/Entities/PointSet/Segment/PointSet_Segment.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse.h"
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create.h"
#include "VUZ/Entities/Triangulation/Debug/Triangulation_Debug.h"
#include "VUZ/Entities/Triangulation/Extract/Triangulation_Extract.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify.h"
#include "VUZ/Entities/Triangulation/Parser/Triangulation_Parser.h"
#include "VUZ/Entities/Triangulation/Segment/Triangulation_Segment.h"
#include "VUZ/Entities/Vectors/Analyse/Vector_Analyse.h"
#include "VUZ/Entities/Vectors/Create/Vector_Create.h"
#include "VUZ/Entities/Vectors/Debug/Vector_Debug.h"
#include "VUZ/Entities/Vectors/Extract/Vector_Extract.h"
#include "VUZ/Entities/Vectors/Merge/Vector_Merge.h"
#include "VUZ/Entities/Vectors/Modify/Vector_Modify.h"
#include "VUZ/Entities/Vectors/Parser/Vector_Parser.h"
#include "VUZ/Entities/Vectors/Segment/Vector_Segment.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace VUZ;

namespace {

// Checks at compile time that the operation classes of the six entity kinds stay as small as one
// pointer and cannot be duplicated, then checks at run time how two of them are built. This
// template holds the rule, and the static_asserts below apply it to one entity kind each, so a
// family that breaks it stops the build before a test runs. The type traits need complete types,
// which is why each listed family has its header included above.
template <class... Family>
constexpr bool OneUncopyableReference()
{
    // The fold joins the four conditions of each family with &&, so a single bad family makes the
    // whole result false. On a 64-bit target a second pointer member would give 16 bytes instead
    // of 8 and fail here. A reference member already removes the implicit copy assignment but
    // leaves the implicit copy constructor, so the copy-construction test is the one that catches
    // a family which forgot to delete it.
    return ((sizeof(Family) == sizeof(void*) && alignof(Family) == alignof(void*) &&
             !std::is_copy_constructible_v<Family> && !std::is_copy_assignable_v<Family>)&&...);
}

// A failure names the whole group and not the family at fault; one assertion per entity kind
// narrows the search. A new family joins the check only when it is added to its list by hand.
static_assert(OneUncopyableReference<CLineSet_Create, CLineSet_Debug, CLineSet_Extract, CLineSet_Merge, CLineSet_Modify,
                                     CLineSet_Parser>());
static_assert(
    OneUncopyableReference<CNURBS_Curve_Analyse, CNURBS_Curve_Create, CNURBS_Curve_Debug, CNURBS_Curve_Extract,
                           CNURBS_Curve_Merge, CNURBS_Curve_Modify, CNURBS_Curve_Parser, CNURBS_Curve_Segment>());
static_assert(OneUncopyableReference<CNURBS_Surface_Analyse, CNURBS_Surface_Create, CNURBS_Surface_Debug,
                                     CNURBS_Surface_Extract, CNURBS_Surface_Merge, CNURBS_Surface_Modify,
                                     CNURBS_Surface_Parser, CNURBS_Surface_Segment>());
static_assert(OneUncopyableReference<CPointSet_Analyse, CPointSet_Create, CPointSet_Debug, CPointSet_Extract,
                                     CPointSet_Merge, CPointSet_Modify, CPointSet_Parser, CPointSet_Segment>());
// Seven families are listed here, with no Merge among them, while the line set above has six,
// without Analyse and Segment.
static_assert(
    OneUncopyableReference<CTriangulation_Analyse, CTriangulation_Create, CTriangulation_Debug, CTriangulation_Extract,
                           CTriangulation_Modify, CTriangulation_Parser, CTriangulation_Segment>());
static_assert(OneUncopyableReference<CVector_Analyse, CVector_Create, CVector_Debug, CVector_Extract, CVector_Merge,
                                     CVector_Modify, CVector_Parser, CVector_Segment>());

} // namespace

// A family is constructed from its entity alone (explicitly: no entity converts to a family).
TEST(EntityFamilies, BuiltExplicitlyFromTheirEntity)
{
    // The inner parentheses keep the comma of the template arguments from splitting the macro
    // argument in two.
    EXPECT_TRUE((std::is_constructible_v<CPointSet_Modify, CPointSet&>));
    // Dropping explicit from the constructor would make this true, and a point set could then turn
    // silently into a Modify object in a function call.
    EXPECT_FALSE((std::is_convertible_v<CPointSet&, CPointSet_Modify>));
    // The constructor takes a mutable reference, so a const point set cannot be handed to an
    // operation that may change it.
    EXPECT_FALSE((std::is_constructible_v<CPointSet_Modify, const CPointSet&>));
    EXPECT_TRUE((std::is_constructible_v<CTriangulation_Segment, CTriangulation&>));
    EXPECT_FALSE((std::is_convertible_v<CTriangulation&, CTriangulation_Segment>));
}
