// The fixture of the extraction command tests: the command harness with the model cleared, inputs
// made selected and unlocked, the commands' results read back in creation order.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "testing/new_entities.h"

namespace extraction_test {

inline std::vector<VUZ::CPoint3f> PointsOf(const VUZ::CPointSet& ps)
{
    std::vector<VUZ::CPoint3f> out;
    for (int g = 0; g < ps.GetNumPts(); ++g)
        out.push_back(ps.get_Pts(g));
    return out;
}

// A point set outside the model, for the operation's own result.
inline VUZ::CPointSet Working()
{
    return VUZ::CPointSet(static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr));
}

template <class Commands>
class ExtractionCommands : public ::testing::Test {
protected:
    using Handler = void (Commands::*)();

    // Runs the handler through its one-shot launcher as a script does; the arguments it left.
    int Run(Handler member, const std::vector<std::string>& args = {}) { return h.LaunchScripted(member, args); }

    template <class T>
    T* Input(T* e)
    {
        e->SetSelected(true);
        e->Unlock();
        inputs.insert(e);
        return e;
    }

    // The entities of kind T that the commands made, in creation order.
    template <class T>
    std::vector<T*> Results() const
    {
        std::vector<T*> r;
        for (auto* p = VUZ::CParallelLinkListElement<VUZ::CRealEntity>::m_GlobalListHeader.m_pFirst; p;
             p = p->GetNext())
            if (T* e = dynamic_cast<T*>(p->GetPtr()); e && !inputs.count(p->GetPtr()))
                r.push_back(e);
        return r;
    }
    std::size_t Made() const { return vuz_test::AllEntities().size() - inputs.size(); }
    // No result may stay locked by its maker once the command is over.
    void ExpectAllReleased() const
    {
        for (VUZ::CRealEntity* e : Results<VUZ::CRealEntity>())
            EXPECT_FALSE(shell_test::HeldByCreator(e)) << e->GetName().GetString();
    }

    // Every result drawn at this size and type (-1: not checked).
    static void ExpectLook(const std::vector<VUZ::CRealEntity*>& made, int size, int type)
    {
        for (VUZ::CRealEntity* e : made) {
            if (size >= 0) {
                EXPECT_EQ(e->GetRenderSize(), size);
            }
            if (type >= 0) {
                EXPECT_EQ(e->GetRenderType(), type);
            }
        }
    }
    // The i-th point-set result holds what the operation itself gives for the i-th source.
    template <class Source, class Reference>
    void ExpectPointsAsOperation(std::initializer_list<Source*> sources, const Reference& reference) const
    {
        std::size_t i = 0;
        for (Source* source : sources) {
            VUZ::CPointSet expected = Working();
            reference(*source, expected);
            EXPECT_GT(expected.GetNumPts(), 0);
            EXPECT_EQ(PointsOf(*Results<VUZ::CPointSet>()[i++]), PointsOf(expected));
        }
    }

    // One row of an extraction table: the handler, what it is given, the kind of its results, how
    // they are drawn (-1: as made) and, for point sets, the operation that gives each result.
    enum EResults { PointSets, Vectors, LineSets, Triangulations };
    template <class Source>
    struct sExtractionRow {
        const char* name;
        Handler member;
        std::vector<std::string> args;
        EResults kind;
        int size, type;
        std::function<void(Source&, VUZ::CPointSet&)> reference;
    };

    // The row on the sources: no error, the arguments it leaves, one result of its kind per
    // source (no line set or triangulation empty), drawn as the row says, each the operation's own
    // result, none left locked.
    template <class Source>
    void ExpectOneResultEach(const sExtractionRow<Source>& row, std::initializer_list<Source*> sources, int left)
    {
        h.ClearOutput();
        EXPECT_EQ(Run(row.member, row.args), left);
        EXPECT_TRUE(h.Errors().empty()) << (h.Errors().empty() ? "" : h.Errors()[0]);
        EXPECT_EQ(Made(), sources.size());
        ExpectAllReleased();
        std::vector<VUZ::CRealEntity*> made;
        if (row.kind == PointSets)
            for (VUZ::CPointSet* p : Results<VUZ::CPointSet>())
                made.push_back(p);
        if (row.kind == Vectors)
            for (VUZ::CVector* p : Results<VUZ::CVector>())
                made.push_back(p);
        if (row.kind == LineSets)
            for (VUZ::CLineSet* p : Results<VUZ::CLineSet>()) {
                EXPECT_GT(p->GetNumLines(), 0);
                made.push_back(p);
            }
        if (row.kind == Triangulations)
            for (VUZ::CTriangulation* p : Results<VUZ::CTriangulation>()) {
                EXPECT_GT(p->GetNumTris(), 0);
                made.push_back(p);
            }
        ASSERT_EQ(made.size(), sources.size());
        ExpectLook(made, row.size, row.type);
        if (row.reference)
            ExpectPointsAsOperation(sources, row.reference);
    }

    command_test::CommandHarness h;
    std::set<VUZ::CRealEntity*> inputs;
};

} // namespace extraction_test
