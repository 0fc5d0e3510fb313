#pragma once
// Counts the heap allocations of a benchmark binary, to show that a path
// allocates nothing: link AllocationCounter.cpp, which replaces operator new.
long allocationCount();
