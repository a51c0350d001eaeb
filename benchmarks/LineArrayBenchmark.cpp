// Cost of a full change of the line-array model (change, recalculation, notification) at 8 and
// at 99 modules, and of the four calculation passes alone, with the number of heap allocations
// each iteration makes.
//
//   build/benchmarks/LineArrayBenchmark
//
// The "allocs" counter is the number of calls to malloc, calloc and realloc per iteration
// (operator new, juce::HeapBlock and juce::Array all end there). After the first iteration has
// grown the result arrays it should be 0 everywhere.

#include "model/LineArray.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>

//==============================================================================
// A counting allocator: the executable's own malloc family, which forwards to the C library's.
extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void __libc_free (void*);
}

namespace
{
    std::atomic<long long> allocationCount { 0 };
}

extern "C"
{
    void* malloc (std::size_t size)
    {
        allocationCount.fetch_add (1, std::memory_order_relaxed);
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size)
    {
        allocationCount.fetch_add (1, std::memory_order_relaxed);
        return __libc_calloc (count, size);
    }

    void* realloc (void* block, std::size_t size)
    {
        allocationCount.fetch_add (1, std::memory_order_relaxed);
        return __libc_realloc (block, size);
    }

    void free (void* block)
    {
        __libc_free (block);
    }
}

namespace
{
    /** Counts the allocations made while it lives and reports them per iteration. */
    class AllocationCounter
    {
    public:
        explicit AllocationCounter (benchmark::State& benchmarkState)
            : state (benchmarkState), start (allocationCount.load())
        {
        }

        ~AllocationCounter()
        {
            const auto made = (double) (allocationCount.load() - start);
            state.counters["allocs"] = benchmark::Counter (made, benchmark::Counter::kAvgIterations);
        }

    private:
        benchmark::State& state;
        long long start;
    };

    /** The rigging panel's part: one listener that takes every notification. */
    class CountingListener : public ILineArray::Listener
    {
    public:
        void numberOfModulesChanged (int) override { ++notifications; }
        void splayAngleChanged() override { ++notifications; }
        void aimingAngleChanged() override { ++notifications; }
        void lineArrayTypeChanged() override { ++notifications; }

        long long notifications = 0;
    };

    /** An array of the given type and module count, with one listener. */
    struct Rig
    {
        Rig (LineArrayType type, int modules)
        {
            array.setType (type);
            array.setNumberOfModules (modules);
            array.getListenerList().add (&listener);
        }

        void report (benchmark::State& state) const
        {
            state.counters["modules"] = array.getNumberOfModules();
            state.counters["notifications"] = benchmark::Counter ((double) listener.notifications, benchmark::Counter::kAvgIterations);
            state.SetComplexityN (array.getNumberOfModules());
        }

        LineArray array;
        CountingListener listener;
    };

    LineArrayType typeArgument (const benchmark::State& state)
    {
        return static_cast<LineArrayType> (state.range (1));
    }
}

//==============================================================================
// A splay-angle change of module 2 (the one that moves every module below it), alternating between
// two valid angles. For the front-back type it sends one notification; the single pick point
// first moves its aiming angle, so it sends two.
static void setSplayAngle (benchmark::State& state)
{
    Rig rig (typeArgument (state), (int) state.range (0));
    int angle = 2;

    {
        const AllocationCounter counter (state);

        for (auto _ : state)
        {
            angle = angle == 2 ? 4 : 2;
            benchmark::DoNotOptimize (rig.array.setSplayAngle (2, angle));
        }
    }

    rig.report (state);
}

BENCHMARK (setSplayAngle)->ArgNames ({ "N", "type" })->ArgsProduct ({ { 8, 99 }, { 2, 1 } });

// The module count going up by one and down again; both directions are full changes.
static void setNumberOfModulesUpAndDown (benchmark::State& state)
{
    const int modules = (int) state.range (0);
    Rig rig (typeArgument (state), modules);

    {
        const AllocationCounter counter (state);
        bool up = true;

        for (auto _ : state)
        {
            benchmark::DoNotOptimize (rig.array.setNumberOfModules (up ? modules + 1 : modules));
            up = ! up;
        }
    }

    rig.report (state);
}

BENCHMARK (setNumberOfModulesUpAndDown)->ArgNames ({ "N", "type" })->ArgsProduct ({ { 8, 99 }, { 2, 1 } });

// Between 8 and 99 modules: once the arrays have grown to 100 entries, shrinking and growing again
// allocates nothing.
static void setNumberOfModulesBetween8And99 (benchmark::State& state)
{
    Rig rig (typeArgument (state), 99);
    rig.array.setNumberOfModules (8);
    rig.listener.notifications = 0;

    {
        const AllocationCounter counter (state);
        bool up = true;

        for (auto _ : state)
        {
            benchmark::DoNotOptimize (rig.array.setNumberOfModules (up ? 99 : 8));
            up = ! up;
        }
    }

    state.counters["notifications"] = benchmark::Counter ((double) rig.listener.notifications, benchmark::Counter::kAvgIterations);
}

BENCHMARK (setNumberOfModulesBetween8And99)->ArgNames ({ "type" })->Arg (2)->Arg (1);

// The single pick point's aiming angle, alternating between two angles just off the free-hanging
// angles of two holes: each change snaps to its hole (a nested change with its own notification)
// before it sends its own.
static void setAimingAngleSinglePickPoint (benchmark::State& state)
{
    Rig rig (LineArrayType::singlePickPoint, (int) state.range (0));
    const float angles[] = { rig.array.getInitialAimingAngle (10) + 0.01f, rig.array.getInitialAimingAngle (20) + 0.01f };
    int next = 0;

    {
        const AllocationCounter counter (state);

        for (auto _ : state)
        {
            benchmark::DoNotOptimize (rig.array.setAimingAngle (angles[next]));
            next = 1 - next;
        }
    }

    rig.report (state);
}

BENCHMARK (setAimingAngleSinglePickPoint)->ArgName ("N")->Arg (8)->Arg (99);

//==============================================================================
// The four passes alone, as an outermost change runs them, and each on its own, run again over
// the state the last change left.
enum class Pass
{
    all,
    totalWeights,
    aimingAngles,
    centerOfGravities,
    stresses
};

static void runPass (LineArray& array, Pass pass)
{
    switch (pass)
    {
        case Pass::all:
            for (const auto each : { LineArray::Pass::totalWeights, LineArray::Pass::aimingAngles,
                                     LineArray::Pass::centerOfGravities, LineArray::Pass::stresses })
                array.rerunPassForMeasurement (each);
            break;
        case Pass::totalWeights:      array.rerunPassForMeasurement (LineArray::Pass::totalWeights); break;
        case Pass::aimingAngles:      array.rerunPassForMeasurement (LineArray::Pass::aimingAngles); break;
        case Pass::centerOfGravities: array.rerunPassForMeasurement (LineArray::Pass::centerOfGravities); break;
        case Pass::stresses:          array.rerunPassForMeasurement (LineArray::Pass::stresses); break;
    }
}

template <Pass pass>
static void passes (benchmark::State& state)
{
    Rig rig (LineArrayType::singlePickPoint, (int) state.range (0));

    {
        const AllocationCounter counter (state);

        for (auto _ : state)
        {
            runPass (rig.array, pass);
            benchmark::DoNotOptimize (rig.array.getMaxRearLinkStress());
        }
    }

    rig.report (state);
}

BENCHMARK_TEMPLATE (passes, Pass::all)->ArgName ("N")->Arg (8)->Arg (99)->Arg (200)->Arg (400)->Complexity (benchmark::oN);
BENCHMARK_TEMPLATE (passes, Pass::totalWeights)->ArgName ("N")->Arg (8)->Arg (99);
BENCHMARK_TEMPLATE (passes, Pass::aimingAngles)->ArgName ("N")->Arg (8)->Arg (99);
BENCHMARK_TEMPLATE (passes, Pass::centerOfGravities)->ArgName ("N")->Arg (8)->Arg (99);
BENCHMARK_TEMPLATE (passes, Pass::stresses)->ArgName ("N")->Arg (8)->Arg (99);

// The passes after the module count went down from 99 to 8: the arrays keep their storage.
static void passesAfterShrinking (benchmark::State& state)
{
    Rig rig (LineArrayType::singlePickPoint, 99);
    rig.array.setNumberOfModules (8);
    rig.listener.notifications = 0;

    {
        const AllocationCounter counter (state);

        for (auto _ : state)
        {
            runPass (rig.array, Pass::all);
            benchmark::DoNotOptimize (rig.array.getMaxRearLinkStress());
        }
    }

    rig.report (state);
}

BENCHMARK (passesAfterShrinking);

// The cost of a setSplayAngle over a range of module counts, to show it is linear in N.
static void setSplayAngleScaling (benchmark::State& state)
{
    Rig rig (LineArrayType::frontBack, (int) state.range (0));
    int angle = 2;

    for (auto _ : state)
    {
        angle = angle == 2 ? 4 : 2;
        benchmark::DoNotOptimize (rig.array.setSplayAngle (2, angle));
    }

    rig.report (state);
}

BENCHMARK (setSplayAngleScaling)->ArgName ("N")->Arg (8)->Arg (50)->Arg (99)->Arg (200)->Arg (400)->Complexity (benchmark::oN);

BENCHMARK_MAIN();
