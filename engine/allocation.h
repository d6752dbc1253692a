#pragma once

namespace vocabra {

// Makes every block of a megabyte or more go back to the system when it
// is freed. A listing's large tables are built, copied once and dropped;
// otherwise the allocator raises its threshold and keeps them, and the next
// ones come on top. For the start of a program.
void ReturnLargeBlocksWhenFreed();

}  // namespace vocabra
