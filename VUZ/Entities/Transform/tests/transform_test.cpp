/*
 * Checks a transform as an ordered list of matrix records, from applying and undoing it to saving
 * and reloading it. Effects are observed by pushing a vector through and reading its origin, while
 * the storage tests compare the records read back with those written. Refusals are caught as
 * reason codes by the Catch helper, and printed warnings and errors are collected by
 * OutputCapture. Within a storage test the steps depend on each other: a file is written, read,
 * then altered or overwritten in place, and finally removed.
 */
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

using namespace VUZ;

namespace {
// Runs a throwaway vector from start through t, forwards or backwards, and returns where its
// origin lands. Direction and length are fixed, so the checks see only the movement of the point.
CPoint3d Moved(const CTransform& t, bool inverse, CPoint3d start)
{
    CVector v(start, CPoint3d(1, 0, 0), 1.0);
    if (inverse)
        t.ApplyInvTransformation(&v);
    else
        t.ApplyTransformation(&v);
    return v.GetOrigin();
}
} // namespace

TEST(TransformEntity, ListApplyAndInverse)
{
    CTransform t;
    CMatrix4 p;
    t.ExtractMatrix(&p);
    EXPECT_EQ(p, CMatrix4());
    CTransform rot;
    // Even with no records to draw on, the extracted rotation holds one record, the identity,
    // rather than being an empty list.
    t.ExtractRotation(&rot);
    ASSERT_EQ(rot.GetNumMatrices(), 1);
    EXPECT_EQ(rot.GetRecord(0).m_Matrix, CMatrix4());

    // The two records don't commute, so the numbers pin their order. Scaling first takes x = 1 to
    // 2 and then 3; translating first would give 4. The inverse must run from the last record
    // back: 3 - 1 = 2, then 2 / 2 = 1.
    t.AddScaMatrix(2, 2, 2);
    t.AddTraMatrix(1, 0, 0);
    EXPECT_NEAR(Moved(t, false, CPoint3d(1, 0, 0)).x, 3.0, 1e-6);
    t.ExtractMatrix(&p);
    EXPECT_NEAR((CPoint3f(1, 0, 0) * p).x, 3.0f, 1e-6f);
    EXPECT_NEAR(Moved(t, true, CPoint3d(3, 0, 0)).x, 1.0, 1e-6);

    CTransform copy(t);
    // The copy takes over the records but not the name, which must differ from the source's.
    EXPECT_NE(std::string(copy.GetName().GetString()), std::string(t.GetName().GetString()));
    EXPECT_EQ(copy.GetNumMatrices(), 2);
    EXPECT_EQ(copy.GetRecord(1).m_eKind, TRANSFORMATION_TRANSLATION);

    EXPECT_EQ(vuz_test::Catch([&] { t.ExtractMatrix(nullptr); }).Param(), "pMat");
    EXPECT_EQ(vuz_test::Catch([&] { t.ExtractRotation(nullptr); }).Param(), "pOut");
    EXPECT_EQ(vuz_test::Catch([&] { t.ApplyTransformation(nullptr); }).reason, ZPK_NULL_PARAMETER);
    // The count checked below is still 2, so an out-of-range translation must be refused before a
    // record is appended.
    const vuz_test::Thrown range = vuz_test::Catch([&] { t.AddTraMatrix(2e9, 0, 0); });
    EXPECT_EQ(range.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(t.GetNumMatrices(), 2);
}

TEST(TransformEntity, SingularRecordsRefuseUndo)
{
    // The products of the three factors are 0, 1e-13 and 1e-11, and only the last may be undone.
    // No single factor decides it, as the second and third cases share sz.
    const struct {
        double sx, sy, sz;
        bool singular;
    } cases[] = {{0, 1, 1, true}, {1e-5, 1e-5, 1e-3, true}, {1e-4, 1e-4, 1e-3, false}};
    for (const auto& c : cases) {
        CTransform t;
        t.AddScaMatrix(c.sx, c.sy, c.sz);
        // Being last, this translation is the first record an undo reaches. An undo that noticed
        // the singular scale only on arriving there would already have moved x from 5 to 4, which
        // the origin check below would catch.
        t.AddTraMatrix(1, 2, 3);
        CVector v(CPoint3d(5, 5, 5), CPoint3d(1, 0, 0), 1.0);
        const vuz_test::Thrown th = vuz_test::Catch([&] { t.ApplyInvTransformation(&v); });
        EXPECT_EQ(th.thrown, c.singular);
        if (c.singular) {
            EXPECT_EQ(th.reason, ZPK_INVALID_OPERATION);
            EXPECT_TRUE(th.Says("Transformation is singular."));
            EXPECT_EQ(v.GetOrigin().x, 5.0); // untouched
        }
    }
}

TEST(TransformEntity, BinaryAndTextFiles)
{
    const std::string bin = testing::TempDir() + "vectors_t.bin";
    CTransform t;
    t.AddTraMatrix(1.25, -2, 3);
    t.AddRotMatrix(&CMatrix4().RotateZ(0.3));
    t.AddScaMatrix(2, 3, 4);
    t.WriteToFile(bin.c_str());
    {
        // Opening at the end makes tellg return the file size: 24 bytes plus 132 for each of the
        // three records, 420 in all.
        std::ifstream f(bin, std::ios::binary | std::ios::ate);
        EXPECT_EQ(static_cast<int>(f.tellg()), 24 + 132 * 3);
    }
    CTransform r;
    r.ReadFromFile(bin.c_str());
    // Reading appends instead of replacing, so the second pass brings the count to 6 and record i
    // must match original i % 3.
    r.ReadFromFile(bin.c_str());
    ASSERT_EQ(r.GetNumMatrices(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(r.GetRecord(i).m_Matrix, t.GetRecord(i % 3).m_Matrix);
        EXPECT_EQ(r.GetRecord(i).m_eKind, t.GetRecord(i % 3).m_eKind);
    }
    // A count beyond the records present is refused with nothing appended.
    {
        // Opening for both input and output keeps the existing contents, so just four bytes
        // change. The new count is 16 in little-endian order, against three records in the file.
        std::fstream f(bin, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(20);
        const unsigned char big[4] = {0x10, 0, 0, 0};
        f.write(reinterpret_cast<const char*>(big), 4);
    }
    EXPECT_EQ(vuz_test::Catch([&] { r.ReadFromFile(bin.c_str()); }).reason, ZPK_GENERAL);
    EXPECT_EQ(r.GetNumMatrices(), 6);
    std::remove(bin.c_str());

    const std::string tra = testing::TempDir() + "vectors_t.tra";
    CZPK_ObjectList<CTransform> list;
    CTransform one;
    CMatrix4 m;
    m.m[0][0] = -12.5;
    m.m[0][1] = 1234567;
    m.m[1][2] = 0.1234567890123456;
    one.AddTransform(&m);
    list.Add(&one, OBJLIST_KEEP);
    // The transforms written come from list, not from t: t holds three records, yet a single one
    // is read back below.
    t.WriteToTraFile(tra.c_str(), list);
    // Binary mode keeps the carriage returns that the comparisons below look for.
    std::ifstream f(tra, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Searching backwards from position 0 makes this a starts-with test. Numbers have 16 decimals,
    // right-aligned in 22 characters and followed by a space. 1234567 needs 24 characters and
    // widens its column instead of being cut.
    EXPECT_EQ(text.rfind("CTransformStart\r\n  -12.5000000000000000 1234567.0000000000000000 ", 0), 0u);
    const std::string row = "    0.0000000000000000     1.0000000000000000     0.1234567890123456 "
                            "    0.0000000000000000 ";
    // Four columns of 22 characters, each with its space, make 4 * 23 = 92.
    EXPECT_EQ(row.size(), 92u);
    EXPECT_NE(text.find("\r\n" + row + "\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("\r\n\r\nCTransformEnd\r\n\r\n"), std::string::npos);

    CZPK_Array<CTransform*> read;
    t.ReadFromTraFile(tra.c_str(), &read);
    ASSERT_EQ(read.Count(), 1);
    ASSERT_EQ(read[0]->GetNumMatrices(), 1);
    EXPECT_EQ(read[0]->GetRecord(0).m_eKind, TRANSFORMATION_GENERAL);
    EXPECT_NEAR(read[0]->GetRecord(0).m_Matrix.m[1][2], 0.1234567890123456, 1e-16);
    // The array holds plain pointers to transforms made by the reader, and the caller has to
    // delete them.
    delete read[0];

    vuz_test::OutputCapture out;
    {
        std::ofstream w(tra);
        // Text before a start line is skipped, and the markers match in lower case and with
        // trailing text. The second row has just three numbers, so its fourth element is not
        // overwritten. Four rows complete a matrix.
        w << "junk\nctransformstart\n1 0 0 0\n0 1 0\n0 0 1 0\n0 0 0 1\n1 2 3 4\n5 6 7 8\nctransformend x\n"
             "CTransformStart\nCTransformEnd\n";
    }
    CZPK_Array<CTransform*> more;
    t.ReadFromTraFile(tra.c_str(), &more);
    // The empty block makes no transform.
    ASSERT_EQ(more.Count(), 1);
    ASSERT_EQ(more[0]->GetNumMatrices(), 1); // two rows pending at the end line are dropped
    EXPECT_EQ(more[0]->GetRecord(0).m_Matrix.m[1][3], 0.0); // kept from the identity
    ASSERT_EQ(out.warnings.size(), 1u);
    EXPECT_EQ(out.warnings[0], "The matrix read from the tra file might be corrupt! ");
    delete more[0];
    std::remove(tra.c_str());

    // Drops the warning captured above so that what follows comes from the failed write alone.
    out.Clear();
    const std::string bad = testing::TempDir() + "no_such_dir/x.tra";
    EXPECT_EQ(vuz_test::Catch([&] { t.WriteToTraFile(bad.c_str(), list); }).reason, ZPK_GENERAL);
    ASSERT_EQ(out.errors.size(), 1u);
    EXPECT_EQ(out.errors[0], "Unable to open output file " + bad + ": No such file or directory");
}

TEST(TransformEntity, VuvBlock)
{
    CTransform t;
    // One record from each of the four Add calls, so that every kind set by them has to survive
    // the round trip. The loop repeats it with no records at all.
    t.AddTraMatrix(1, 2, 3);
    t.AddRotMatrix(&CMatrix4().RotateX(0.5));
    t.AddScaMatrix(2, 2, 2);
    t.AddTransform(&CMatrix4().RotateY(0.2));
    for (const bool empty : {false, true}) {
        CTransform src;
        if (!empty)
            src = t;
        std::stringstream s;
        CZPK_Array<sVUV_IndexBlock> index;
        src.ExportVUV(s, &index, 0);
        // An index after the data, as the container places it.
        const std::streamoff at = s.tellp();
        for (int i = 0; i < index.Count(); ++i)
            s.write(reinterpret_cast<const char*>(&index[i]), 12);
        CTransform back;
        // The import starts with the stream at the first index entry, although rec already holds a
        // copy of that entry. The malformed streams below are positioned the same way, just past
        // their four count bytes.
        s.seekg(at);
        sVUV_IndexBlock rec = index[0];
        back.ImportVUV(s, rec, 0);
        ASSERT_EQ(back.GetNumMatrices(), src.GetNumMatrices());
        for (int i = 0; i < back.GetNumMatrices(); ++i) {
            EXPECT_EQ(back.GetRecord(i).m_eKind, src.GetRecord(i).m_eKind);
            EXPECT_EQ(back.GetRecord(i).m_Matrix, src.GetRecord(i).m_Matrix);
        }
    }
    // A count beyond the bytes left, and a negative one: ZPK_GENERAL, nothing read.
    for (const uint32_t count : {1000u, 0xFFFFFFFFu}) {
        std::stringstream s;
        s.write(reinterpret_cast<const char*>(&count), 4);
        const sVUV_IndexBlock recs[2] = {{0x20000010, 0x20000014, 0}, {0x20000011, 0, 0}};
        s.write(reinterpret_cast<const char*>(recs), sizeof recs);
        s.seekg(4);
        CTransform back;
        sVUV_IndexBlock rec = recs[0];
        EXPECT_EQ(vuz_test::Catch([&] { back.ImportVUV(s, rec, 0); }).reason, ZPK_GENERAL);
        EXPECT_EQ(back.GetNumMatrices(), 0);
    }
}

TEST(TransformEntity, MoveMirrorScale)
{
    CTransform t;
    CVector v(CPoint3d(1, 0, 0), CPoint3d(1, 0, 0), 1.0);
    CZPK_ObjectList<CRealEntity> list;
    list.Add(&v, OBJLIST_KEEP);
    // A quarter turn about z followed by one about x takes (1, 0, 0) to the y axis and then to z =
    // 1. With x first the point would stay on its own axis and z would end at 0.
    t.Rotate(list, 90, 0, 90);
    EXPECT_NEAR(v.GetOrigin().z, 1.0, 1e-6);
    CVector a(CPoint3d(2, 3, 0), CPoint3d(1, 0, 0), 1.0), b(a);
    CZPK_ObjectList<CRealEntity> la, lb;
    la.Add(&a, OBJLIST_KEEP);
    lb.Add(&b, OBJLIST_KEEP);
    // RotateZ takes radians and RotateAboutVector degrees, so pi / 2 and 90 are the same turn. Two
    // copies of one vector go through both routes and are compared with each other, not with a
    // fixed result.
    t.RotateZ(la, static_cast<float>(std::acos(-1.0) / 2));
    t.RotateAboutVector(lb, CVector(CPoint3d(0, 0, 0), CPoint3d(0, 0, 1), 1.0), 90);
    EXPECT_NEAR(a.GetOrigin().x, b.GetOrigin().x, 1e-6);
    EXPECT_NEAR(a.GetOrigin().y, b.GetOrigin().y, 1e-6);
    t.MirrorAboutVector(lb, CVector(CPoint3d(0, 0, 0), CPoint3d(1, 0, 0), 1.0));
    t.MirrorX(la);
    EXPECT_NEAR(a.GetOrigin().x, b.GetOrigin().x, 1e-5);
    EXPECT_NEAR(a.GetOrigin().y, b.GetOrigin().y, 1e-5);
    // The direction is not normalised: its length of 2 times the distance 5 gives 10, where a unit
    // direction would give 5.
    t.TranslateAlongDirection(&a, CPoint3f(0, 0, 2), 5);
    EXPECT_NEAR(a.GetOrigin().z, 10.0, 1e-6);
    vuz_test::OutputCapture out;
    CZPK_ObjectList<CRealEntity> none;
    // Both calls get an empty list but just one warning is expected in total, so one of them
    // returns silently.
    t.Scale(none, 2.0f);
    t.MirrorAboutVector(none, v);
    ASSERT_EQ(out.warnings.size(), 1u);
    EXPECT_EQ(out.warnings[0], "This routine requires at least one entity");
}
