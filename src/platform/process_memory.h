#pragma once
// The program's own memory: how much of it is resident, and handing freed memory back.

#include <cstdint>

namespace velk {

// The bytes of the program's memory that are resident now; 0 when that cannot be told.
int64_t ResidentBytes();

// Gives the memory freed since the last call back to the system. A list of many rows is many
// small blocks, which the allocator keeps for reuse after they are freed: without this, a
// cleared million-row list still holds most of its memory.
void ReturnFreedMemory();

}  // namespace velk
