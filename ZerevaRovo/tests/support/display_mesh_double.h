// Test double of the display side's mesh: meta data of kind eMeshNetData that is also the
// core's IShapeMesh, holding a vertex array and a changed flag. Counts its frees so that tests
// can see the element dispose of it exactly once.
#pragma once

#include "ZerevaRovo/MetaData.h"

#include <vector>

namespace zr_test {

class DisplayMeshDouble : public RuraraZuvoda::Framework::IMetaData,
                          public RuraraZuvoda::Dovezuze::TokenInterface::IShapeMesh {
public:
    explicit DisplayMeshDouble(std::vector<VUZ::CPoint3f> vertices, int* frees = nullptr)
        : IMetaData(RuraraZuvoda::Framework::eMetaDataType::eMeshNetData), Vertices(std::move(vertices)), m_frees(frees)
    {}
    ~DisplayMeshDouble() override
    {
        if (m_frees)
            ++*m_frees;
    }
    void Dispose() override { delete this; }

    void ReadVertices(VUZ::CPoint3f* out) override
    {
        for (std::size_t i = 0; i < Vertices.size(); ++i)
            out[i] = Vertices[i];
    }
    void SetBaseVertices(RuraraZuvoda::Framework::PointArray<VUZ::CPoint3f>* base) override
    {
        BaseCount = base ? base->count : -1;
    }
    void WriteVertices(VUZ::CPoint3f* in, bool, bool) override
    {
        for (std::size_t i = 0; i < Vertices.size(); ++i)
            Vertices[i] = in[i];
    }
    bool IsChanged() const override { return Changed; }
    void SetChanged(bool changed) override { Changed = changed; }
    void ReservedOperation() override {}

    std::vector<VUZ::CPoint3f> Vertices;
    bool Changed = false;
    int32_t BaseCount = -1;

private:
    int* m_frees;
};

} // namespace zr_test
