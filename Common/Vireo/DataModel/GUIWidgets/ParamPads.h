#pragma once

#include "Vireo/DataModel/GUIWidgets/ParamGestures.h"
#include "Vireo/Graphics/Drawers/EmptyGraphics.h"

// An invisible pad that writes the pointer's place to two parameters. Its handler is also the base of the zoom
// selector's.
namespace Vireo::DataModel::GUIWidgets {

/// Writes the pointer's place in the pad to x (0 at the left) and y (0 at the bottom) at every move, uncaptured.
class CMouseCoordinatesMouseControl : public GUI::CMouseTarget {
public:
    CMouseCoordinatesMouseControl(GUI::IMouseTarget& ioInner, const Graphics::IConst2DSize& iSize,
                                  Controls::IParamControl& ioX, Controls::IParamControl& ioY);

    void OnMouseMove(const GUI::IMouseEvent& iEvent) override;

protected:
    const Graphics::IConst2DSize& mSize;
    Controls::IParamControl& mX;
    Controls::IParamControl& mY;
};

class CGUIParamMouseCoordinates : public GUI::CLightWidget {
public:
    CGUIParamMouseCoordinates(IParam& ioX, IParam& ioY);

    Controls::CParamControl& GetXControl() { return mX; }
    Controls::CParamControl& GetYControl() { return mY; }
    Graphics::C2DEmptyGraphics& GetGraphics() override { return mGraphics; }
    GUI::CMouseTarget& GetMouseHandler() override { return mHandler; }

private:
    Controls::CParamControl mX;
    Controls::CParamControl mY;
    Graphics::C2DEmptyGraphics mGraphics;
    CMouseCoordinatesMouseControl mHandler;
};

}  // namespace Vireo::DataModel::GUIWidgets
