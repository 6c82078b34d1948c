// How the process's heap treats memory it gets back.
#pragma once

// Keeps freed memory in the process for the next use instead of handing it back to the system
// at once. "Save" builds and then drops megabytes of phase rows each time; handing them back
// and faulting them in again cost about a quarter of a save at 4096 antennas. Call once, first
// thing in main.
void KeepFreedMemoryForReuse();
