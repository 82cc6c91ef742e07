#pragma once

namespace Vireo::Graphics {

enum class EVerticalTextAlignment { kTop, kCenter, kBottom };
enum class EHorizontalTextAlignment { kLeft, kCenter, kRight };

/// How a text is laid out in its box.
struct CTextFormat {
    bool singleLine = false;
    bool wordWrap = false;
    /// Has an effect on a single line only.
    EVerticalTextAlignment verticalAlignment = EVerticalTextAlignment::kTop;
    EHorizontalTextAlignment horizontalAlignment = EHorizontalTextAlignment::kLeft;

    bool operator==(const CTextFormat&) const = default;
};

}  // namespace Vireo::Graphics
