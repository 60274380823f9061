#pragma once

namespace ostrel {

// Gives the start check the readers of the stored values whose owners parse them: the table
// codes, the printers, the promotions, the trivia questions and the PIN hashes. A value that does
// not read is then taken from a backup, or set aside and named, as any row is; never loaded as
// empty and written over by the next save.
void readStoredValuesAsTheirOwners();

} // namespace ostrel
