#include "allocation.h"

#include <malloc.h>

namespace vocabra {

void ReturnLargeBlocksWhenFreed() { mallopt(M_MMAP_THRESHOLD, 1 << 20); }

}  // namespace vocabra
