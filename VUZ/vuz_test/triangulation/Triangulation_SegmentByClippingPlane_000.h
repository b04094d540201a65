// A torus about the z axis clipped four times into two unnamed results: inside the closed circle
// "Cutter" along its centre line, behind the planes y = 0 and x = 0, and inside a cylinder of
// radius 10. The results are emptied between passes; a pass that separates nothing leaves them
// empty.
#pragma once

#include "VUZ/Entities/Triangulation/Segment/Triangulation_Segment.h"
#include "VUZ/vuz_test/triangulation/Triangulation_ShapeInputs.h"

void CTriangulation_tests::SegmentByClippingPlane_000()
{
    using namespace triangulation_test;
    using Segment = VUZ::CTriangulation_Segment;
    ModelEntity<CPointSet> cutter;
    cutter->SetName("Cutter");
    const double r = std::sqrt(100.0);
    for (double t = 0.0; t <= 2.0 * kPi; t += 0.1)
        cutter->Modify.AddPoint(static_cast<float>(r * std::cos(t)), static_cast<float>(r * std::sin(t)), 0.0f, false);
    ModelEntity<CTriangulation> torus;
    torus->Create.Torus(CPoint3f(), CPoint3f(0, 0, 1), 10.0f, 2.0f, 0.2f);
    torus->SetName("Original Triangulation");
    ModelEntity<CTriangulation> first;
    ModelEntity<CTriangulation> second;
    const CPoint3f a, b(1, 0, 0), c(0, 1, 0);
    struct sPass {
        Segment::EClippingType type;
        float size;
        const char* first;
        const char* second;
    };
    static const sPass passes[] = {
        {Segment::EClippingType(3), 0.0f, refs::kClipCutterFirst, refs::kClipCutterSecond},
        {Segment::EClippingType(0), 0.0f, refs::kClipPlaneYFirst, refs::kClipPlaneYSecond},
        {Segment::EClippingType(1), 0.0f, refs::kClipPlaneXFirst, refs::kClipPlaneXSecond},
        {Segment::EClippingType(2), 10.0f, refs::kClipCylinderFirst, refs::kClipCylinderSecond},
    };
    for (const sPass& pass : passes) {
        if (&pass != passes) {
            first->Reset();
            second->Reset();
        }
        torus->Segment.ByClipping(pass.type, a, b, c, pass.size, cutter.Get(), first.Get(), second.Get());
        const int line = __LINE__;
        Check(first, pass.first, "SegmentByClippingPlane_000", line);
        Check(second, pass.second, "SegmentByClippingPlane_000", line);
    }
}
