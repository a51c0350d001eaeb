#pragma once

// What the benchmarks' child processes, the bare JUCE window among them, use to tell their parent
// when their first frame was on the screen. JUCE alone.

#include <juce_opengl/juce_opengl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace FirstFrameReport
{
    /** Nanoseconds on the monotonic clock, which every process on the machine shares. */
    inline juce::int64 nowNanoseconds()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    /** Calls shown on the render thread once the first frame of the component's context is on the
        screen, with the time then; prints "no-context" and ends the process when the component
        has none. The first job runs on the render thread before the first frame, and the job it
        queues runs before the next one, after the first has been swapped. Message thread.
    */
    inline void whenFirstFrameShown (juce::Component& component, std::function<void (juce::int64)> shown)
    {
        auto* context = juce::OpenGLContext::getContextAttachedTo (component);

        if (context == nullptr)
        {
            std::printf ("no-context\n");
            std::fflush (stdout);
            std::_Exit (2);
        }

        context->executeOnGLThread ([shown = std::move (shown)] (juce::OpenGLContext& c)
        {
            c.executeOnGLThread ([shown] (juce::OpenGLContext&) { shown (nowNanoseconds()); }, false);
        }, false);
    }

    /** Prints "first-frame <nanoseconds>" once the component's first frame is on the screen, then
        ends the process at once. Message thread.
    */
    inline void printFirstFrameAndExit (juce::Component& component)
    {
        whenFirstFrameShown (component, [] (juce::int64 now)
        {
            std::printf ("first-frame %lld\n", (long long) now);
            std::fflush (stdout);
            std::_Exit (0);
        });
    }
}
