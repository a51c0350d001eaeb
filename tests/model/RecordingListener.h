#pragma once

#include "model/ILineArray.h"

#include <functional>
#include <string>
#include <vector>

/**
    A line-array listener that writes down every notification it receives, as "count 8",
    "splay", "aim" and "type", in the order they arrive. An optional probe runs inside each
    notification, to read the model mid-change.
*/
class RecordingListener : public ILineArray::Listener
{
public:
    void numberOfModulesChanged (int count) override { record ("count " + std::to_string (count)); }
    void splayAngleChanged() override { record ("splay"); }
    void aimingAngleChanged() override { record ("aim"); }
    void lineArrayTypeChanged() override { record ("type"); }

    std::vector<std::string> calls;
    std::function<void (const std::string&)> probe;

private:
    void record (const std::string& call)
    {
        calls.push_back (call);

        if (probe)
            probe (call);
    }
};

using Calls = std::vector<std::string>;
