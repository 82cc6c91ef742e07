/*
 * Draws a wireframe surface and a grid in a real OpenGL viewer and checks that neither leaves its
 * polygon mode behind for what is drawn next. A probe object, added as the last child, reads the
 * mode during the same paint, and the test pumps messages until that has happened.
 */
#include "Tests/Support/GUI/Desktop.h"
#include "Tests/Support/ModelFixtures.h"
#include "Vireo/DataModel/GUIWidgets/Plots/Plots3D.h"
#include "Vireo/GUI/OpenGL/GUI3DObjectViewer.h"
#include "Vireo/Math/Functions.h"

#include <windows.h>

#include <GL/gl.h>

namespace Vireo::Testing {
namespace {

using namespace DataModel::GUIWidgets;
using GUI::OpenGL::C3DCompositeObject;
using GUI::OpenGL::C3DObjectBase;

/// Notes the polygon mode that the objects drawn before it left behind.
class CModeProbe : public C3DObjectBase {
public:
    // OpenGL returns two values for this query, the front and the back mode. The zeros are not
    // GL_FILL, so an unfilled array cannot pass.
    GLint mModes[2] = {};
    int mDraws = 0;

protected:
    void DrawObject() override
    {
        glGetIntegerv(GL_POLYGON_MODE, mModes);
        ++mDraws;
    }
};

class CPlane final : public Math::TFunctionObject<CPlane, Math::IBinaryFunction> {
public:
    static constexpr const char* kClassId = "plane";

    // The mean of two inputs from -1 to 1 stays in that range, for example (1 + 0) / 2 = 0.5.
    float Evaluate(float iX, float iY) const override { return (iX + iY) / 2; }
    bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(Serialization::IReadDataStream&) override { return true; }
};

TEST(Plot3D, ObjectsDrawInTheViewerAndLeaveItsPolygonModeAlone)
{
    CCaptureSurface surface;
    const CPlane plane;
    surface.SetValue(plane);
    const CParamInfo axis = MakeParamInfo({.min = -1, .max = 1});

    CHostWindow host;
    GUI::OpenGL::CGUI3DObjectViewer view(std::make_unique<C3DCompositeObject>());
    auto colorSurface = std::make_unique<C3DColorSurface>(surface);
    // Wireframe needs a mode other than OpenGL's initial GL_FILL, so a missing restore would show
    // up in the probe.
    colorSurface->SetDrawStyle(static_cast<int>(E3DDrawStyle::kWireframe));
    auto grid = std::make_unique<C3DGrid>(axis, axis, axis);
    // An extreme zoom and offset: the grid still has to finish drawing, or the probe behind it is
    // never reached.
    grid->GetAxis(0).SetZoom(1e30f);
    grid->GetAxis(0).SetOffset(1e6f);
    auto probe = std::make_unique<CModeProbe>();
    // Taken before the pointer is moved into the root, which then owns the probe.
    CModeProbe& probed = *probe;
    view.GetRoot().AddChild(std::move(colorSurface));
    view.GetRoot().AddChild(std::move(grid));
    view.GetRoot().AddChild(std::move(probe));
    view.SetSize({100, 100});
    ASSERT_TRUE(view.Create(host.GetWidget()));
    PumpUntil([&] { return probed.mDraws > 0; });
    ASSERT_GT(probed.mDraws, 0);
    EXPECT_EQ(probed.mModes[0], GL_FILL);
    EXPECT_EQ(probed.mModes[1], GL_FILL);
}

}  // namespace
}  // namespace Vireo::Testing
