#pragma once

#include "Vireo/DataModel/Descriptors/ObjectInfo.h"

#include <memory>

namespace Vireo::Graphics {
class I2DGraphics;
}

namespace Vireo::DataModel::Objects {

/// The name of an action is the caption that menus show.
class IConstActionInfo : public virtual IConstObjectInfo {
public:
    /// The action's picture, or null.
    virtual Graphics::I2DGraphics* GetGraphics() const = 0;
};

class IActionInfo : public IConstActionInfo, public virtual IObjectInfo {
public:
    /// Does not notify. A std::unique_ptr converts; the shared form carries its deleter with it, which lets the data
    /// model own a picture without knowing the graphics module.
    virtual void SetGraphics(std::shared_ptr<Graphics::I2DGraphics> iGraphics) = 0;
};

class CActionInfo : public CObjectInfo, public IActionInfo {
public:
    using CObjectInfo::CObjectInfo;

    Graphics::I2DGraphics* GetGraphics() const override { return mGraphics.get(); }
    void SetGraphics(std::shared_ptr<Graphics::I2DGraphics> iGraphics) override { mGraphics = std::move(iGraphics); }

private:
    std::shared_ptr<Graphics::I2DGraphics> mGraphics;
};

}  // namespace Vireo::DataModel::Objects
