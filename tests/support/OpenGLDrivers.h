#pragma once

// What the OpenGL driver keeps for the life of the process is reachable only from the
// driver's own data. The driver is unloaded at exit, before the leak check, and that memory
// would then look leaked: tests that draw with OpenGL keep every loaded driver in place.
void KeepOpenGLDriversLoaded();
