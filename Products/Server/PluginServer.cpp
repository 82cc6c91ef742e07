/*
 * Builds the single server object of a DLL from its product description and answers the four COM
 * exports. The class table in that object leads to the two creation functions, which in turn ask
 * GetPluginServer for the product's details.
 */
#include "Products/Server/PluginServer.h"

#include "Vireo/Audio/Plugin/Editor/AudioPluginSkinGUI.h"
#include "VireoExt/DXPlugin/Com/Registration.h"
#include "VireoExt/DXPlugin/Com/Text.h"
#include "VireoExt/DXPlugin/Filter/DXPlug.h"
#include "VireoExt/DXPlugin/Filter/PropertyPage.h"

#include <uuids.h>

#include <new>

namespace DS = VireoExt::DXPlugin::DirectShow;
namespace DX = VireoExt::DXPlugin;

namespace Products {

namespace {

std::wstring MakeDisplayName(std::string iName)
{
    const std::string from = "Tarnwell's";
    // Ends because each pass shortens the name by two characters and the replacement does not
    // contain the text searched for.
    for (std::size_t at; (at = iName.find(from)) != std::string::npos;)
        iName.replace(at, from.size(), "Tarnwell");
    return DX::AnsiToWide(iName.c_str());
}

DS::CUnknown* CreateFilterInstance(IUnknown* iOuter, HRESULT* oResult)
{
    const CPluginServer& server = GetPluginServer();
    const DX::SDXPlugIdentity identity{&server.GetSetup(), server.GetProduct().propertyPage,
                                       DX::IsRegisteredAsDXi(server.GetTemplates())};
    std::unique_ptr<Vireo::Audio::Plugin::IPluginGUI> editor;
    // An exception must not reach the COM caller, so a failed allocation becomes a null result
    // with an error code, if the caller gave a place for one.
    try {
        editor = std::make_unique<Vireo::Audio::Plugin::CAudioPluginSkinGUI>();
    } catch (const std::bad_alloc&) {
        if (oResult)
            *oResult = E_OUTOFMEMORY;
        return nullptr;
    }
    return DX::CreateDXPlug(iOuter, oResult, server.GetProduct().createFilter(), std::move(editor),
                            &server.GetProductInfo(), 20.0, identity);
}

DS::CUnknown* CreatePropertyPageInstance(IUnknown* iOuter, HRESULT*)
{
    return new (std::nothrow) DX::CDXPlugPropPage(iOuter);
}

}  // namespace

CPluginServer::CPluginServer(const SProductDescription& iProduct)
    : mProduct(iProduct),
      mProductInfo(iProduct.name, iProduct.version, nullptr, nullptr),
      mDisplayName(MakeDisplayName(iProduct.name)),
      mPinType{&MEDIATYPE_Audio, &GUID_NULL}
{
    // The setup record and the class table point into this object's own members, so it has to stay
    // where it was built. Both pins share one media type, audio with any subtype; the second TRUE
    // or FALSE marks the output.
    mPins[0] = {const_cast<LPWSTR>(L"Input"), FALSE, FALSE, FALSE, FALSE, &CLSID_NULL, L"Output", 1, &mPinType};
    mPins[1] = {const_cast<LPWSTR>(L"Output"), FALSE, TRUE, FALSE, FALSE, &CLSID_NULL, L"Input", 1, &mPinType};
    mSetup = {&mProduct.filter, mDisplayName.c_str(), 0x200000, 2, mPins.data()};
    mTemplates[0] = {mDisplayName.c_str(), &mProduct.filter, &CreateFilterInstance, &mSetup};
    // No setup record here: a property page is not a filter.
    mTemplates[1] = {mDisplayName.c_str(), &mProduct.propertyPage, &CreatePropertyPageInstance, nullptr};
}

const CPluginServer& GetPluginServer()
{
    static const CPluginServer server(GetProductDescription());
    return server;
}

namespace {

// Forces construction during static initialisation. Both the server and the description it reads
// are function statics, so the order in which source files are initialised does not matter.
[[maybe_unused]] const CPluginServer& kServerAtLoad = GetPluginServer();

}  // namespace

}  // namespace Products

// The four entry points of the COM server, exported undecorated through each DLL's .def file.

STDAPI DllGetClassObject(REFCLSID iClassId, REFIID iId, void** oObject)
{
    return DS::GetClassObject(Products::GetPluginServer().GetTemplates(), iClassId, iId, oObject);
}

STDAPI DllCanUnloadNow()
{
    return DS::CanUnloadNow();
}

STDAPI DllRegisterServer()
{
    return DX::RegisterPlugin(Products::GetPluginServer().GetTemplates());
}

STDAPI DllUnregisterServer()
{
    return DX::UnregisterPlugin(Products::GetPluginServer().GetTemplates());
}
