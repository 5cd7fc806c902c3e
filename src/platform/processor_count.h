#pragma once

namespace velk {

// Logical processors this process may run on; at least 1.
int ProcessorCount();

}  // namespace velk
