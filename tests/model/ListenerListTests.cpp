/*
 * Tests the listener list's order and removal rules by registering Recorder objects and collecting
 * their ids in the order a walk visits them. The expected rules are these. Calls run from the last
 * registered listener to the first. Adding a pointer already in the list changes nothing. Removing
 * an unregistered pointer does nothing. A removal made during a walk takes effect at once for
 * listeners the walk has not reached yet.
 */
#include "model/ILineArray.h"
#include "model/ListenerList.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    struct Recorder
    {
        // The only state a listener carries, so a walk's visiting order can be read off as a list
        // of ids.
        int id;
    };

    using RecorderList = Utilities::ListenerList<Recorder>;

    // Collects the ids in visiting order, so each test compares one vector against the order it
    // expects.
    std::vector<int> walk (RecorderList& list)
    {
        std::vector<int> order;
        list.call ([&order] (Recorder& r) { order.push_back (r.id); });
        return order;
    }
}

TEST (ListenerList, CallsFromTheLastRegisteredToTheFirst)
{
    Recorder a { 1 }, b { 2 }, c { 3 };
    RecorderList list;
    list.add (&a);
    list.add (&b);
    list.add (&c);

    EXPECT_EQ (walk (list), (std::vector<int> { 3, 2, 1 }));
}

TEST (ListenerList, AddsOnceAndRemovesEveryOccurrence)
{
    Recorder a { 1 }, b { 2 };
    RecorderList list;
    list.add (&a);
    list.add (&b);
    list.add (&a);
    // The second add of a is ignored rather than moving a to the end, so the walk still visits b
    // first and a last.
    EXPECT_EQ (walk (list), (std::vector<int> { 2, 1 }));

    list.remove (&a);
    EXPECT_EQ (walk (list), (std::vector<int> { 2 }));

    list.remove (&a); // not registered any more: nothing happens
    list.remove (&b);
    EXPECT_TRUE (walk (list).empty());
}

TEST (ListenerList, AWalkSkipsListenersRemovedDuringIt)
{
    Recorder a { 1 }, b { 2 }, c { 3 };
    RecorderList list;
    list.add (&a);
    list.add (&b);
    list.add (&c);

    std::vector<int> order;
    list.call ([&] (Recorder& r)
               {
                   order.push_back (r.id);
                   if (r.id == 3)
                   {
                       // These run while c, the first visited, is still being called, so neither b
                       // nor a may be reached afterwards.
                       list.remove (&b);
                       list.remove (&a);
                   }
               });

    EXPECT_EQ (order, (std::vector<int> { 3 }));
}

TEST (ListenerList, AListenerRemovingItselfLetsTheWalkGoOn)
{
    Recorder a { 1 }, b { 2 }, c { 3 };
    RecorderList list;
    list.add (&a);
    list.add (&b);
    list.add (&c);

    std::vector<int> order;
    list.call ([&] (Recorder& r)
               {
                   order.push_back (r.id);
                   if (r.id == 2)
                       list.remove (&b);
               });

    // The walk visits all three even though b removed itself, and the next walk finds only c and
    // a.
    EXPECT_EQ (order, (std::vector<int> { 3, 2, 1 }));
    EXPECT_EQ (walk (list), (std::vector<int> { 3, 1 }));
}
