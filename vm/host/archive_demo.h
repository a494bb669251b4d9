// The archive component at work, as a language program drives it.
#pragma once

namespace zvhost {

// Archives a generated folder tree in a temporary folder, lists, extracts and
// changes it through the component's functions, printing one line per step;
// the temporary folder is removed at the end. 0 when every step gave what it
// should, otherwise 1 after saying which step failed.
int nDemontreArchive();

}  // namespace zvhost
