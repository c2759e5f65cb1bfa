// Ratios of operations to their anchors, measured in the same run. A benchmark program declares
// its pairs with Compare(); its main (BenchMain.cpp) runs every benchmark with repetitions and
// prints, after the usual table, each operation's median CPU time beside its anchor's and their
// quotient. A ratio below 1 means the operation is faster than its anchor.
#pragma once

#include <string>

namespace QorBench {

// Operation and Anchor are benchmark names as the table shows them; Items is the number of
// values one iteration of both converts, so that the times print per value.
void Compare(std::string Operation, std::string Anchor, int Items = 1);

// Registers the pair at static initialisation: `QORBENCH_COMPARE(name, "op", "anchor", 1024);`.
struct TCompare {
    TCompare(std::string Operation, std::string Anchor, int Items = 1)
    {
        Compare(std::move(Operation), std::move(Anchor), Items);
    }
};

} // namespace QorBench
