#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>

/**
    The orthographic camera of one array view, as plain arithmetic: the constants of the view's
    starting mode, the zoom in pixels per inch, the pan offset in pixels, the visible world
    rectangle in inches and one saved camera per array type.

    World coordinates are inches with the pick point at the origin, x to the front of the modules
    and y up. A pan offset of (0, 0) puts the pick point at the mode's fraction of the width from
    the left edge and the top edge at the mode's top margin above the pick point; a positive x
    offset moves the visible rectangle to the right, a positive y offset moves it up.

    The camera takes no lock and makes no OpenGL call: its owner, the array view, serialises the
    calls with its own lock. Array types are passed as their integer values (1 single pick point,
    2 front-back, 4 ground stack; any other value is treated as a hanging array).
*/
class LineArrayCamera
{
public:
    /** The saved camera of one array type. */
    struct ViewData
    {
        juce::Point<int> userOffset;
        float pixelsPerInch = 0.0f;
    };

    /** The array type of the ground stack, the only one whose bottom edge is limited. */
    static constexpr int groundStackType = 4;

    /** A hanging array shows at most this many inches above the pick point. */
    static constexpr float highestHangingTop = 20.0f;

    /** Zooms at or below this many pixels per inch leave the camera without a usable range. */
    static constexpr float zoomLowerLimit = 0.1f;

    /** The largest zoom, in pixels per inch, that the wheel sets and a restore accepts. */
    static constexpr float zoomUpperLimit = 200.0f;

    /** Every pan offset the camera holds or computes lies within +/- this many pixels in each
        direction, so that the arithmetic of a pan, a zoom about the cursor or a moved top edge
        cannot overflow an int. A view that far off shows nothing of the array anyway.
    */
    static constexpr int largestOffset = 1 << 30;

    /** True when a zoom is finite, above zoomLowerLimit and at most zoomUpperLimit. */
    static bool isUsableZoom (float pixelsPerInch) noexcept;

    /** Makes the camera of the close-up mode (true) or of the overview mode (false), at the
        mode's default zoom with a pan offset of (0, 0), and saved cameras of the same values for
        the types 1, 2 and 4. No visible rectangle exists until the first update().
    */
    explicit LineArrayCamera (bool closeUpMode) noexcept;

    //==============================================================================
    /** The mode's default zoom in pixels per inch: 10 close up, 2 in the overview. */
    float getDefaultPixelsPerInch() const noexcept { return defaultPixelsPerInch; }

    /** World y of the top edge with no vertical pan: 5 close up, 15 in the overview. */
    float getTopMargin() const noexcept { return topMargin; }

    /** The lowest bottom edge of a ground stack's view: 0 close up, -10 in the overview. */
    float getLowestGroundStackBottom() const noexcept { return lowestGroundStackBottom; }

    /** Where the pick point lies across the view, as a fraction of the width from the left. */
    float getPickPointFraction() const noexcept { return pickPointFraction; }

    //==============================================================================
    /** Records the view's size in pixels. Nothing is recomputed. */
    void setSize (int newWidth, int newHeight) noexcept;

    /** True when both recorded dimensions are above zero. */
    bool hasArea() const noexcept { return width > 0 && height > 0; }

    /** Recomputes the visible rectangle.

        Without keepVerticalRange the rectangle follows from the pan offset and the zoom, and the
        top edge is limited for the given array type: a ground stack never shows below its lowest
        bottom edge, a hanging array never more than 20 inches above the pick point; when the
        limit moves the top, the vertical offset follows and the drag start offset moves by the
        same amount. The camera so set, with the height it was set at, is remembered.

        With keepVerticalRange (a resize), the remembered camera's vertical range stays and the
        zoom follows the height: it is the height over that range (a zoom outside the usable
        range is limited to it, keeping the top edge), and the vertical offset is set from the
        kept top, the drag start offset moving with it. At the height the camera was set at,
        the remembered camera itself comes back, bit for bit: a window laid out in steps leaves
        no trace on it.

        A view without area computes nothing and returns false; the camera is then no longer
        initialised, so that the next update with an area computes it from the pan offset.
    */
    bool update (bool keepVerticalRange, int arrayType) noexcept;

    /** True once an update has computed the visible rectangle (and no update without area has
        been asked for since).
    */
    bool isInitialised() const noexcept { return initialised; }

    float getViewLeft() const noexcept { return viewLeft; }
    float getViewRight() const noexcept { return viewRight; }
    float getViewTop() const noexcept { return viewTop; }
    float getViewBottom() const noexcept { return viewBottom; }

    /** The world point, in inches, under a point of the view given in view pixels. */
    juce::Point<float> viewToWorld (juce::Point<float> viewPoint) const noexcept;

    //==============================================================================
    float getPixelsPerInch() const noexcept { return pixelsPerInch; }
    void setPixelsPerInch (float newPixelsPerInch) noexcept { pixelsPerInch = newPixelsPerInch; }

    juce::Point<int> getUserOffset() const noexcept { return userOffset; }

    /** Sets the pan offset, each component limited to +/- largestOffset. */
    void setUserOffset (juce::Point<int> newOffset) noexcept;

    juce::Point<int> getDragStartOffset() const noexcept { return dragStartOffset; }

    /** Starts a pan: the drag start offset becomes the current pan offset. */
    void beginPan() noexcept { dragStartOffset = userOffset; }

    /** Moves the pan offset to follow a drag of the given distance in view pixels since the
        start of the pan, so that the scene moves with the mouse (within +/- largestOffset).
        Does not update the rectangle.
    */
    void panBy (juce::Point<int> dragDistance) noexcept;

    /** Multiplies the zoom by a factor and pans so that the world point under the cursor (in
        whole view pixels) stays under it, then updates the rectangle for the array type.

        A factor of zero or less (or NaN) is refused; so is zooming out to a zoom at or below
        zoomLowerLimit. Zooming in is always accepted and stops at zoomUpperLimit. A pan in
        progress is shifted by the same amounts, so that it goes on without a jump.

        Returns false, changing nothing, when the zoom is refused or the camera has no rectangle
        yet.
    */
    bool zoomAbout (float factor, juce::Point<int> cursor, int arrayType) noexcept;

    //==============================================================================
    /** The array type whose camera is in use; 1 at construction. */
    int getCurrentViewType() const noexcept { return currentViewType; }

    /** Swaps in the saved camera of another array type: the current zoom and offset are saved
        for the current type, and those of the new type are taken (the offset limited to
        +/- largestOffset). A type without a saved camera gets one at the pan offset (0, 0) and
        the mode's default zoom. Nothing happens for the current type. Does not update the
        rectangle.
    */
    void switchToType (int arrayType);

    /** The saved camera of a type, made (at (0, 0) and the default zoom) if there is none. */
    ViewData& getViewData (int arrayType);

    /** The saved camera of a type, or (0, 0) at the default zoom if there is none. */
    ViewData getSavedViewData (int arrayType) const;

private:
    float defaultPixelsPerInch;
    float topMargin;
    float lowestGroundStackBottom;
    float pickPointFraction;

    int width = 0;
    int height = 0;

    float viewLeft = 0.0f;
    float viewRight = 0.0f;
    float viewTop = 0.0f;
    float viewBottom = 0.0f;

    float pixelsPerInch;
    juce::Point<int> userOffset;
    juce::Point<int> dragStartOffset;

    /** The camera as last set from the pan offset and the zoom, with the height it was set
        at, from which every resize is derived: rounding then never builds up over a series of
        layouts.
    */
    struct SetCamera
    {
        int height = 0;
        float pixelsPerInch = 0.0f;
        int offsetY = 0;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    std::map<int, ViewData> viewDataByType;
    int currentViewType = 1;
    bool initialised = false;
    SetCamera setCamera;

    void keepVerticalRangeOfSetCamera() noexcept;
    void setVerticalOffset (int newOffsetY) noexcept;
    void setVerticalOffsetFromTop (float top) noexcept;
    void setHorizontalRange() noexcept;
};
