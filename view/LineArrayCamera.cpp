#include "view/LineArrayCamera.h"

#include <cmath>

namespace
{
    /** An offset component computed in double, truncated toward zero and limited to
        +/- LineArrayCamera::largestOffset; NaN gives 0.
    */
    int limitOffset (double value) noexcept
    {
        if (std::isnan (value))
            return 0;

        constexpr auto largest = (double) LineArrayCamera::largestOffset;
        return (int) juce::jlimit (-largest, largest, value);
    }

    juce::Point<int> limitOffset (double x, double y) noexcept
    {
        return { limitOffset (x), limitOffset (y) };
    }
}

bool LineArrayCamera::isUsableZoom (float zoom) noexcept
{
    return std::isfinite (zoom) && zoom > zoomLowerLimit && zoom <= zoomUpperLimit;
}

LineArrayCamera::LineArrayCamera (bool closeUpMode) noexcept
    : defaultPixelsPerInch (closeUpMode ? 10.0f : 2.0f)
    , topMargin (closeUpMode ? 5.0f : 15.0f)
    , lowestGroundStackBottom (closeUpMode ? 0.0f : -10.0f)
    , pickPointFraction (closeUpMode ? 1.0f / 3.0f : 2.0f / 3.0f)
    , pixelsPerInch (defaultPixelsPerInch)
{
    for (const auto type : { 1, 2, 4 })
        viewDataByType[type] = { userOffset, pixelsPerInch };
}

void LineArrayCamera::setSize (int newWidth, int newHeight) noexcept
{
    width = newWidth;
    height = newHeight;
}

bool LineArrayCamera::update (bool keepVerticalRange, int arrayType) noexcept
{
    if (! hasArea())
    {
        // Without an area there is no range to compute or keep: the next update with an area
        // starts again from the pan offset and the zoom.
        initialised = false;
        return false;
    }

    if (keepVerticalRange && initialised)
    {
        keepVerticalRangeOfSetCamera();
    }
    else
    {
        const auto h = (float) height;
        const auto p = pixelsPerInch;
        auto top = (float) userOffset.y / p + topMargin;
        auto moved = false;

        if (arrayType == groundStackType)
        {
            if (lowestGroundStackBottom > top - h / p)
            {
                top = lowestGroundStackBottom + h / p;
                moved = true;
            }
        }
        else if (top > highestHangingTop)
        {
            top = highestHangingTop;
            moved = true;
        }

        if (moved)
            setVerticalOffsetFromTop (top);

        viewTop = top;
        viewBottom = top - h / p;
        setCamera = { height, pixelsPerInch, userOffset.y, viewTop, viewBottom };
    }

    setHorizontalRange();
    initialised = true;
    return true;
}

void LineArrayCamera::keepVerticalRangeOfSetCamera() noexcept
{
    viewTop = setCamera.top;
    viewBottom = setCamera.bottom;

    if (height == setCamera.height)
    {
        // Recomputing the zoom and the truncated offset here would move the picture by a
        // rounding step each time a layout passes through another size and back.
        pixelsPerInch = setCamera.pixelsPerInch;
        setVerticalOffset (setCamera.offsetY);
        return;
    }

    const auto h = (float) height;
    auto zoom = h / (viewTop - viewBottom);

    if (! isUsableZoom (zoom))
    {
        zoom = std::isnan (zoom) ? defaultPixelsPerInch
                                 : juce::jlimit (std::nextafter (zoomLowerLimit, zoomUpperLimit), zoomUpperLimit, zoom);
        viewBottom = viewTop - h / zoom;
    }

    pixelsPerInch = zoom;

    // The vertical offset means something only together with the zoom: keep it pointing at
    // the kept top edge, or the next pan would recompute the top from a stale offset.
    setVerticalOffsetFromTop (viewTop);
}

void LineArrayCamera::setVerticalOffset (int newOffsetY) noexcept
{
    dragStartOffset.y = limitOffset ((double) dragStartOffset.y + newOffsetY - userOffset.y);
    userOffset.y = newOffsetY;
}

void LineArrayCamera::setVerticalOffsetFromTop (float top) noexcept
{
    setVerticalOffset (limitOffset ((double) ((top - topMargin) * pixelsPerInch)));
}

void LineArrayCamera::setHorizontalRange() noexcept
{
    const auto p = pixelsPerInch;
    const auto visibleWidth = (float) width / p;
    viewLeft = (float) userOffset.x / p - pickPointFraction * visibleWidth;
    viewRight = viewLeft + visibleWidth;
}

juce::Point<float> LineArrayCamera::viewToWorld (juce::Point<float> viewPoint) const noexcept
{
    return { viewPoint.x / pixelsPerInch + viewLeft, viewTop - viewPoint.y / pixelsPerInch };
}

void LineArrayCamera::setUserOffset (juce::Point<int> newOffset) noexcept
{
    userOffset = limitOffset (newOffset.x, newOffset.y);
}

void LineArrayCamera::panBy (juce::Point<int> dragDistance) noexcept
{
    userOffset = limitOffset ((double) dragStartOffset.x - dragDistance.x, (double) dragStartOffset.y + dragDistance.y);
}

bool LineArrayCamera::zoomAbout (float factor, juce::Point<int> cursor, int arrayType) noexcept
{
    // The point under the cursor is found in the current rectangle, so there must be one.
    if (! initialised || ! hasArea() || ! (factor > 0.0f))
        return false;

    auto newZoom = factor * pixelsPerInch;

    if (factor < 1.0f)
    {
        // Only zooming out is refused at the lower limit, so that a view below it can always
        // zoom in again.
        if (! (newZoom > zoomLowerLimit))
            return false;
    }
    else if (factor > 1.0f && newZoom > zoomUpperLimit)
    {
        newZoom = zoomUpperLimit;

        if (! (newZoom > pixelsPerInch))
            return false;
    }

    const auto oldLeft = viewLeft;
    const auto oldTop = viewTop;
    const auto oldZoom = pixelsPerInch;

    pixelsPerInch = newZoom;
    update (false, arrayType);

    const auto worldX = oldLeft + (float) cursor.x / oldZoom;
    const auto worldY = oldTop - (float) cursor.y / oldZoom;

    // Far from the origin the float rectangle is coarse and these may be far from the cursor:
    // they are kept in double, rounded to the nearest pixel as juce::roundToInt rounds.
    const auto screenX = std::nearbyint ((double) (newZoom * (worldX - viewLeft)));
    const auto screenY = std::nearbyint ((double) (newZoom * (viewTop - worldY)));
    const auto dx = (double) cursor.x - screenX;
    const auto dy = (double) cursor.y - screenY;

    userOffset = limitOffset (userOffset.x - dx, userOffset.y + dy);
    dragStartOffset = limitOffset (dragStartOffset.x - dx, dragStartOffset.y + dy);

    update (false, arrayType);
    return true;
}

void LineArrayCamera::switchToType (int arrayType)
{
    if (arrayType == currentViewType)
        return;

    viewDataByType[currentViewType] = { userOffset, pixelsPerInch };
    currentViewType = arrayType;

    const auto& viewData = getViewData (arrayType);
    setUserOffset (viewData.userOffset);
    pixelsPerInch = viewData.pixelsPerInch;
}

LineArrayCamera::ViewData& LineArrayCamera::getViewData (int arrayType)
{
    const auto found = viewDataByType.find (arrayType);

    if (found != viewDataByType.end())
        return found->second;

    // A type without a camera of its own (a restored type 3 reaches the model as type 0) starts
    // from the mode's default zoom: a zoom of 0 would leave the camera undefined.
    return viewDataByType[arrayType] = { {}, defaultPixelsPerInch };
}

LineArrayCamera::ViewData LineArrayCamera::getSavedViewData (int arrayType) const
{
    const auto found = viewDataByType.find (arrayType);
    return found != viewDataByType.end() ? found->second : ViewData { {}, defaultPixelsPerInch };
}
