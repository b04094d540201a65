// The fixture of the extraction command tests: the command harness with the model cleared, inputs
// made selected and unlocked, the commands' results read back in creation order.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Entities/VUZ_RealEntity.h"
#include "testing/new_entities.h"

namespace extraction_test {

template <class Commands>
class ExtractionCommands : public ::testing::Test {
protected:
    using Handler = void (Commands::*)();

    // Runs the handler through its one-shot launcher as a script does; the arguments it left.
    int Run(Handler member, std::initializer_list<std::string> args = {})
    {
        h.Launch<Commands>(member, args);
        const int left = h.ArgumentsLeft();
        while (VUZ::vuz_app.ArgumentCount() > 0)
            VUZ::vuz_app.PopArgument();
        return left;
    }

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
        for (auto* p = VUZ::CParallelLinkListElement<VUZ::CRealEntity>::m_GlobalListHeader.m_pFirst; p; p = p->GetNext())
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

    command_test::CommandHarness h;
    std::set<VUZ::CRealEntity*> inputs;
};

} // namespace extraction_test
