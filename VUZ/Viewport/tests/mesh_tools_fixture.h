// The application in its 800 x 400 window for the control-mesh and triangle tools; every entity
// the tools leave behind goes with the fixture.
#pragma once

#include <vector>

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Viewport/tests/input_fixture.h"
#include "VUZ/Viewport/tests/tool_test_helpers.h"
#include "platform/win/win_thread.h"

namespace mesh_tools_test {

using namespace VUZ;
using input_test::AtPixel;

using tool_test::Listed;
using tool_test::PressAt;

struct ToolFixture : input_test::Fixture {
    ~ToolFixture()
    {
        COperation::DestroyCurrent();
        detail::EntityAccessGuard guard;
        for (CPointSet* p : Listed<CPointSet>())
            delete p;
        for (CNURBS_Curve* c : Listed<CNURBS_Curve>())
            delete c;
        for (CNURBS_Surface* s : Listed<CNURBS_Surface>())
            delete s;
        for (CTriangulation* t : Listed<CTriangulation>())
            delete t;
    }
    std::string Last() const { return app.Line(app.Lines() - 1); }
    // A right press and release as the user makes them; returns once the completion has run.
    void RightClick(int x, int y)
    {
        Post(platform::win::WM_RBUTTONDOWN, x, y, platform::win::MK_RBUTTON);
        tool_test::WaitForCompletions();
        Post(platform::win::WM_RBUTTONUP, x, y);
    }
};

} // namespace mesh_tools_test
