#pragma once

/**
    The way an array is rigged.

    The values are those stored in project files. A restored project can hold any other integer
    (3 among them); the model treats every value other than singlePickPoint and groundStack exactly
    like frontBack, so convert stored integers with static_cast rather than rejecting them.
*/
enum class LineArrayType : int
{
    /** The array hangs from one flybar hole; its aiming angle follows from the hole. */
    singlePickPoint = 1,

    /** The array hangs from a front and a back pick point; the user sets its aiming angle. */
    frontBack = 2,

    /** The modules are stacked on the ground frame (at most 8 through the setters). */
    groundStack = 4
};
