// Transform readers given hostile input: an object refused part-way, and text files whose blocks
// would cost far more memory than the file.
#include "VUZ/Entities/Transform/Transform.h"
#include "testing/allocation_meter.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

using namespace VUZ;

namespace {

// A null header puts the transform on no transform list, so the test alone holds the pointer and
// has to delete it.
CTransform* Detached() { return new CTransform(static_cast<CParallelLinkListHeader<CTransform>*>(nullptr)); }

void PutRecord(std::ostream& s, uint32_t code, uint32_t kind, uint32_t offset)
{
    const uint32_t r[3] = {code, kind, offset};
    s.write(reinterpret_cast<const char*>(r), 12);
}

} // namespace

TEST(TransformHostileInput, RefusedObjectLeavesTheTransformWhole)
{
    // A whole object (records, name, render settings, meta data) and then one bad block, either a
    // meta-data block whose size runs past the stream or a second, truncated records block.
    for (const bool badRecords : {false, true}) {
        SCOPED_TRACE(badRecords);
        std::unique_ptr<CTransform> src(Detached());
        src->AddTraMatrix(1, 2, 3);
        src->AddScaMatrix(2, 2, 2);
        src->SetName(CZPK_String("written"));
        src->SetRenderSize(6.0f);
        src->SetMetaData("new meta", 8);
        std::stringstream s;
        CZPK_Array<sVUV_IndexBlock> index;
        src->ExportVUV(s, &index, 0);
        // The bad block will start here; its record below points to this offset.
        const uint32_t bad = static_cast<uint32_t>(s.tellp());
        // Written as the block's size, it claims about 2 GB, while little more than the records
        // follows in the stream.
        const uint32_t huge = 0x7FFFFFF0u;
        s.write(reinterpret_cast<const char*>(&huge), 4);
        const std::streamoff at = s.tellp();
        // The last record is left out, so that the bad one can be put in before a new final
        // record. The importer therefore meets the sound blocks first, and would show it if it
        // changed the object while reading.
        for (int i = 0; i + 1 < index.Count(); ++i)
            PutRecord(s, index[i].code, index[i].kind, index[i].offset);
        PutRecord(s, badRecords ? 0x20000010u : 0u, badRecords ? 0x20000014u : VUV_BLOCK_METADATA, bad);
        PutRecord(s, 0x20000011u, 0, 0);

        // Each value differs from the one in src, so anything taken over from the stream is
        // noticed.
        std::unique_ptr<CTransform> back(Detached());
        back->AddTraMatrix(7, 8, 9);
        back->SetName(CZPK_String("kept"));
        back->SetRenderSize(2.0f);
        back->SetMetaData("old", 3);
        s.seekg(at);
        sVUV_IndexBlock rec = index[0];
        EXPECT_EQ(vuz_test::Catch([&] { back->ImportVUV(s, rec, 0); }).reason, ZPK_GENERAL);
        // src was written with two matrices, so a count other than one means that records were
        // replaced or added. The 9 is the z shift of the matrix that was here before.
        ASSERT_EQ(back->GetNumMatrices(), 1);
        EXPECT_EQ(back->GetRecord(0).m_Matrix.m[3][2], 9.0);
        EXPECT_STREQ(back->GetName().GetString(), "kept");
        EXPECT_EQ(back->GetRenderSize(), 2);
        ASSERT_EQ(back->GetMetaDataSize(), 3);
        EXPECT_EQ(std::memcmp(back->GetMetaData(), "old", 3), 0);
    }
}

TEST(TransformHostileInput, TraFileCostsAtMostAFewTimesItsSize)
{
    vuz_test::OutputCapture quiet;
    CTransform reader(static_cast<CParallelLinkListHeader<CTransform>*>(nullptr));
    struct Case {
        const char* what;
        std::string block;
        int made;
    };
    const Case cases[] = {
        {"empty blocks", "CTransformStart\nCTransformEnd\n", 0},
        {"one short matrix each", "CTransformStart\n1 0\n0 1\n0 0\n0 0\nCTransformEnd\n", 2000},
    };
    const std::string path = testing::TempDir() + "hostile_blocks.tra";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text;
        for (int i = 0; i < 2000; ++i)
            text += c.block;
        {
            // The inner scope closes the file, so the text is fully written before the reader
            // opens it.
            std::ofstream f(path, std::ios::binary);
            f << text;
        }
        CZPK_Array<CTransform*> read;
        const long long before = vuz_test::HeapInUse();
        reader.ReadFromTraFile(path.c_str(), &read);
        // Measured while read still holds the transforms, so it counts what they keep and not what
        // the reader has already given back.
        const long long held = vuz_test::HeapInUse() - before;
        EXPECT_EQ(read.Count(), c.made);
        // Each transform read holds its one record, not room for a hundred.
        EXPECT_LT(held, 40 * static_cast<long long>(text.size()));
        for (int i = 0; i < read.Count(); ++i)
            delete read[i];
    }
    std::remove(path.c_str());
}
