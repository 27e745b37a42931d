#pragma once
// Layout sizes of UI elements. A LayoutElement overrides the sizes its object would report (from a layout
// group or a graphic's natural size) for the layout group above it, or takes the element out of layout.
#include "engine/core/behaviour.h"

namespace engine {

class RectTransform;

// Padding of a layout group, in canvas units.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Something that reports layout sizes for its object; negative values mean "no opinion".
struct ILayoutElement {
    virtual ~ILayoutElement() = default;
    virtual float minSize(int axis) const = 0;
    virtual float preferredSize(int axis) const = 0;
    virtual float flexibleSize(int axis) const = 0;
    // Reports of a higher priority win; equal priorities take the largest value.
    virtual int layoutPriority() const { return 0; }
};

class LayoutElement : public Behaviour, public ILayoutElement {
    ENGINE_COMPONENT(LayoutElement)
public:
    bool ignoreLayout = false;  // the layout group above skips this element
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    int priority = 1;

    float minSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
    float preferredSize(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
    float flexibleSize(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }
    int layoutPriority() const override { return priority; }
};

class LayoutUtility {
public:
    // Sizes of rect along an axis (0 horizontal, 1 vertical) from every live layout element on its object
    // (layout groups, texts and images included); preferred is at least min.
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    // The element is skipped by layout groups (an active LayoutElement with ignoreLayout).
    static bool IgnoresLayout(const RectTransform* rect);
};

}  // namespace engine
