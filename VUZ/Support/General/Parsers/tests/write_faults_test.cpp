// Every file the library writes for the user, through one harness of faults: a full disc, a crash
// mid-write, two runs at once and a link under the name (testing/write_faults.h). The content is
// the gear, its points and a picture: files of a real size, so a size limit cuts them mid-write.
// The debug dumps go through the same writer.
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Support/General/Parsers/PointSetParser.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"
#include "VUZ/Utils/VUZ_Image.h"
#include "testing/beside_test.h"
#include "testing/output_capture.h"
#include "testing/write_faults.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace write_faults_test {
namespace {

using VUZ::CPoint3f;
using VUZ::CPointSet;
using VUZ::CPointSetParser;
using VUZ::CTriangulation;
using VUZ::CTriangulationParser;
using VUZ::CZPK_String;

// The gear, and the gear moved 1 mm: two meshes of one size and different bytes.
struct Content {
    std::unique_ptr<CTriangulation> mesh[2];
    std::unique_ptr<CPointSet> points[2];
    CImage picture[2];

    Content()
    {
        vuz_test::OutputCapture quiet;
        for (int v = 0; v < 2; ++v) {
            mesh[v] = std::make_unique<CTriangulation>(static_cast<VUZ::CParallelLinkListHeader<CTriangulation>*>(nullptr));
            CTriangulationParser().ReadSTLFile(suite_testing::BesideTest(WRITE_FAULTS_GEAR).c_str(), mesh[v].get());
            for (int i = 0; i < mesh[v]->GetNumPts(); ++i) {
                CPoint3f& p = mesh[v]->get_Pts(i);
                p.x += static_cast<float>(v);
            }
            points[v] = std::make_unique<CPointSet>(mesh[v]->GetNumPts(), mesh[v]->get_Pts());
            // Noise does not compress: the picture stays larger than the size limit.
            picture[v].Create(128, 128, 24);
            std::mt19937 random(static_cast<unsigned>(v + 1));
            for (int y = 0; y < 128; ++y)
                for (int x = 0; x < 128; ++x)
                    picture[v].SetPixel(x, y, random() & 0xFFFFFF);
        }
    }
};

Content& Shared()
{
    static Content content;
    return content;
}

// True when the writer wrote; false only when it failed and an error was told.
template <class Write>
bool Told(Write write)
{
    vuz_test::OutputCapture out;
    const bool written = write();
    return written || out.errors.empty();
}

// For writers that tell no failure: whether write put a new file in place under path (a regular
// file, another inode or a newer one than before: inode numbers are reused at once).
template <class Write>
bool Replaced(const std::string& path, Write write)
{
    struct stat before {}, after {};
    const bool existed = lstat(path.c_str(), &before) == 0;
    write();
    const auto same = [&] {
        return after.st_ino == before.st_ino && after.st_mtim.tv_sec == before.st_mtim.tv_sec &&
               after.st_mtim.tv_nsec == before.st_mtim.tv_nsec;
    };
    return lstat(path.c_str(), &after) == 0 && S_ISREG(after.st_mode) && (!existed || !same());
}

using Points = bool (CPointSetParser::*)(const CZPK_String&, const CPointSet&, bool);

write_faults::Writer PointWriter(const char* name, const char* file, Points writer)
{
    return {name, file, [writer](const std::string& path, int v) {
                return Told([&] { return (CPointSetParser().*writer)(CZPK_String(path.c_str()), *Shared().points[v], false); });
            }};
}

TEST(WriteFaults, EveryWriterKeepsTheOldFileWholeAndTellsWhy)
{
    ASSERT_GT(Shared().mesh[0]->GetNumTris(), 1000);
    const write_faults::Writer writers[] = {
        {"binary STL", "scan_job_result.stl",
         [](const std::string& path, int v) {
             return Told([&] { return CTriangulationParser().WriteSTLFile(path.c_str(), *Shared().mesh[v], nullptr); });
         }},
        {"binary triangles", "out.tri",
         [](const std::string& path, int v) {
             return Told([&] { return CTriangulationParser().WriteBINFile(path.c_str(), *Shared().mesh[v]); });
         }},
        {"raw triangles", "out.raw",
         [](const std::string& path, int v) {
             return Told([&] { return CTriangulationParser().WriteRAWFile(path.c_str(), *Shared().mesh[v]); });
         }},
        PointWriter("DAT points", "out.dat", &CPointSetParser::WriteDATFile),
        PointWriter("ASC points", "out.asc", &CPointSetParser::WriteASCFile),
        PointWriter("BIN points", "out.bin", &CPointSetParser::WriteBINFile),
        PointWriter("ASD points", "out.asd", &CPointSetParser::WriteASDFile),
        PointWriter("CUT path", "out.cut", &CPointSetParser::WriteCUTFile),
        {"container", "prep.vuv",
         [](const std::string& path, int v) {
             return Told([&] {
                 VUZ::CWMQParser parser;
                 parser.PushEnts(Shared().mesh[v].get());
                 return parser.ExportVUV(path.c_str(), VUZ::CWMQ_Encryption_Key());
             });
         }},
        // The capture tells the error of a picture Save could not write.
        {"PNG picture", "capture-0000.png",
         [](const std::string& path, int v) { return Shared().picture[v].Save(path.c_str(), IMAGE_PNG); }},
        // The debug dumps say nothing of a failure: a new file put in place under the name tells.
        {"raw debug dump", "dump.raw",
         [](const std::string& path, int v) {
             return Replaced(path, [&] {
                 vuz_test::OutputCapture quiet;
                 Shared().mesh[v]->Debug.CoreDump_0(path.c_str());
             });
         }},
        {"string dump", "strings.txt",
         [](const std::string& path, int v) {
             return Replaced(path, [&] {
                 CZPK_String(std::string(8192, static_cast<char>('a' + v)).c_str()).WriteToFile(CZPK_String(path.c_str()), true);
             });
         }},
    };
    for (const write_faults::Writer& w : writers)
        write_faults::CheckAll(w);
}

// Every writer that tells a failure names the system's cause, the text writers too.
TEST(WriteFaults, AFullDiscIsToldWithItsCause)
{
    using Write = std::function<bool(const std::string&)>;
    const CTriangulation& gear = *Shared().mesh[0]; // made before the capture: its own capture ends on it
    const CPointSet& points = *Shared().points[0];
    const auto pointWriter = [&points](Points writer) {
        return Write([&points, writer](const std::string& path) {
            return (CPointSetParser().*writer)(CZPK_String(path.c_str()), points, false);
        });
    };
    const struct {
        const char* file;
        Write write;
    } writers[] = {
        {"out.tri", [&](const std::string& path) { return CTriangulationParser().WriteBINFile(path.c_str(), gear); }},
        {"out.stl",
         [&](const std::string& path) { return CTriangulationParser().WriteSTLFile(path.c_str(), gear, nullptr); }},
        {"out.raw", [&](const std::string& path) { return CTriangulationParser().WriteRAWFile(path.c_str(), gear); }},
        {"out.dat", pointWriter(&CPointSetParser::WriteDATFile)},
        {"out.asc", pointWriter(&CPointSetParser::WriteASCFile)},
        {"out.bin", pointWriter(&CPointSetParser::WriteBINFile)},
        {"out.asd", pointWriter(&CPointSetParser::WriteASDFile)},
        {"out.cut", pointWriter(&CPointSetParser::WriteCUTFile)},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.file);
        write_faults::Folder dir("cause");
        const std::string path = dir / w.file;
        write_faults::PutBytes(path, "old");
        const int status = write_faults::InChild([&] {
            write_faults::LimitFileSize(1000, true);
            vuz_test::OutputCapture out;
            const bool written = w.write(path);
            const bool told = out.errors.size() == 1 &&
                              out.errors[0] == "Unable to write output file " + path + ": File too large";
            if (!told)
                for (const std::string& e : out.errors)
                    std::fprintf(stderr, "told: %s\n", e.c_str());
            return written ? 1 : told ? 0 : 2;
        });
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(write_faults::ReadBytes(path), "old");
    }
}

TEST(WriteFaults, SeveralPointSetsGoIntoOneFileWrittenOnce)
{
    write_faults::Folder dir("sets");
    const std::string path = dir / "out.dat";
    vuz_test::OutputCapture out;
    CPointSet a(1.0f, 2.0f, 3.0f), b(4.0f, 5.0f, 6.0f);
    ASSERT_TRUE(CPointSetParser().WritePointFile(CZPK_String(path.c_str()), CPointSetParser::EPointFile::DAT, {&a, &b}));
    EXPECT_EQ(write_faults::ReadBytes(path), "1 2 3\n4 5 6\n");
    // Appending replaces the file with the old bytes and the new points together.
    ASSERT_TRUE(CPointSetParser().WriteDATFile(CZPK_String(path.c_str()), a, true));
    EXPECT_EQ(write_faults::ReadBytes(path), "1 2 3\n4 5 6\n1 2 3\n");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.dat"});
    EXPECT_TRUE(out.errors.empty());
}

} // namespace
} // namespace write_faults_test
