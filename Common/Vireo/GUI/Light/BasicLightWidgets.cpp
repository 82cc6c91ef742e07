#include "Vireo/GUI/Light/BasicLightWidgets.h"

#include "Vireo/GUI/Platform/WindowHandles.h"

namespace Vireo::GUI::LightWidgets {

CTextLightWidget::CTextLightWidget(bool iTransparent) : TLightWidget(mHeld)
{
    mGraphics.SetTransparent(iTransparent);
    mGraphics.SetBackgroundColor(GetSystemColor(ESystemColor::kBackground));
    mGraphics.SetTextColor(GetSystemColor(ESystemColor::kText));
}

CGraphicsLightWidget::CGraphicsLightWidget(std::unique_ptr<Graphics::I2DGraphics> iGraphics)
    : mGraphics(std::move(iGraphics))
{
    ConnectGraphics();
}

}  // namespace Vireo::GUI::LightWidgets
