/*
 * Builds the tree of layout cells that places a skin's elements. Opening a column, row, stack,
 * cell or table makes a group cell, attaches it to the context's current parent and makes it the
 * parent in turn, so that what is opened next goes inside it. A widget's cell takes the same path
 * through CreateWidgetLayoutCell, while a table row makes no cell and adds a row to the context's
 * current table. An element with an id also publishes its layout properties, bound to the cell, so
 * that they can change while the skin shows.
 */
#include "Vireo/GUI/LayoutCells/WidgetLayoutCells.h"
#include "Vireo/SkinEngine/UI/SkinUIElementsHandler.h"

#include <cstring>

// Rows, columns, stacks and tables, the cell of every widget, and where a cell goes in its parent.
namespace Vireo::SkinEngine {

using Attributes = IConstNamedAttributes;

using DataModel::Objects::kBooleanParam;
using DataModel::Objects::kIntegerParam;
using Layout::EHAlign;
using Layout::EVAlign;

namespace {

// Centre is missing from both tables on purpose of use: a lookup that finds nothing lets the
// caller choose. ReadLayoutMargins then takes the centre, and ReadLayoutPosition leaves the
// alignment as it is.
constexpr std::pair<const char*, EHAlign> kHAligns[] = {{"left", EHAlign::kLeft}, {"right", EHAlign::kRight}};
constexpr std::pair<const char*, EVAlign> kVAligns[] = {{"top", EVAlign::kTop}, {"bottom", EVAlign::kBottom}};

/// A number followed by '%', as a share.
std::optional<float> FindRelativeSize(const IConstNamedAttributes& iAttributes, const char* iName)
{
    const char* const text = FindAttribute(iAttributes, iName);
    const std::size_t length = text ? std::strlen(text) : 0;
    // The length is tested first, which also covers an absent attribute: its length is 0, and
    // text[length - 1] is never reached. A plain "50" returns nothing here and is left to the code
    // that reads fixed sizes.
    if (length == 0 || text[length - 1] != '%')
        return std::nullopt;
    // The text is passed with its '%', so this relies on ParseFloat accepting a number followed by
    // another character. "50%" gives 0.5.
    const std::optional<float> value = ParseFloat(text);
    return value ? std::optional<float>(*value * 0.01f) : std::nullopt;
}

Layout::ELayoutType ReadArrangement(const IConstNamedAttributes& iAttributes)
{
    constexpr std::pair<const char*, Layout::ELayoutType> kTypes[] = {{"row", Layout::ELayoutType::kHorizontal},
                                                                      {"layer_stack", Layout::ELayoutType::kStack}};
    // An absent attribute or an unknown word gives a vertical arrangement.
    return FindKeywordAttribute(iAttributes, "layout_type", kTypes).value_or(Layout::ELayoutType::kVertical);
}

// The horizontal and vertical margins of a cell, and the spacing between its children, in the
// order in which the constructors of cells take them.
struct SMargins {
    int h;
    int v;
    int spacing;
};

SMargins ReadMargins(const IConstNamedAttributes& iAttributes)
{
    // The common margin is the default of the two others: margin 4 with h_margin 10 gives 10 and
    // 4. The spacing does not take part and starts from 0.
    const int margin = GetIntegerAttribute(iAttributes, "margin", 0);
    return {GetIntegerAttribute(iAttributes, "h_margin", margin), GetIntegerAttribute(iAttributes, "v_margin", margin),
            GetIntegerAttribute(iAttributes, "spacing", 0)};
}

/// Sizes given as plain numbers fix the cell in that dimension; the others stay automatic.
void ApplyFixedSize(Layout::IGroupLayoutCell& ioCell, const IConstNamedAttributes& iAttributes)
{
    // The value -1 marks an absent size. A width of 120 without a height gives a fixed size of 120
    // x -1, where the -1 goes with an automatic height.
    const int width = GetIntegerAttribute(iAttributes, "width", -1);
    const int height = GetIntegerAttribute(iAttributes, "height", -1);
    ioCell.SetAutoWidth(width == -1);
    ioCell.SetAutoHeight(height == -1);
    ioCell.SetFixedSize({width, height});
}

}  // namespace

static bool OpenGroupLayoutCell(SBuilderContext& ioBuild, const Attributes& iAttributes, Layout::ELayoutType iType);
static bool ReadLayoutMargins(SBuilderContext& ioBuild, Layout::IGroupLayoutCell& ioCell,
                              const Attributes& iAttributes);
static bool ReadLayoutType(SBuilderContext& ioBuild, Layout::CGroupLayoutCell& ioCell, const Attributes& iAttributes);
/// Attaches the cell to the current parent and pushes it; the handler owns it until then.
static bool ReadLayoutOptions(SBuilderContext& ioBuild, std::unique_ptr<Layout::IGroupLayoutCell> iCell,
                              const Attributes& iAttributes);
static bool ReadLayoutPosition(SBuilderContext& ioBuild, Layout::ILayoutOptions* ioOptions,
                               const Attributes& iAttributes);

static bool OnOpenColumn(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    return OpenGroupLayoutCell(ioBuild, iAttributes, Layout::ELayoutType::kVertical);
}

static bool OnOpenRow(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    return OpenGroupLayoutCell(ioBuild, iAttributes, Layout::ELayoutType::kHorizontal);
}

static bool OnOpenLayerStack(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    return OpenGroupLayoutCell(ioBuild, iAttributes, Layout::ELayoutType::kStack);
}

static bool OnOpenCell(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    return OpenGroupLayoutCell(ioBuild, iAttributes, ReadArrangement(iAttributes));
}

// The common path of columns, rows, stacks and cells, which differ in their arrangement alone:
// CELL reads it from "layout_type", the others pass a fixed one.
static bool OpenGroupLayoutCell(SBuilderContext& ioBuild, const Attributes& iAttributes, Layout::ELayoutType iType)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    const SMargins margins = ReadMargins(iAttributes);
    auto cell = std::make_unique<Layout::CGroupLayoutCell>(GetIntegerAttribute(iAttributes, "width", 0),
                                                           GetIntegerAttribute(iAttributes, "height", 0), margins.h,
                                                           margins.v, margins.spacing, iType);
    const bool typed = ReadLayoutType(ioBuild, *cell, iAttributes);
    ApplyFixedSize(*cell, iAttributes);
    // This must come last, since it gives the cell away. Its result and that of ReadLayoutType are
    // kept in variables and combined afterwards, so that the cell is attached and becomes the
    // parent even when a property could not be published.
    const bool placed = ReadLayoutOptions(ioBuild, std::move(cell), iAttributes);
    return typed && placed;
}

static bool OnOpenTable(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    const int margin = GetIntegerAttribute(iAttributes, "margin", 0);
    const int spacing = GetIntegerAttribute(iAttributes, "spacing", 0);
    // The common "margin" and "spacing" are defaults for their horizontal and vertical forms, so
    // spacing 2 with v_spacing 6 gives 2 between columns and 6 between rows.
    auto table = std::make_unique<Layout::CTableLayoutCell>(
        GetIntegerAttribute(iAttributes, "h_margin", margin), GetIntegerAttribute(iAttributes, "v_margin", margin),
        GetIntegerAttribute(iAttributes, "h_spacing", spacing), GetIntegerAttribute(iAttributes, "v_spacing", spacing));
    // The rows opened inside look the table up in the context. The reference stays good when the
    // pointer is moved below, as the table itself does not move.
    ioBuild.context.SetTable(*table);
    const bool margins = ReadLayoutMargins(ioBuild, *table, iAttributes);
    ApplyFixedSize(*table, iAttributes);
    const bool placed = ReadLayoutOptions(ioBuild, std::move(table), iAttributes);
    return margins && placed;
}

static bool OnOpenTableRow(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    if (!ioBuild.context.GetTable()) {
        ioBuild.log.LogError("Cannot TABLE_ROW element outside a TABLE element.");
        return false;
    }
    Layout::CTableLayoutCell& table = *ioBuild.context.GetTable();
    // At most one of the two is set, and the other stays automatic: height "25%" gives a share of
    // 0.25, "30" an absolute height of 30, and no height leaves both automatic.
    float relative = Layout::CTableLayoutCell::kAutomatic;
    int absolute = Layout::CTableLayoutCell::kAutomatic;
    if (const std::optional<float> share = FindRelativeSize(iAttributes, "height"))
        relative = *share;
    else
        absolute = GetIntegerAttribute(iAttributes, "height", Layout::CTableLayoutCell::kAutomatic);
    table.AddRow(relative, absolute);
    // A row added to the default context's table is registered with the skin for removal, since
    // that table was not opened by an element here. A row of a table opened here needs nothing, as
    // it goes with its table.
    if (&table == ioBuild.context.GetDefault().table) {
        if (Layout::ITableLayoutRow* const row = table.GetCurrentRow())
            ioBuild.skin.AddDestroyable([row] { row->Remove(); });
    }
    return true;
}

// Makes the cell of a widget and attaches it. A native widget is used if there is one; otherwise
// ioLight is dereferenced and must not be null. The pointer returned does not own the cell. Null
// reports a failure to publish, by which time the cell has already been attached and made the
// parent.
GUI::CBaseWidgetLayoutCell* CSkinUIElementsHandler::CreateWidgetLayoutCell(const Attributes& iAttributes,
                                                                           GUI::IWidget* ioNative,
                                                                           GUI::ILightWidget* ioLight,
                                                                           const Core::C2DSize& iSize, bool iAutoWidth,
                                                                           bool iAutoHeight, bool iApplySize)
{
    const Layout::ELayoutType type = ReadArrangement(iAttributes);
    const SMargins margins = ReadMargins(iAttributes);
    std::unique_ptr<GUI::CBaseWidgetLayoutCell> owned;
    if (ioNative) {
        auto cell = std::make_unique<GUI::CWidgetLayoutCell>(*ioNative, margins.h, margins.v, margins.spacing, type);
        cell->SetLightHost(mContext.GetLightHost());
        owned = std::move(cell);
    } else {
        owned = std::make_unique<GUI::CLightWidgetLayoutCell>(*ioLight, margins.h, margins.v, margins.spacing, type);
    }
    // Taken before the pointer is moved into ReadLayoutOptions, because the cell is still needed
    // afterwards.
    GUI::CBaseWidgetLayoutCell& cell = *owned;
    cell.SetAutoWidth(iAutoWidth);
    cell.SetAutoHeight(iAutoHeight);
    // With both dimensions automatic there is no size to fix. If one is fixed, the whole size is
    // passed and the automatic flag tells which side to ignore.
    if ((!iAutoWidth || !iAutoHeight) && iApplySize)
        cell.SetFixedSize(iSize);
    const bool typed = ReadLayoutType(mBuild, cell, iAttributes);
    const bool placed = ReadLayoutOptions(mBuild, std::move(owned), iAttributes);
    if (GetTextAttribute(iAttributes, "id").IsEmpty())
        return typed && placed ? &cell : nullptr;
    if (!typed || !placed)
        return nullptr;
    // This is the visibility of the widget in the cell, published apart from "display", which is
    // that of the cell itself.
    const bool visible = Publish(iAttributes, "visible", {.type = kBooleanParam, .valueNames = "Hide;Show"},
                                 DataModel::BindProperty(cell, &GUI::CBaseWidgetLayoutCell::IsWidgetVisible,
                                                         &GUI::CBaseWidgetLayoutCell::SetWidgetVisible),
                                 true);
    return visible ? &cell : nullptr;
}

static bool ReadLayoutMargins(SBuilderContext& ioBuild, Layout::IGroupLayoutCell& ioCell, const Attributes& iAttributes)
{
    ioCell.SetInternalAlign(FindKeywordAttribute(iAttributes, "internal_h_align", kHAligns).value_or(EHAlign::kCenter),
                            FindKeywordAttribute(iAttributes, "internal_v_align", kVAligns).value_or(EVAlign::kCenter));
    // The cell is hidden by the exact text "false"; another text, or none, shows it.
    ioCell.SetVisible(!AttributeEquals(iAttributes, "display", "false"));
    if (GetTextAttribute(iAttributes, "id").IsEmpty())
        return true;

    using Cell = Layout::IGroupLayoutCell;
    // The skin may set the range of a margin's parameter, which is -100 to 100 otherwise. The name
    // is left empty here and filled in below for each margin.
    const auto range = [&iAttributes](const char* iMin, const char* iMax) {
        return DataModel::Objects::SParamDescription{
            .name = "",
            .type = kIntegerParam,
            .min = static_cast<float>(GetIntegerAttribute(iAttributes, iMin, -100)),
            .max = static_cast<float>(GetIntegerAttribute(iAttributes, iMax, 100)),
            .format = "%.0f"};
    };
    auto hMargin = range("min_h_margin", "max_h_margin");
    hMargin.name = "H Margin";
    auto vMargin = range("min_v_margin", "max_v_margin");
    vMargin.name = "V Margin";
    // The chain stops at the first publication that fails, and those after it are not made. The
    // names of the alignments must stay in the order of the enumerations' values, from 0 to 2.
    return ioBuild.handler.Publish(iAttributes, "h_margin", hMargin,
                                   DataModel::BindProperty(ioCell, &Cell::GetHMargin, &Cell::SetHMargin), true) &&
           ioBuild.handler.Publish(iAttributes, "v_margin", vMargin,
                                   DataModel::BindProperty(ioCell, &Cell::GetVMargin, &Cell::SetVMargin), true) &&
           ioBuild.handler.Publish(
               iAttributes, "internal_h_align",
               {.name = "Internal H-Align", .type = kIntegerParam, .max = 2, .valueNames = "left;center;right"},
               DataModel::BindProperty(ioCell, &Cell::GetInternalHAlign, &Cell::SetInternalHAlign), true) &&
           ioBuild.handler.Publish(
               iAttributes, "internal_v_align",
               {.name = "Internal V-Align", .type = kIntegerParam, .max = 2, .valueNames = "top;center;bottom"},
               DataModel::BindProperty(ioCell, &Cell::GetInternalVAlign, &Cell::SetInternalVAlign), true) &&
           ioBuild.handler.Publish(
               iAttributes, "display", {.name = "Display", .type = kBooleanParam, .valueNames = "false;true"},
               DataModel::BindProperty(static_cast<Layout::ILayoutCell&>(ioCell), &Layout::ILayoutCell::IsVisible,
                                       &Layout::ILayoutCell::SetVisible),
               true);
}

static bool ReadLayoutType(SBuilderContext& ioBuild, Layout::CGroupLayoutCell& ioCell, const Attributes& iAttributes)
{
    // The margins and alignments come first and without an id too; what follows just publishes,
    // and needs one.
    if (!ReadLayoutMargins(ioBuild, ioCell, iAttributes))
        return false;
    if (GetTextAttribute(iAttributes, "id").IsEmpty())
        return true;
    using Cell = Layout::CGroupLayoutCell;
    // The words differ from those of the attribute: the skin writes "row" or "layer_stack", the
    // parameter shows "horizontal" or "stack". Their order has to follow the values of the layout
    // type.
    return ioBuild.handler.Publish(
               iAttributes, "layout_type",
               {.name = "Layout", .type = kIntegerParam, .max = 2, .valueNames = "horizontal;vertical;stack"},
               DataModel::BindProperty(ioCell, &Cell::GetLayoutType, &Cell::SetLayoutType), true) &&
           ioBuild.handler.Publish(iAttributes, "spacing",
                                   {.name = "Spacing",
                                    .type = kIntegerParam,
                                    .min = static_cast<float>(GetIntegerAttribute(iAttributes, "min_spacing", -100)),
                                    .max = static_cast<float>(GetIntegerAttribute(iAttributes, "max_spacing", 100)),
                                    .format = "%.0f"},
                                   DataModel::BindProperty(ioCell, &Cell::GetSpacing, &Cell::SetSpacing), true);
}

static bool ReadLayoutOptions(SBuilderContext& ioBuild, std::unique_ptr<Layout::IGroupLayoutCell> iCell,
                              const Attributes& iAttributes)
{
    Layout::IGroupLayoutCell& cell = *iCell;
    Layout::IGroupLayoutCell* const parent = ioBuild.context.GetParentCell();
    bool result = true;
    // The skin owns the cells at the top of its tree, or of an item's; the others belong to their parents.
    if (!parent || parent == ioBuild.context.GetDefault().parentCell) {
        // The false tells the parent that it does not own the cell, which goes to the skin on the
        // next line. The order matters: once iCell is moved, its get() would be null. Without a
        // parent there are no options, and no position is read.
        Layout::ILayoutOptions* const options = parent ? parent->AddCell({iCell.get(), false}) : nullptr;
        ioBuild.skin.AddLayoutCell(std::move(iCell));
        result = ReadLayoutPosition(ioBuild, options, iAttributes);
    } else {
        result = ReadLayoutPosition(ioBuild, parent->AddCell(Core::TOwnership<Layout::ILayoutCell>(std::move(iCell))),
                                    iAttributes);
    }
    // Done even when the position failed to publish, so that the elements inside still land in
    // this cell. It uses the reference taken at the top, as iCell is empty by now.
    ioBuild.context.SetParentCell(cell);
    return result;
}

static bool ReadLayoutPosition(SBuilderContext& ioBuild, Layout::ILayoutOptions* ioOptions,
                               const Attributes& iAttributes)
{
    // A cell without a parent has no place to set, which counts as a success.
    if (!ioOptions)
        return true;
    // An absent or unknown word, "center" included, leaves the alignment that the options already
    // have.
    if (const auto align = FindKeywordAttribute(iAttributes, "h_align", kHAligns))
        ioOptions->SetHAlign(*align);
    if (const auto align = FindKeywordAttribute(iAttributes, "v_align", kVAligns))
        ioOptions->SetVAlign(*align);
    if (const std::optional<int> position = FindIntegerAttribute(iAttributes, "h_position"))
        ioOptions->SetHPosition(*position);
    if (const std::optional<int> position = FindIntegerAttribute(iAttributes, "v_position"))
        ioOptions->SetVPosition(*position);
    // Shares alone are handled here: "40%" sets 0.4, while a plain number was applied to the cell
    // itself as a fixed size.
    if (const std::optional<float> share = FindRelativeSize(iAttributes, "width"))
        ioOptions->SetRelativeWidth(*share);
    if (const std::optional<float> share = FindRelativeSize(iAttributes, "height"))
        ioOptions->SetRelativeHeight(*share);
    // Written even when the attribute is absent, and then as 0, unlike the settings above, which
    // are left untouched.
    ioOptions->SetFlex(FindFloatAttribute(iAttributes, "flex").value_or(0));
    if (GetTextAttribute(iAttributes, "id").IsEmpty())
        return true;

    using Options = Layout::ILayoutOptions;
    // These bindings pass the options' change event, so that a change made elsewhere can reach the
    // published parameters.
    return ioBuild.handler.Publish(
               iAttributes, "h_align",
               {.name = "H Align", .type = kIntegerParam, .max = 2, .valueNames = "left;center;right"},
               DataModel::BindProperty(*ioOptions, &Options::GetHAlign, &Options::SetHAlign,
                                       &ioOptions->GetChangedEventProvider()),
               true) &&
           ioBuild.handler.Publish(
               iAttributes, "v_align",
               {.name = "V Align", .type = kIntegerParam, .max = 2, .valueNames = "top;center;bottom"},
               DataModel::BindProperty(*ioOptions, &Options::GetVAlign, &Options::SetVAlign,
                                       &ioOptions->GetChangedEventProvider()),
               true) &&
           ioBuild.handler.Publish(iAttributes, "flex", {.name = "Flex", .max = 100, .format = "%.0f"},
                                   DataModel::BindProperty(*ioOptions, &Options::GetFlex, &Options::SetFlex,
                                                           &ioOptions->GetChangedEventProvider()),
                                   true);
}

// The rows stop after the closer, leaving the kind and the id attributes of an element at their
// defaults. The table is static, so the span outlives the call.
std::span<const CSkinUIElementsHandler::SElement> CSkinUIElementsHandler::LayoutElements()
{
    using H = CSkinUIElementsHandler;
    static constexpr SElement kElements[] = {
        {"COLUMN", &OnOpenColumn, &H::CloseContextFrame}, {"ROW", &OnOpenRow, &H::CloseContextFrame},
        {"CELL", &OnOpenCell, &H::CloseContextFrame},     {"LAYER_STACK", &OnOpenLayerStack, &H::CloseContextFrame},
        {"TABLE", &OnOpenTable, &H::CloseContextFrame},   {"TABLE_ROW", &OnOpenTableRow, &H::CloseContextFrame},
    };
    return kElements;
}

}  // namespace Vireo::SkinEngine
