#pragma once

#include "Vireo/Audio/DSP/Filter.h"
#include "Vireo/DataModel/Descriptors/ProductInfo.h"
#include "VireoExt/DXPlugin/DirectShow/ClassFactory.h"

#include <array>
#include <memory>
#include <string>

namespace Products {

/// What makes one DLL of the plug-in: its names, its classes and its filter.
struct SProductDescription {
    const char* name;
    const char* version;
    CLSID filter;
    CLSID propertyPage;
    std::unique_ptr<Vireo::Audio::DSP::IFilter> (*createFilter)();
};

/// The COM server of one DLL: the product info, the filter's setup record and the table of its two classes, built
/// once when the DLL loads.
class CPluginServer {
public:
    explicit CPluginServer(const SProductDescription& iProduct);

    std::span<const VireoExt::DXPlugin::DirectShow::SFactoryTemplate> GetTemplates() const { return mTemplates; }
    const Vireo::DataModel::Objects::CProductInfo& GetProductInfo() const { return mProductInfo; }
    const SProductDescription& GetProduct() const { return mProduct; }
    const VireoExt::DXPlugin::DirectShow::SFilterSetup& GetSetup() const { return mSetup; }

private:
    SProductDescription mProduct;
    Vireo::DataModel::Objects::CProductInfo mProductInfo;
    /// The product name with "Tarnwell's" as "Tarnwell", as the registry and the filter mapper show it.
    std::wstring mDisplayName;
    REGPINTYPES mPinType;
    std::array<REGFILTERPINS, 2> mPins;
    VireoExt::DXPlugin::DirectShow::SFilterSetup mSetup;
    std::array<VireoExt::DXPlugin::DirectShow::SFactoryTemplate, 2> mTemplates;
};

/// What the DLL that this is linked into is; each DLL defines it.
const SProductDescription& GetProductDescription();

/// The server of that DLL, built while the DLL loads, before any export is called.
const CPluginServer& GetPluginServer();

}  // namespace Products
