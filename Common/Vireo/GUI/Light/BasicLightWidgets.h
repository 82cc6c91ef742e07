#pragma once

#include "Vireo/DataModel/CaptureText.h"
#include "Vireo/GUI/Light/LightWidget.h"
#include "Vireo/Graphics/GDI/Drawers/ImageGraphics.h"
#include "Vireo/Graphics/GDI/Drawers/TextDrawer.h"

// Light widgets that only show something. Their look is set through GetGraphics.
namespace Vireo::GUI::LightWidgets {

/// A label that starts empty, in the system's window colours, and takes the size of its text.
class CTextLightWidget : private Core::THolder<DataModel::CCaptureText>, public TLightWidget<Graphics::CTextDrawer> {
public:
    explicit CTextLightWidget(bool iTransparent);

    DataModel::CCaptureText& GetText() { return mHeld; }
};

using CBitmapLightWidget = TLightWidget<Graphics::CImageGraphics>;

class CGraphicsLightWidget : public CLightWidget {
public:
    explicit CGraphicsLightWidget(std::unique_ptr<Graphics::I2DGraphics> iGraphics);
    ~CGraphicsLightWidget() override { DisconnectGraphics(); }

    Graphics::I2DGraphics& GetGraphics() override { return *mGraphics; }

private:
    const std::unique_ptr<Graphics::I2DGraphics> mGraphics;
};

}  // namespace Vireo::GUI::LightWidgets
