// An entity of a test or a benchmark that moves, measures, draws and stores nothing: the real
// entity's abstract members answered with nothing, over any of the entity classes' bases.
#pragma once

#include "VUZ/Entities/VUZ_RealEntity.h"

#include <iosfwd>

namespace vuz_test {

template <class Base>
struct Inert : Base {
    using Base::Base;
    void Transform(const VUZ::CMatrix4&) override {}
    VUZ::CPoint3f GetCenMass() override { return {}; }
    VUZ::CPoint3f GetMin() override { return {}; }
    VUZ::CPoint3f GetMax() override { return {}; }
    void Render() override {}
    void RenderMoving() override {}
    void ImportVUV(std::istream&, VUZ::sVUV_IndexBlock&, int) override {}
    void ExportVUV(std::ostream&, VUZ::CZPK_Array<VUZ::sVUV_IndexBlock>*, int) override {}
};

} // namespace vuz_test
