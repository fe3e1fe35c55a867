/*
 * Shifts one edge of a UI rectangle, or the pixel offset of a toolkit camera anchor, away from a
 * screen edge by a given fraction. IAdapt chooses the target, takes a snapshot of its starting
 * values and passes one fraction to the method for adaptDir. The edge methods compute from that
 * snapshot, not from the live values, so repeating one with the same fraction does not add up.
 * Running IAdapt again would take the shifted values as the new start.
 */
#include "foundation/ToolScreenAdapt.h"

#include "engine/core/GameObject.h"
#include "foundation/AppConfig.h"
#include "foundation/ScreenAdaptControl.h"
#include "foundation/ScreenConstants.h"

void ToolScreenAdapt::IAdapt() {
    const AdaptOffset offset = ScreenAdaptControl::AdaptOffset();
    if (engine::ToolkitCameraAnchor* anchor = qk2dCameraAnchor.Get()) {
        anchorOffset = anchor->anchorOffsetPixels();
        isMaJangAnchor = true;
    } else {
        engine::RectTransform* rect = GetComponent<engine::RectTransform>();
        rectTrans = rect;
        if (rect == nullptr) {
            AppConfig::LogWarning("ToolScreenAdapt on " + name() + ": neither a camera anchor nor a UI rectangle");
            return;
        }
        startAnchorMax = rect->anchorMax();
        startAnchorMin = rect->anchorMin();
    }
    switch (adaptDir) {
    case AdaptDir::Top:
        AdaptRectTop(offset.top);
        break;
    case AdaptDir::Bottom:
        AdaptRectBottom(offset.bottom);
        break;
    case AdaptDir::Left:
        AdaptRectLeft(offset.left);
        break;
    case AdaptDir::Right:
        AdaptRectRight(offset.right);
        break;
    }
}

void ToolScreenAdapt::AdaptRectTop(float fraction) {
    // The negated comparison also turns away NaN, which a plain test for <= 0 would let through.
    if (!(fraction > 0.0f)) {
        return;
    }
    if (isMaJangAnchor) {
        if (engine::ToolkitCameraAnchor* anchor = qk2dCameraAnchor.Get()) {
            // Offsets are in pixels, so the fraction is scaled first: a height of 1000 and a
            // fraction of 0.05 lower y by 50.
            anchor->SetAnchorOffsetPixels(
                {anchorOffset.x, anchorOffset.y - static_cast<float>(ScreenConstants::screenHeight) * fraction});
        }
    } else if (engine::RectTransform* rect = rectTrans.Get()) {
        // Anchors are already fractions of the parent, so no scaling is needed: a top of 1.0 with
        // 0.04 becomes 0.96.
        rect->SetAnchorMax({startAnchorMax.x, startAnchorMax.y - fraction});
        rect->SetAnchorMin(startAnchorMin);
    }
}

void ToolScreenAdapt::AdaptRectBottom(float fraction) {
    if (!(fraction > 0.0f)) {
        return;
    }
    if (isMaJangAnchor) {
        if (engine::ToolkitCameraAnchor* anchor = qk2dCameraAnchor.Get()) {
            anchor->SetAnchorOffsetPixels(
                {anchorOffset.x, anchorOffset.y + static_cast<float>(ScreenConstants::screenHeight) * fraction});
        }
    } else if (engine::RectTransform* rect = rectTrans.Get()) {
        rect->SetAnchorMin({startAnchorMin.x, startAnchorMin.y + fraction});
        rect->SetAnchorMax(startAnchorMax);
    }
}
