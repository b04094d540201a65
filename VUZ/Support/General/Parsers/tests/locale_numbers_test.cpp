// The readers and writers of text numbers under a host that adopts a user's locale with a decimal
// comma (de_DE, fr_FR, set as such a host sets them, for C and C++ alike): every file keeps the
// point, and every file reads back as it was written. The locales are compiled into a folder of
// the test's own where the system has none.
#include "VUZ/Support/General/Parsers/IgesParser.h"
#include "VUZ/Support/General/Parsers/PointSetParser.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "VUZ/Support/General/Parsers/tests/plain_files_support.h"

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Structures/PointSet/VUZ_PointSet_Section.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale>
#include <memory>
#include <regex>
#include <string>
#include <unistd.h>

namespace locale_numbers_test {
namespace {

using namespace VUZ;
using plain_test::Scratch;

// The locale set for the whole process, C and C++, as a host that adopts the user's locale sets
// it; false where it cannot be had. Back to the classic locale when the scope ends.
class HostLocale {
public:
    explicit HostLocale(const std::string& name)
    {
        m_set = std::setlocale(LC_ALL, name.c_str()) != nullptr;
        if (!m_set) {
            // Compiled once into a folder of the tests' own (localedef, from the system's sources).
            const std::string dir = "/tmp/vuz_locales_" + std::to_string(::getuid());
            const std::string base = name.substr(0, name.find('.'));
            const std::string command = "mkdir -p " + dir + " && { [ -d " + dir + "/" + name + " ] || localedef -i " +
                                        base + " -f UTF-8 " + dir + "/" + name + " >/dev/null 2>&1; }";
            if (std::system(command.c_str()) == 0) {
                ::setenv("LOCPATH", dir.c_str(), 1);
                m_set = std::setlocale(LC_ALL, name.c_str()) != nullptr;
            }
        }
        if (m_set)
            std::locale::global(std::locale(name.c_str()));
    }
    ~HostLocale()
    {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
    HostLocale(const HostLocale&) = delete;
    HostLocale& operator=(const HostLocale&) = delete;
    bool Set() const { return m_set; }

private:
    bool m_set = false;
};

// A number written with a decimal comma (or a thousands mark) somewhere in the text.
bool HasCommaNumber(const std::string& text)
{
    static const std::regex comma("[0-9],[0-9]{2}|[0-9]\\.[0-9]{3}\\.[0-9]");
    return std::regex_search(text, comma);
}

class LocaleNumbers : public ::testing::TestWithParam<const char*> {};

TEST_P(LocaleNumbers, FilesKeepThePointUnderTheHostsLocale)
{
    const HostLocale host(GetParam());
    if (!host.Set())
        GTEST_SKIP() << GetParam() << " is not to be had on this machine";
    // The host's own printf now writes a comma: the point below is the library's doing.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 2.5);
    ASSERT_STREQ(probe, "2,5");
    Scratch dir;
    vuz_test::OutputCapture out;

    // Point files: the writers' text, and each read back to the same values.
    CPointSet points(2, 1, PTS_DATA_PTS | PTS_DATA_VEL);
    points.GetSection(0).set_Pts(0, CPoint3f(-2.6204f, 12345.5f, 0.125f));
    points.GetSection(0).set_Pts(1, CPoint3f(1.5f, -0.75f, 3.25f));
    points.GetSection(0).set_Vel(0, 20.5);
    points.GetSection(0).set_Vel(1, 2.25);
    CPointSetParser pp;
    using Write = bool (CPointSetParser::*)(const CZPK_String&, const CPointSet&, bool);
    using Read = bool (CPointSetParser::*)(const CZPK_String&, CPointSet*);
    const struct {
        const char* name;
        Write write;
        Read read;
    } kinds[] = {
        {"p.dat", &CPointSetParser::WriteDATFile, &CPointSetParser::ReadDATFile},
        {"p.asd", &CPointSetParser::WriteASDFile, &CPointSetParser::ReadASDFile},
        {"p.asc", &CPointSetParser::WriteASCFile, &CPointSetParser::ReadASCFile},
        {"p.cut", &CPointSetParser::WriteCUTFile, &CPointSetParser::ReadCUTFile},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        const std::string path = dir.File(k.name);
        ASSERT_TRUE((pp.*k.write)(CZPK_String(path.c_str()), points, false));
        const std::string text = Scratch::Read(path);
        EXPECT_NE(text.find("-2.6204"), std::string::npos) << text;
        EXPECT_FALSE(HasCommaNumber(text)) << text;
        CPointSet back(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
        ASSERT_TRUE((pp.*k.read)(CZPK_String(path.c_str()), &back));
        ASSERT_EQ(back.GetNumPts(), 2);
        EXPECT_EQ(back.GetSection(0).get_Pts(0), points.GetSection(0).get_Pts(0));
        EXPECT_EQ(back.GetSection(0).get_Pts(1), points.GetSection(0).get_Pts(1));
    }

    // A mesh as RAW text and a text STL: the numbers of either read with their fractions.
    CTriangulation mesh(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    plain_test::Fill(mesh, {CPoint3f(0.5f, 0, 0), CPoint3f(1.25f, 0, 0), CPoint3f(0, 2.75f, -0.5f)}, {0, 1, 2});
    CTriangulationParser tp;
    ASSERT_TRUE(tp.WriteRAWFile(dir.File("m.raw").c_str(), mesh));
    EXPECT_FALSE(HasCommaNumber(Scratch::Read(dir.File("m.raw"))));
    const std::string stl = dir.Write("m.stl",
                                      "solid m\nfacet normal 0 0 1\nouter loop\nvertex 0.5 0 0\nvertex 1.25 0 0\n"
                                      "vertex 0 2.75 -0.5\nendloop\nendfacet\nendsolid m\n");
    for (const std::string& path : {dir.File("m.raw"), stl}) {
        SCOPED_TRACE(path);
        CTriangulation back(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
        ASSERT_TRUE(path.back() == 'w' ? tp.ReadRAWFile(path.c_str(), &back) : tp.ReadSTLFile(path.c_str(), &back));
        ASSERT_EQ(back.GetNumTris(), 1);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(*back.get_Tris(0).get_pt(k), mesh.get_Pts(k));
    }

    // An IGES curve: knots and control points with their points, read back whole.
    CZPK_ObjectList<CNURBS_Curve> curves{1};
    CZPK_ObjectList<CNURBS_Surface> surfaces{1};
    CNURBS_Curve* c = curves.New();
    c->SetNonRational(true);
    c->CheckSpace(3, 3);
    const double knots[6] = {0, 0, 0, 1, 1, 1};
    for (int i = 0; i < 6; ++i)
        c->set_Knots(i, knots[i]);
    for (int i = 0; i < 3; ++i)
        c->set_CtrlPts(i, CCtrlPoint(0.5 * i, -2.6204, 0.25, 1.0));
    CIgesParser ip;
    ASSERT_TRUE(ip.ExportIGS(dir.File("c.igs").c_str(), surfaces, curves));
    const std::string igs = Scratch::Read(dir.File("c.igs"));
    EXPECT_NE(igs.find("-2.620"), std::string::npos) << igs;
    EXPECT_EQ(igs.find("-2,6204"), std::string::npos) << igs;
    CIgesParser reader;
    ASSERT_TRUE(reader.ImportIGS(dir.File("c.igs").c_str()));
    ASSERT_EQ(reader.GetCountImportCrv(), 1);
    std::unique_ptr<CNURBS_Curve> read(reader.PopCrv());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(static_cast<float>(read->get_CtrlPts(i).get_x()), 0.5f * i);
        EXPECT_FLOAT_EQ(static_cast<float>(read->get_CtrlPts(i).get_y()), -2.6204f);
    }
}

INSTANTIATE_TEST_SUITE_P(CommaLocales, LocaleNumbers, ::testing::Values("de_DE.UTF-8", "fr_FR.UTF-8"));

} // namespace
} // namespace locale_numbers_test
