/*
 * Describes the stereo DLL to the shared server code, with a filter that works on two channels.
 */
#include "PluginsFilters/TesselEQStereo.h"
#include "Products/Server/PluginServer.h"

namespace Products {

namespace {

std::unique_ptr<Vireo::Audio::DSP::IFilter> CreateFilter()
{
    return std::make_unique<PluginsFilters::CTesselEQStereo>();
}

}  // namespace

// {EDC8296E-ED88-4F37-95F7-BF2F5F6A9615} and {A6FDD759-D468-44D6-BA6F-5616C36D75F1}.
const SProductDescription& GetProductDescription()
{
    // Both class identifiers differ from the mono product's, so the two can be registered side by
    // side without one replacing the other.
    static const SProductDescription product = {
        "Tarnwell's Tessel EQ (Stereo)",
        "4.11",
        {0xedc8296e, 0xed88, 0x4f37, {0x95, 0xf7, 0xbf, 0x2f, 0x5f, 0x6a, 0x96, 0x15}},
        {0xa6fdd759, 0xd468, 0x44d6, {0xba, 0x6f, 0x56, 0x16, 0xc3, 0x6d, 0x75, 0xf1}},
        &CreateFilter};
    return product;
}

}  // namespace Products
