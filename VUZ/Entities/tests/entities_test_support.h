// Helpers shared by the entity tests: exception capture, output capture, list membership and the
// layers the application sets up at start.
#pragma once

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Entities/VUZ_Layer.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace entities_test {

using vuz_test::Catch;
using vuz_test::OutputCapture;
using vuz_test::Thrown;

// Whether the object is in the class list of level T.
template <class T>
bool InList(const T* object)
{
    for (auto* p = VUZ::CParallelLinkListElement<T>::m_GlobalListHeader.m_pFirst; p; p = p->GetNext())
        if (p->GetPtr() == object)
            return true;
    return false;
}

template <class T>
int ListCount()
{
    return VUZ::CParallelLinkListElement<T>::m_GlobalListHeader.m_count;
}

// A text expected at a position of the shown texts.
struct sShownAt {
    std::size_t at;
    const char* text;
};

// How many texts were shown and the texts at the given positions; a wrong count stops the check.
inline void ExpectShown(const std::vector<std::string>& shown, std::size_t count, std::initializer_list<sShownAt> lines)
{
    ASSERT_EQ(shown.size(), count);
    for (const sShownAt& line : lines)
        EXPECT_EQ(shown[line.at], line.text) << "text " << line.at;
}

inline std::string Str(const VUZ::CZPK_String& s)
{
    return s.Length() ? std::string(s.GetBuffer(), s.Length()) : std::string();
}

// The layers the application makes at start: the invisible "recycler" (maximum 10) as the recycle
// layer, then a new current layer. Both go at the end, with whatever is still on them.
class RecycleLayerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        recycler = new VUZ::CLayer();
        recycler->SetName("recycler");
        recycler->SetVisible(false);
        recycler->SetRecycleLayer();
        recycler->SetMaxEntityCount(10);
        current = new VUZ::CLayer();
        current->SetCurrentLayer();
        recycler->Unlock();
        current->Unlock();
    }
    void TearDown() override
    {
        for (VUZ::CLayer* layer : {current, recycler}) {
            VUZ::CZPK_Array<VUZ::CEntity*> left = layer->GetEntities();
            for (int i = 0; i < left.Count(); ++i)
                delete left[i];
            delete layer;
        }
        EXPECT_EQ(VUZ::CLayer::GetCurrentLayer(), nullptr);
        EXPECT_EQ(VUZ::CLayer::GetRecycleLayer(), nullptr);
    }

    VUZ::CLayer* recycler = nullptr;
    VUZ::CLayer* current = nullptr;
};

} // namespace entities_test
