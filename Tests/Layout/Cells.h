/*
 * Gives the layout tests a group cell of a set size whose bounds can be read as one rectangle.
 */
#pragma once

#include "Vireo/Layout/GroupLayoutCell.h"

namespace Vireo::Layout {

using Core::C2DRectangle;

/// A cell of a fixed size.
class CBox : public CGroupLayoutCell {
public:
    CBox(int iWidth, int iHeight, ELayoutType iType = ELayoutType::kStack, int iMargin = 0, int iSpacing = 0)
        : CGroupLayoutCell(iWidth, iHeight, iMargin, iMargin, iSpacing, iType)
    {
        // Automatic sizing would replace the given size with one fitted to the children.
        SetAutoSize(false);
    }

    C2DRectangle GetBounds() const { return {GetPosition(), GetSize()}; }
};

}  // namespace Vireo::Layout
