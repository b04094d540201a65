// The surface checksum, the container dump and its comparison, and the test mesh.
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/tests/entities_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

using namespace VUZ;
using entities_test::ListCount;
using entities_test::OutputCapture;
using surface_test::Build;

namespace {

// A rational 2 x 2 bilinear net over [0, 1]^2.
void Small(CNURBS_Surface& s)
{
    // The corner at (1, 1) becomes (1, 2, 0.5) with weight 2 while the other three weights stay 1,
    // so x, y, z and w all vary over the net.
    Build(
        s, 2, 2, 2, 2, [](int u, int v) { return CPoint3d(u, 2.0 * v, 0.5 * u * v); },
        [](int u, int v) { return u == 1 && v == 1 ? 2.0 : 1.0; });
    // Closed v is the one flag set to true, so swapping it with another flag would change the
    // checksum message.
    s.SetNonRational(false);
    s.SetClosedV(true);
}

// Appends the raw bytes of the value in the machine's own byte order. The argument's type fixes
// the width: a double adds 8 bytes, a uint8_t adds 1.
template <class T>
void Put(std::vector<uint8_t>& m, T v)
{
    const auto* b = reinterpret_cast<const uint8_t*>(&v);
    m.insert(m.end(), b, b + sizeof(T));
}

// The process id keeps test processes running at the same time from sharing a file.
std::string TempFile(const char* name) { return std::string(::testing::TempDir()) + std::to_string(getpid()) + name; }

// Takes a snapshot of the global point set list, so that a set created by a later call can be
// found by comparing two snapshots.
std::set<const CPointSet*> PointSets()
{
    std::set<const CPointSet*> all;
    for (auto* p = CParallelLinkListElement<CPointSet>::m_GlobalListHeader.m_pFirst; p; p = p->GetNext())
        all.insert(p->GetPtr());
    return all;
}

} // namespace

TEST(SurfaceDebug, ChecksumOverTheDocumentedMessage)
{
    CNURBS_Surface s(nullptr);
    Small(s);
    std::vector<uint8_t> m;
    // The u index runs fastest: (0, 0), (1, 0), (0, 1), (1, 1). Swapping the loops would give a
    // different digest.
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const CCtrlPoint& q = s.get_CtrlPts(i, j);
            for (double v : {q.x, q.y, q.z, q.w})
                Put(m, v);
        }
    for (double k : {0.0, 0.0, 1.0, 1.0})
        Put(m, k);
    for (double k : {0.0, 0.0, 1.0, 1.0})
        Put(m, k);
    // The loop variable must stay uint8_t, since an int would make Put add four bytes per flag on
    // common platforms.
    for (uint8_t b : {0, 1, 0, 0, 0}) // closed u, closed v, non-rational, periodic u, periodic v
        Put(m, b);
    // The parameter range comes last, both lower bounds before both upper bounds.
    for (double r : {0.0, 0.0, 1.0, 1.0})
        Put(m, r);
    // Four points of 32 bytes, eight knots of 8, then 5 flag bytes and 32 range bytes: 128 + 64 +
    // 37 = 229.
    ASSERT_EQ(m.size(), 32u * 2 * 2 + 8 * (4 + 4) + 37);
    CMD5CheckSum expected;
    expected.Append(m.data(), static_cast<int>(m.size()));
    EXPECT_EQ(s.Debug.GetCRC(), expected.CalculateCheckSum());

    CNURBS_Surface copy(nullptr);
    copy.Copy(s);
    EXPECT_EQ(copy.Debug.GetCRC(), s.Debug.GetCRC());
    // Each entry alters the surface through one kind of hashed data. The range entry moves both
    // upper U knots from 1 to 2, so it changes knot bytes as well.
    const std::vector<std::pair<const char*, std::function<void(CNURBS_Surface&)>>> changes = {
        {"weight", [](CNURBS_Surface& k) { k.get_CtrlPts(1, 1).set_w(1.5); }},
        {"knot", [](CNURBS_Surface& k) { k.GetKnotVectorV().Set(0, -0.5); }},
        {"closed u", [](CNURBS_Surface& k) { k.SetClosedU(true); }},
        {"periodic v", [](CNURBS_Surface& k) { k.SetPeriodicInV(true); }},
        {"non-rational", [](CNURBS_Surface& k) { k.SetNonRational(true); }},
        {"range",
         [](CNURBS_Surface& k) {
             k.GetKnotVectorU().Set(2, 2.0);
             k.GetKnotVectorU().Set(3, 2.0);
         }},
    };
    for (const auto& [what, change] : changes) {
        // A fresh copy for each entry keeps the changes from adding up, so a failure points at the
        // entry named in the message.
        CNURBS_Surface k(nullptr);
        k.Copy(s);
        change(k);
        EXPECT_NE(k.Debug.GetCRC(), s.Debug.GetCRC()) << what;
    }
    // The capture has to exist before OutputCRC runs in order to receive its line.
    OutputCapture out;
    s.Debug.OutputCRC();
    ASSERT_EQ(out.debug.size(), 1u);
    EXPECT_EQ(out.debug[0].size(), 34u);
    EXPECT_EQ(out.debug[0], entities_test::Str(s.Debug.GetCRC().ToString()));
}

TEST(SurfaceDebug, DumpAndCompare)
{
    const std::string path = TempFile("surface_core_dump.vuv");
    CNURBS_Surface s(nullptr);
    Small(s);
    // The file is written once and serves every case, so s itself must stay unchanged; the cases
    // edit copies.
    s.Debug.CoreDump(path.c_str());
    struct Case {
        const char* what;
        std::function<void(CNURBS_Surface&)> change;
        std::vector<std::string> findings;
    };
    // The findings must match as a whole list, so each case also proves that nothing else is
    // reported. An inserted knot changes the net size and yields the count message alone.
    // Deviations follow from the net: x at (1, 0) goes from 1 to 1.25, giving 0.25, and the last V
    // knot from 1 to 1.5, giving 0.5.
    const std::vector<Case> cases = {
        {"unchanged", [](CNURBS_Surface&) {}, {}},
        {"one more column",
         [](CNURBS_Surface& k) { k.Modify.InsertKnotAtU(0.5, 1); },
         {"Surface number of control points differ."}},
        {"point",
         [](CNURBS_Surface& k) { k.get_CtrlPts(1, 0).set_x(1.25); },
         {"Surface control points differ - maximum deviation = 0.2500000000000000"}},
        {"weight only",
         [](CNURBS_Surface& k) { k.get_CtrlPts(0, 1).set_w(3.0); },
         {"Surface control point weights differ"}},
        {"u knot",
         [](CNURBS_Surface& k) { k.GetKnotVectorU().Set(0, -0.125); },
         {"Surface U knots differ - maximum deviation = 0.1250000000000000"}},
        {"v knot",
         [](CNURBS_Surface& k) { k.GetKnotVectorV().Set(3, 1.5); },
         {"Surface V knots differ - maximum deviation = 0.5000000000000000"}},
    };
    for (const Case& k : cases) {
        CNURBS_Surface other(nullptr);
        other.Copy(s);
        k.change(other);
        // Counted after the copy exists, so a surface left behind by the comparison would show up
        // as one extra.
        const int surfaces = ListCount<CNURBS_Surface>();
        OutputCapture out;
        other.Debug.CoreDump_Compare(path.c_str());
        EXPECT_EQ(out.tests, k.findings) << k.what;
        EXPECT_EQ(ListCount<CNURBS_Surface>(), surfaces) << k.what;
    }
    OutputCapture out;
    // A path that cannot be opened is expected to give a finding of its own.
    s.Debug.CoreDump_Compare("/nonexistent/dir/surface.vuv");
    EXPECT_EQ(out.tests, (std::vector<std::string>{"No surface found in VUV file."}));
    std::remove(path.c_str());
}

TEST(SurfaceDebug, TestMesh)
{
    CNURBS_Surface s(nullptr);
    Small(s);
    const std::set<const CPointSet*> before = PointSets();
    s.Debug.CreateTestMesh();
    const CPointSet* made = nullptr;
    // CreateTestMesh hands nothing back here, so the new set is the one absent from the earlier
    // snapshot; made stays null if there is none.
    for (const CPointSet* p : PointSets())
        if (!before.count(p))
            made = p;
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->GetNumSec(), 1);
    const CPointSet_Section& sec = made->GetSection(0);
    ASSERT_EQ(sec.GetNumPts(), 900);
    EXPECT_NEAR(sec.get_CUV(0).u, 0.01f, 1e-6);
    EXPECT_NEAR(sec.get_CUV(0).v, 0.02f, 1e-6);
    EXPECT_NEAR(sec.get_CUV(899).u, 0.99f, 1e-6);
    EXPECT_NEAR(sec.get_CUV(899).v, 0.98f, 1e-6);
    EXPECT_GT(sec.get_CUV(1).u, sec.get_CUV(0).u); // rows along u
    EXPECT_EQ(sec.get_CUV(1).v, sec.get_CUV(0).v);
    CPoint3f n;
    // Evaluates the surface at the parameters stored with the point, so position and normal are
    // checked against the mesh's own u and v. With 30 points to a row, index 31 is the second
    // point of the second row, away from the border.
    const CPoint3f p = s.Analyse.ComputePointAtUV(sec.get_CUV(31).u, sec.get_CUV(31).v, &n);
    EXPECT_EQ(sec.get_Pts(31), p);
    EXPECT_EQ(sec.get_Nms(31), n);
    // The test disposes of the mesh itself, as s is a local that did not hand over any pointer to
    // it.
    delete made;
}
