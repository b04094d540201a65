/*
 * Checks which changes to an element tell the tracked array that holds it. The element's address
 * is looked up in the range record of its type, and a hit marks the array as modified, which runs
 * its callback; the tests count those calls. Raw setters, stream extraction, CPoint2f and plain
 * colour assignment give no notice, and CHaltUpdate silences notices for its scope.
 */
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Types/VUZ_ValueArrays.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

using namespace VUZ;

namespace {

// Counts into an int owned by the caller, which must outlive the callback.
struct Counter : ICallBack_Void {
    explicit Counter(int* n) : count(n) {}
    void Invoke() override { ++*count; }
    int* count;
};

// A tracked array of three elements whose on-modified callback counts.
template <class T>
struct Tracked {
    CZPK_Array_Internal<T> array;
    int fired = 0;
    Tracked()
    {
        array.CheckSpace(3);
        array.SetOnModifiedCallback(new Counter(&fired));
    }
    T& operator[](int i) { return array[i]; }
    // Notices fired by one change.
    int Fires(const std::function<void(T&)>& change)
    {
        // Reset before the element is fetched, so a notice caused by the indexing itself would be
        // counted; the read case expects 0.
        fired = 0;
        change(array[1]);
        return fired;
    }
};

} // namespace

TEST(Notices, MutatingMembersOfCPoint3fReachTheHoldingArray)
{
    Tracked<CPoint3f> t;
    struct Case {
        const char* name;
        void (*change)(CPoint3f&);
        int fires;
    };
    // Static, so the lambdas can use it without a capture and still convert to function pointers.
    static CMatrix4 shift;
    shift.Translate(1, 2, 3);
    // The count is per call and depends on the operator: += with a scalar gives three notices, -=
    // with a scalar gives one.
    const Case cases[] = {
        {"set_x", [](CPoint3f& p) { p.set_x(5); }, 1},
        {"assign point", [](CPoint3f& p) { p = CPoint3f(1, 2, 3); }, 1},
        {"assign float", [](CPoint3f& p) { p = 2.0f; }, 1},
        {"+= scalar", [](CPoint3f& p) { p += 1.0f; }, 3},
        {"-= scalar", [](CPoint3f& p) { p -= 1.0f; }, 1},
        {"+= point", [](CPoint3f& p) { p += CPoint3f(1, 1, 1); }, 1},
        {"*= matrix", [](CPoint3f& p) { p *= shift; }, 1},
        {"Normalise", [](CPoint3f& p) { p.Normalise(); }, 1},
        {"Cross", [](CPoint3f& p) { p.Cross(CPoint3f::PosX(), CPoint3f::PosY()); }, 1},
        {"RawSetX", [](CPoint3f& p) { p.RawSetX(9); }, 0},
        {"RawSet", [](CPoint3f& p) { p.RawSet(CPoint3f::PosZ()); }, 0},
        {"read", [](CPoint3f& p) { (void)(p * 2.0f); }, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(t.Fires(c.change), c.fires) << c.name;

    // Spare capacity belongs to the array too; a point elsewhere reaches nothing.
    t.fired = 0;
    // The last slot of the allocated block, which may lie past the three elements in use.
    CPoint3f* spare = t.array.GetArray() + t.array.GetCapacity() - 1;
    spare->set_y(1);
    CPoint3f loose;
    // This point lies on the stack, outside the tracked block, so the count stays at the 1 from
    // the spare slot.
    loose.set_y(1);
    EXPECT_EQ(t.fired, 1);
}

TEST(Notices, HaltUpdateSilencesOnlyItsScope)
{
    Tracked<CPoint3f> t;
    {
        // The inner braces matter: the halt ends when this object is destroyed, and the same
        // change after them is counted again.
        CHaltUpdate halt;
        EXPECT_EQ(t.Fires([](CPoint3f& p) { p.set_x(1); }), 0);
        EXPECT_EQ(t.Fires([](CPoint3f& p) { p += 1.0f; }), 0);
    }
    EXPECT_EQ(t.Fires([](CPoint3f& p) { p.set_x(1); }), 1);

    Tracked<CCtrlPoint> c;
    {
        CHaltUpdate halt;
        EXPECT_EQ(c.Fires([](CCtrlPoint& p) { p.set_w(2); }), 0);
    }
    EXPECT_EQ(c.Fires([](CCtrlPoint& p) { p.set_w(2); }), 1);
}

TEST(Notices, ControlPointsColoursAndTheSilentTypes)
{
    Tracked<CCtrlPoint> c;
    static CMatrix4 shift;
    shift.Translate(1, 0, 0);
    EXPECT_EQ(c.Fires([](CCtrlPoint& p) { p.set_w(3); }), 1);
    EXPECT_EQ(c.Fires([](CCtrlPoint& p) { p = CPoint3d(1, 2, 3); }), 1);
    EXPECT_EQ(c.Fires([](CCtrlPoint& p) { p = CCtrlPoint(1, 2, 3, 4); }), 1);
    EXPECT_EQ(c.Fires([](CCtrlPoint& p) { p *= shift; }), 1);
    EXPECT_EQ(c.Fires([](CCtrlPoint& p) { p.RawSetW(5); }), 0);

    Tracked<CZPK_Colour> col;
    EXPECT_EQ(col.Fires([](CZPK_Colour& k) { k.set_g(0.5f); }), 1);
    EXPECT_EQ(col.Fires([](CZPK_Colour& k) { k = CZPK_Colour(0.1f); }), 0); // plain assignment
    // ColourStore() is another way to reach the same record, not a second one.
    EXPECT_EQ(&ColourStore(), &CZPK_Array_Internal<CZPK_Colour>::m_searchSet);

    Tracked<CPoint2f> p2;
    // CPoint2f arrays are tracked as well, but changing a point through its own members does not
    // reach them.
    EXPECT_EQ(p2.Fires([](CPoint2f& p) { p.set_u(1); }), 0);
    EXPECT_EQ(p2.Fires([](CPoint2f& p) { p = CPoint2f(1, 2); }), 0);

    // Stream extraction stores raw.
    Tracked<CPoint3f> t;
    EXPECT_EQ(t.Fires([](CPoint3f& p) {
        std::istringstream in("1 2 3");
        in >> p;
    }),
              0);
}

TEST(Notices, ArraysOfValueTypesNameTheirElements)
{
    CZPK_Array<CPoint3f> a;
    try {
        // Nothing has been allocated, so index 0 is already out of range and throws.
        a[0];
        FAIL();
    } catch (const CZPK_Exception& e) {
        EXPECT_EQ(std::string(e.what()).rfind("VUZ::CZPK_Array<class VUZ::CPoint3f>::operator [] IN ", 0), 0u)
            << e.what();
    }
    CZPK_Array<CCtrlPoint> c(2);
    // New control points start with weight 0, which Validate refuses, so a weight has to be set
    // before they are used as points.
    EXPECT_EQ(c[1].w, 0.0);
    CZPK_Array<CLineSegment3f> s(1);
    // The segment sets its own colour of (1, 1, 1) instead of the 0.8 of a default CZPK_Colour.
    EXPECT_EQ(s[0].colour, CZPK_Colour(1, 1, 1));
}
