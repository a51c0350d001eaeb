#pragma once

// How the tests wait: each wait is for the event it needs, within a limit that a loaded two-core
// machine stays far inside, so that only a test that fails reaches it. How long a thing takes
// never decides a test. (Plain C++, so that code beside the X library can use it too.)
namespace Waiting
{
    /** The limit of every wait, in milliseconds. */
    constexpr int patienceMs = 60000;
}
