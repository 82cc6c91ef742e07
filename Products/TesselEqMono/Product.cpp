/*
 * Describes the mono DLL to the shared server code, including the function that creates its
 * filter.
 */
#include "PluginsFilters/TesselEQ.h"
#include "Products/Server/PluginServer.h"

namespace Products {

namespace {

std::unique_ptr<Vireo::Audio::DSP::IFilter> CreateFilter()
{
    return std::make_unique<PluginsFilters::CTesselEQ>();
}

}  // namespace

// {08A76305-7A61-4A79-93DA-274BBA589512} and {9AA4B8B9-2654-4B3B-8DFF-A034698FBC6B}.
const SProductDescription& GetProductDescription()
{
    // A function static, so it is ready whenever the server asks during loading. The version here
    // goes into the server's product info; the filter itself reports kVersion.
    static const SProductDescription product = {
        "Tarnwell's Tessel EQ (Mono)",
        "4.11",
        {0x08a76305, 0x7a61, 0x4a79, {0x93, 0xda, 0x27, 0x4b, 0xba, 0x58, 0x95, 0x12}},
        {0x9aa4b8b9, 0x2654, 0x4b3b, {0x8d, 0xff, 0xa0, 0x34, 0x69, 0x8f, 0xbc, 0x6b}},
        &CreateFilter};
    return product;
}

}  // namespace Products
